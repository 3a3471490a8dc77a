// The replay file: everything that makes a level attempt start exactly as it
// did, the input the game read frame by frame with the frame times it used,
// a hash of the play state every REPLAY_CHECK_EVERY frames and the outcome.
// Frames are stored as changes from the frame before, so a held key or a
// still pointer costs nothing; a trailing checksum tells damage from a cut.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/random.hpp"

namespace fw {

inline constexpr std::array<std::uint8_t, 4> REPLAY_MAGIC = {'F', 'W', 'R', 'P'};
constexpr std::uint16_t REPLAY_VERSION = 1;
constexpr int REPLAY_CHECK_EVERY = 60;               // frames between two play-state hashes
constexpr std::size_t REPLAY_MAX_BYTES = 16u << 20;  // larger files are neither written nor read
// About 4.8 hours at 60 frames a second: an attempt longer than that is not kept.
constexpr std::uint32_t REPLAY_MAX_FRAMES = 1u << 20;
constexpr int REPLAY_KEY_COUNT = 101;  // keyboard key codes 0..100
constexpr int REPLAY_MOUSE_BUTTONS = 5;
constexpr int REPLAY_PAD_BUTTONS = 32;
constexpr int REPLAY_PAD_AXES = 8;
constexpr int REPLAY_MAX_EVENTS = 32;  // events routed in one frame that a replay keeps
constexpr std::size_t REPLAY_NAME_CAPACITY = 255;
constexpr std::size_t CARRIED_VALUES = 5;  // play values that outlive a level (the player's timers)

// Everything the game read through its input seam in one frame. The pointer
// is on the logical screen, so a replay plays the same in any window size.
struct InputFrame {
    bool focus = true;
    std::array<std::uint64_t, 2> keys{};  // bit k of word k / 64: key code k held
    std::uint8_t mouse_buttons = 0;       // bit b: mouse button b held
    sf::Vector2f pointer{};
    std::int8_t pad = -1;  // the pad the game plays with (the first connected), -1 for none
    std::uint32_t pad_buttons = 0;
    std::array<float, REPLAY_PAD_AXES> pad_axes{};
    bool operator==(const InputFrame&) const = default;

    bool key(int code) const;
    void set_key(int code, bool down);
};

// An event the frame loop routed to the scene, positions already logical.
struct ReplayEvent {
    enum Kind : std::uint8_t { KEY = 1, CLICK = 2, MOVE = 3 };
    Kind kind = KEY;
    std::int32_t code = 0;       // KEY: key code; CLICK: mouse button
    std::uint8_t modifiers = 0;  // KEY: bit 0 alt, 1 control, 2 shift, 3 system
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const ReplayEvent&) const = default;
};

struct ReplayFrame {
    float dt = 0;  // seconds, as the frame loop passed it to the scene
    InputFrame input;
    std::vector<ReplayEvent> events;  // routed before the frame's update, in order
    bool operator==(const ReplayFrame&) const = default;
};

enum class ReplayOutcome : std::uint8_t { WON = 0, DIED = 1, QUIT = 2, RESTARTED = 3 };
constexpr int REPLAY_OUTCOME_COUNT = 4;
const char* outcome_word(ReplayOutcome outcome);

// What makes the attempt's start exact.
struct ReplayStart {
    std::string build;  // the build's version id
    std::uint8_t level = 0;
    std::uint8_t main_weapon = 0;
    std::uint8_t secondary_weapon = 0;
    std::uint8_t unlocked_levels = 0;  // the slot's progress
    std::uint8_t main_weapons = 0;
    std::uint8_t secondary_weapons = 0;
    float light_level = 1;
    std::array<std::uint8_t, 8> key_bindings{};
    bool pad_aims = false;  // the pad held the aim when the level began
    sf::Vector2f pad_aim_direction{1, 0};
    std::array<float, CARRIED_VALUES> carried{};
    std::string slot;  // the slot's name, empty when none was loaded
    std::array<std::uint32_t, RANDOM_STATE_WORDS> random{};
    bool operator==(const ReplayStart&) const = default;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    std::vector<std::uint64_t> checks;  // after frames 60, 120, ...
    ReplayOutcome outcome = ReplayOutcome::QUIT;
    bool operator==(const Replay&) const = default;
};

// Appends frames to a byte stream as changes from the frame before; with
// reserved room it does not allocate.
class FrameEncoder {
  public:
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    void add(float dt, const InputFrame& input, const ReplayEvent* events, int event_count);
    void clear();
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::uint32_t frame_count() const { return frames_; }

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t frames_ = 0;
    float dt_ = 0;
    InputFrame input_;
};

// The whole file from its parts (frames already encoded).
std::vector<std::uint8_t> encode_replay(const ReplayStart& start, const FrameEncoder& frames,
                                        const std::vector<std::uint64_t>& checks,
                                        ReplayOutcome outcome);
std::vector<std::uint8_t> encode_replay(const Replay& replay);

struct ReplayRead {
    std::optional<Replay> replay;
    std::string error;  // why it could not be read, when it could not
};
ReplayRead decode_replay(const std::uint8_t* bytes, std::size_t size);
// Reads a file (at most REPLAY_MAX_BYTES of it).
ReplayRead read_replay_file(const std::string& path);

}  // namespace fw
