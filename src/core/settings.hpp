// The player's settings and progress: the record, its defaults, the 32-byte
// "Game.sav" format, the 16-byte save-slot format and the key bindings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

enum BindingSlot : int {
    BIND_JUMP = 0,
    BIND_DOWN,
    BIND_RIGHT,
    BIND_LEFT,
    BIND_SHOOT,
    BIND_DASH,
    BIND_MELEE,
    BIND_SECOND,
    BINDING_SLOT_COUNT
};

// Input codes 0..100 are keyboard key codes; 101..105 are mouse buttons.
constexpr int MOUSE_CODE_BASE = 101;
constexpr int MOUSE_BUTTON_COUNT = 5;
constexpr int MAX_KEY_CODE = 100;
constexpr int NO_KEY_CODE = 100;  // Pause: a key code the bindings do not take

constexpr std::size_t SETTINGS_FILE_SIZE = 32;
constexpr std::size_t SLOT_FILE_SIZE = 16;
constexpr int LEVEL_SCORE_COUNT = 3;
constexpr std::size_t SLOT_NAME_CAPACITY = 20;  // 19 characters and the terminator

constexpr std::array<std::uint8_t, BINDING_SLOT_COUNT> DEFAULT_KEY_BINDINGS = {57,  18,  3, 16,
                                                                               101, 102, 5, 6};
constexpr float DEFAULT_LIGHT_LEVEL = 1.0f;
constexpr float DEFAULT_MASTER_VOLUME = 20.0f;
constexpr float MIN_LIGHT_LEVEL = 0.25f;
constexpr float MAX_LIGHT_LEVEL = 1.0f;
constexpr float MIN_MASTER_VOLUME = 0.0f;
constexpr float MAX_MASTER_VOLUME = 100.0f;

// Progress of one save slot; also the whole content of a slot file.
struct SlotProgress {
    std::uint8_t unlocked_levels = 0;    // levels the player may choose
    std::uint8_t main_weapons = 0;       // bit 0 railgun, 1 axe, 2 mi-steel
    std::uint8_t secondary_weapons = 0;  // bit 0 kamikaze drone, 1 cold breath
    std::uint8_t reserved = 0;
    std::array<std::int32_t, LEVEL_SCORE_COUNT> best_scores{};
    bool operator==(const SlotProgress&) const = default;
};

struct Settings {
    // Stored part, in file order.
    float light_level = 0;    // brightness factor 0.25..1 applied at draw time
    float master_volume = 0;  // 0..100
    std::array<std::uint8_t, BINDING_SLOT_COUNT> key_bindings{};
    std::int32_t windowed = 0;               // 0 full screen, 1 window with title bar
    std::array<std::uint8_t, 4> reserved{};  // kept and written back as read
    std::int32_t menu_track = 0;             // which menu music plays (0..2)
    std::int32_t score = 0;                  // score of the game in progress

    // In-memory part, managed by the save-slot panel.
    std::vector<std::string> slot_names;  // file names found in "Saves/"
    std::string slot_name;                // loaded slot; empty when none
    SlotProgress progress;
    std::int32_t current_slot = 0;  // index into slot_names, -1 when none
    // Set once the stored part was read from Game.sav or defaulted: until then
    // the record holds zeros, and writing it would wipe the player's settings.
    bool loaded = false;
};

extern Settings settings;

inline constexpr const char* SETTINGS_PATH = "Game.sav";

// Reads "Game.sav" or applies the defaults; never writes.
void load_settings();
// Rewrites "Game.sav" whole; a failed write leaves the old file intact. A
// record never loaded is not written.
void save_settings();
// Whether the input bound to the action is held now (false without focus).
bool binding_down(BindingSlot slot);

// Byte forms of the stored records (little-endian, field by field).
std::array<std::uint8_t, SETTINGS_FILE_SIZE> encode_settings(const Settings& s);
// Fills the stored part from up to 32 bytes of a file. A damaged file must
// not make the game unplayable: a field the bytes do not hold whole, a key
// code that names no input and a light level or volume out of range or not a
// number each take their default.
void decode_settings(const std::uint8_t* bytes, std::size_t size, Settings& s);
// Whether a stored input code names a key or a mouse button (Pause does not).
constexpr bool bindable_code(int code) {
    return code >= 0 && code < MOUSE_CODE_BASE + MOUSE_BUTTON_COUNT && code != NO_KEY_CODE;
}
std::array<std::uint8_t, SLOT_FILE_SIZE> encode_slot(const SlotProgress& p);
SlotProgress decode_slot(const std::uint8_t* bytes, std::size_t size);

}  // namespace fw
