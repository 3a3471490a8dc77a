/*
 * Converts settings and slot progress to fixed-size byte images and back, and tells whether a
 * bound control is held. Loading lays the whole fields found in the file over the bytes of the
 * defaults, decodes the result and then replaces unusable values, so a short or missing file still
 * gives a full set. The global settings must be loaded before save_settings writes anything, and
 * binding_down reads its key codes from the same object.
 */
#include "core/settings.hpp"

#include <cmath>
#include <cstring>

#include "core/file_store.hpp"
#include "core/gamepad.hpp"
#include "core/input.hpp"
#include "core/storage_notice.hpp"

namespace fw {

Settings settings;

namespace {

// Low byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01. get_u32
// reverses it.
void put_u32(std::uint8_t* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t get_u32(const std::uint8_t* in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}
// Copies the bit pattern instead of converting the value, so fractions survive; a plain cast would
// turn 0.5 into 0.
void put_f32(std::uint8_t* out, float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put_u32(out, v);
}
float get_f32(const std::uint8_t* in) {
    std::uint32_t v = get_u32(in);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// NaN fails every comparison, so it is never within a range.
bool within(float value, float low, float high) {
    return value >= low && value <= high;
}

// Where each stored field lies in the file: a field counts as stored only
// when the file holds all of its bytes.
struct FieldExtent {
    std::size_t offset, size;
};
// These offsets must agree with those in encode_settings and decode_settings. Each key binding is
// a field of its own, so a file that ends among them keeps the ones it has.
constexpr FieldExtent STORED_FIELDS[] = {
    {0, 4},  {4, 4},  // light level, master volume
    {8, 1},  {9, 1},  {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1},  // key bindings
    {16, 4}, {20, 4}, {24, 4}, {28, 4},  // window mode, reserved, menu track, score
};

Settings default_stored_part() {
    Settings s;
    s.light_level = DEFAULT_LIGHT_LEVEL;
    s.master_volume = DEFAULT_MASTER_VOLUME;
    s.key_bindings = DEFAULT_KEY_BINDINGS;
    return s;
}

// The defaults' bytes with every field the file holds whole laid over them.
std::array<std::uint8_t, SETTINGS_FILE_SIZE> stored_bytes(const std::uint8_t* bytes,
                                                          std::size_t size) {
    auto image = encode_settings(default_stored_part());
    // A file of 18 bytes supplies both levels and all eight bindings, but the window mode needs
    // bytes 16 to 19 and keeps its default. With size 0 nothing is copied.
    for (const FieldExtent& field : STORED_FIELDS)
        if (field.offset + field.size <= size)
            std::memcpy(&image[field.offset], bytes + field.offset, field.size);
    return image;
}

// Each value is judged alone, so one bad number or key code does not cost the player the others.
// The remaining fields are taken as read.
void replace_unusable_values(Settings& s) {
    if (!within(s.light_level, MIN_LIGHT_LEVEL, MAX_LIGHT_LEVEL))
        s.light_level = DEFAULT_LIGHT_LEVEL;
    if (!within(s.master_volume, MIN_MASTER_VOLUME, MAX_MASTER_VOLUME))
        s.master_volume = DEFAULT_MASTER_VOLUME;
    for (int slot = 0; slot < BINDING_SLOT_COUNT; ++slot)
        if (!bindable_code(s.key_bindings[slot])) s.key_bindings[slot] = DEFAULT_KEY_BINDINGS[slot];
}

}  // namespace

std::array<std::uint8_t, SETTINGS_FILE_SIZE> encode_settings(const Settings& s) {
    std::array<std::uint8_t, SETTINGS_FILE_SIZE> out{};
    put_f32(&out[0], s.light_level);
    put_f32(&out[4], s.master_volume);
    std::memcpy(&out[8], s.key_bindings.data(), BINDING_SLOT_COUNT);
    // The cast keeps the bits of a negative number: -1 is stored as four 0xFF bytes and decodes to
    // -1 again.
    put_u32(&out[16], static_cast<std::uint32_t>(s.windowed));
    std::memcpy(&out[20], s.reserved.data(), 4);
    put_u32(&out[24], static_cast<std::uint32_t>(s.menu_track));
    put_u32(&out[28], static_cast<std::uint32_t>(s.score));
    return out;
}

// Fields that are not stored, such as loaded, are left as the caller had them.
void decode_settings(const std::uint8_t* bytes, std::size_t size, Settings& s) {
    const auto in = stored_bytes(bytes, size);
    s.light_level = get_f32(&in[0]);
    s.master_volume = get_f32(&in[4]);
    std::memcpy(s.key_bindings.data(), &in[8], BINDING_SLOT_COUNT);
    s.windowed = static_cast<std::int32_t>(get_u32(&in[16]));
    std::memcpy(s.reserved.data(), &in[20], 4);
    s.menu_track = static_cast<std::int32_t>(get_u32(&in[24]));
    s.score = static_cast<std::int32_t>(get_u32(&in[28]));
    replace_unusable_values(s);
}

std::array<std::uint8_t, SLOT_FILE_SIZE> encode_slot(const SlotProgress& p) {
    std::array<std::uint8_t, SLOT_FILE_SIZE> out{};
    out[0] = p.unlocked_levels;
    out[1] = p.main_weapons;
    out[2] = p.secondary_weapons;
    out[3] = p.reserved;
    for (int i = 0; i < LEVEL_SCORE_COUNT; ++i)
        put_u32(&out[4 + 4 * i], static_cast<std::uint32_t>(p.best_scores[i]));
    return out;
}

// Bytes missing from a short input read as zero, and those past SLOT_FILE_SIZE are ignored. Score
// i starts at byte 4 + 4 * i, so score 2 takes bytes 12 to 15. Values are passed on without a
// range check.
SlotProgress decode_slot(const std::uint8_t* bytes, std::size_t size) {
    std::array<std::uint8_t, SLOT_FILE_SIZE> in{};
    std::memcpy(in.data(), bytes, std::min(size, in.size()));
    SlotProgress p;
    p.unlocked_levels = in[0];
    p.main_weapons = in[1];
    p.secondary_weapons = in[2];
    p.reserved = in[3];
    for (int i = 0; i < LEVEL_SCORE_COUNT; ++i)
        p.best_scores[i] = static_cast<std::int32_t>(get_u32(&in[4 + 4 * i]));
    return p;
}

void load_settings() {
    settings = Settings{};
    // A missing file reads as an empty one: every field takes its default.
    const auto bytes = read_file_prefix(SETTINGS_PATH, SETTINGS_FILE_SIZE);
    decode_settings(bytes.data(), bytes.size(), settings);
    settings.loaded = true;
}

void save_settings() {
    // Before load_settings has run, the object does not reflect the file, and saving it would
    // overwrite the player's choices.
    if (!settings.loaded) return;
    const auto bytes = encode_settings(settings);
    tell_storage_fault(StoreAction::SAVE,
                       write_file_atomically(SETTINGS_PATH, bytes.data(), bytes.size()));
}

bool binding_down(BindingSlot slot) {
    if (slot < 0 || slot >= BINDING_SLOT_COUNT) return false;
    const InputSource& in = input();
    // Without focus nothing counts as held, the pad included.
    if (!in.has_focus()) return false;
    const int code = settings.key_bindings[slot];
    if (code <= MAX_KEY_CODE && in.key_down(code)) return true;
    // One code names either a key or a mouse button. Codes below MOUSE_CODE_BASE give a negative
    // button here and fail the range test; the pad is asked last, by slot instead of by code.
    const int button = code - MOUSE_CODE_BASE;
    if (button >= 0 && button < MOUSE_BUTTON_COUNT && in.mouse_button_down(button)) return true;
    return pad_binding_down(slot);
}

}  // namespace fw
