/*
 * Turns a recorded game into compact bytes and back, refusing damaged input with a reason.
 * FrameEncoder stores a frame as its difference from the one before, and encode_replay wraps those
 * bytes with magic, version, start values, checks, outcome and a closing checksum. decode_replay
 * walks the same layout, testing counts and checksum before it decodes the frames through a second
 * reader confined to their bytes. Writer and reader share no layout table, so a change of order or
 * width on one side must be made on the other.
 */
#include "core/replay_format.hpp"

#include <algorithm>
#include <bit>
#include <fstream>

namespace fw {

namespace {

// What changed in a frame, one bit each, in the frame's first byte; the
// changed parts follow in this order.
enum FrameChange : std::uint8_t {
    // A first byte of 9 means a new dt and a new pointer, so 4 + 8 bytes follow and the frame
    // takes 13. A byte of 0 is a whole frame that repeats the last one.
    CHANGE_DT = 1,
    CHANGE_KEYS = 2,
    CHANGE_BUTTONS = 4,
    CHANGE_POINTER = 8,
    // No bytes follow for this bit: being set is what flips the focus.
    CHANGE_FOCUS = 16,
    CHANGE_PAD = 32,
    CHANGE_EVENTS = 64,
    CHANGE_UNUSED = 128,  // a frame with it set is damaged
};

constexpr float MAX_FRAME_SECONDS = 1;  // far above what the frame loop passes
constexpr float PAD_AXIS_RANGE = 100;
constexpr int PAD_COUNT = 8;
// One low bit per button: 3 buttons would give (1 << 3) - 1 = 7.
constexpr std::uint8_t MOUSE_BUTTON_MASK = (1u << REPLAY_MOUSE_BUTTONS) - 1;

// Indexed by the value of ReplayOutcome, so the words must keep the enum's order.
constexpr std::array<const char*, REPLAY_OUTCOME_COUNT> OUTCOME_WORDS = {"won", "died", "quit",
                                                                         "restarted"};

// Appends to a vector it does not own, which must outlive it. Values are split into bytes by
// shifting, so the output does not depend on the machine's byte order.
class ByteWriter {
  public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) { little_endian(v, 2); }
    void u32(std::uint32_t v) { little_endian(v, 4); }
    void u64(std::uint64_t v) { little_endian(v, 8); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    // One length byte, then the characters. A longer string is cut to REPLAY_NAME_CAPACITY, which
    // has to fit that byte.
    void text(const std::string& s) {
        const std::size_t n = std::min(s.size(), REPLAY_NAME_CAPACITY);
        u8(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void bytes(const std::vector<std::uint8_t>& b) { out_.insert(out_.end(), b.begin(), b.end()); }

  private:
    // Lowest byte first: 0x1234 with n = 2 gives 0x34, 0x12.
    void little_endian(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& out_;
};

// Reads little-endian values; the first read past the end or the first bad
// value stops everything after it and keeps the reason.
class ByteReader {
  public:
    // past_end: the reason when a read runs past the last byte.
    ByteReader(const std::uint8_t* bytes, std::size_t size, const char* past_end = "cut short")
        : at_(bytes), end_(bytes + size), past_end_(past_end) {}
    // An empty error is what marks success, so a reason given to fail must not be empty.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(const std::string& reason) {
        if (ok()) error_ = reason;
    }
    std::size_t left() const { return ok() ? static_cast<std::size_t>(end_ - at_) : 0; }
    const std::uint8_t* position() const { return at_; }

    std::uint8_t u8() { return static_cast<std::uint8_t>(little_endian(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little_endian(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little_endian(4)); }
    std::uint64_t u64() { return little_endian(8); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    // The test is written as "not inside" so that NaN, which fails both comparisons, is refused
    // too. After any failure the result is 0, never the bad value.
    float f32_within(float low, float high, const char* what) {
        const float v = f32();
        if (!(v >= low && v <= high)) fail(std::string("damaged: ") + what + " out of range");
        return ok() ? v : 0;
    }
    std::string text() {
        const std::size_t n = u8();
        if (!take(n)) return {};
        return std::string(reinterpret_cast<const char*>(at_ - n), n);
    }
    // Compares with what is left before moving, so at_ never passes end_. On success at_ already
    // stands behind the bytes taken, and callers reach back for them.
    bool take(std::size_t n) {
        if (!ok()) return false;
        if (static_cast<std::size_t>(end_ - at_) < n) {
            fail(past_end_);
            return false;
        }
        at_ += n;
        return true;
    }

  private:
    std::uint64_t little_endian(int n) {
        if (!take(static_cast<std::size_t>(n))) return 0;
        std::uint64_t v = 0;
        // Negative indexes because take has moved on: for n = 2 the bytes are at_[-2] (low) and
        // at_[-1] (high).
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(at_[i - n]) << (8 * i);
        return v;
    }
    const std::uint8_t* at_;
    const std::uint8_t* end_;
    const char* past_end_;
    std::string error_;
};

std::uint64_t checksum(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        // The product wraps modulo 2^64, as unsigned arithmetic defines; the hash relies on it.
        h *= 1099511628211ull;
    }
    return h;
}

// The kind decides the length: a key takes 1 + 4 + 1 = 6 bytes, a click 1 + 1 + 8 = 10, a move 1 +
// 8 = 9. No length is stored, so an unknown kind could not be skipped when reading.
void write_event(ByteWriter& w, const ReplayEvent& e) {
    w.u8(e.kind);
    if (e.kind == ReplayEvent::KEY) {
        w.i32(e.code);
        w.u8(e.modifiers & 0x0F);
        return;
    }
    if (e.kind == ReplayEvent::CLICK) w.u8(static_cast<std::uint8_t>(e.code));
    w.i32(e.x);
    w.i32(e.y);
}

ReplayEvent read_event(ByteReader& r) {
    ReplayEvent e;
    const std::uint8_t kind = r.u8();
    if (kind < ReplayEvent::KEY || kind > ReplayEvent::MOVE) r.fail("damaged: unknown event");
    e.kind = static_cast<ReplayEvent::Kind>(kind);
    if (e.kind == ReplayEvent::KEY) {
        e.code = r.i32();
        e.modifiers = r.u8();
        // Code -1 is accepted in an event, unlike in read_keys, where a code names a bit to flip.
        if (e.code < -1 || e.code >= REPLAY_KEY_COUNT || e.modifiers > 0x0F)
            r.fail("damaged: unknown key");
        return e;
    }
    if (e.kind == ReplayEvent::CLICK) {
        e.code = r.u8();
        if (e.code >= REPLAY_MOUSE_BUTTONS) r.fail("damaged: unknown mouse button");
    }
    e.x = r.i32();
    e.y = r.i32();
    return e;
}

// The arrays are written without their lengths, so their sizes are part of the format: resizing
// one, or moving a field, makes existing files unreadable unless REPLAY_VERSION changes with it.
void write_start(ByteWriter& w, const ReplayStart& s) {
    w.text(s.build);
    for (std::uint8_t v : {s.level, s.main_weapon, s.secondary_weapon, s.unlocked_levels,
                           s.main_weapons, s.secondary_weapons})
        w.u8(v);
    w.f32(s.light_level);
    for (std::uint8_t code : s.key_bindings) w.u8(code);
    w.u8(s.pad_aims ? 1 : 0);
    w.f32(s.pad_aim_direction.x);
    w.f32(s.pad_aim_direction.y);
    for (float v : s.carried) w.f32(v);
    w.text(s.slot);
    for (std::uint32_t word : s.random) w.u32(word);
}

// Values the game takes as they are must be ones it can hold: the level and
// weapons index its tables, the generator's position its state.
constexpr std::uint8_t LEVEL_LIMIT = 4;
constexpr std::uint8_t MAIN_WEAPON_LIMIT = 4;
constexpr std::uint8_t SECONDARY_WEAPON_LIMIT = 3;
constexpr float CARRIED_LIMIT = 1e6f;

ReplayStart read_start(ByteReader& r) {
    ReplayStart s;
    s.build = r.text();
    s.level = r.u8();
    s.main_weapon = r.u8();
    s.secondary_weapon = r.u8();
    s.unlocked_levels = r.u8();
    s.main_weapons = r.u8();
    s.secondary_weapons = r.u8();
    if (s.level >= LEVEL_LIMIT) r.fail("damaged: no such level");
    if (s.main_weapon >= MAIN_WEAPON_LIMIT || s.secondary_weapon >= SECONDARY_WEAPON_LIMIT)
        r.fail("damaged: no such weapon");
    s.light_level = r.f32_within(0, 1, "light level");
    for (std::uint8_t& code : s.key_bindings) code = r.u8();
    s.pad_aims = r.u8() != 0;
    s.pad_aim_direction.x = r.f32_within(-1, 1, "pad aim");
    s.pad_aim_direction.y = r.f32_within(-1, 1, "pad aim");
    for (float& v : s.carried) v = r.f32_within(-CARRIED_LIMIT, CARRIED_LIMIT, "carried value");
    s.slot = r.text();
    for (std::uint32_t& word : s.random) word = r.u32();
    // The last word is the generator's position and may be at most 624, one past its last state
    // word.
    if (s.random.back() > RANDOM_STATE_WORDS - 1) r.fail("damaged: random generator state");
    return s;
}

void read_keys(ByteReader& r, InputFrame& input) {
    const int toggled = r.u8();
    for (int i = 0; i < toggled && r.ok(); ++i) {
        const int code = r.u8();
        if (code >= REPLAY_KEY_COUNT) r.fail("damaged: unknown key");
        // A read past the end returns 0, so without this test a cut file would flip key 0. A code
        // listed twice flips twice and ends where it began.
        if (r.ok()) input.set_key(code, !input.key(code));
    }
}

void read_pad(ByteReader& r, InputFrame& input) {
    // The byte 0xFF comes back as -1, the lowest value accepted; pads run from 0 to 7.
    input.pad = static_cast<std::int8_t>(r.u8());
    if (input.pad < -1 || input.pad >= PAD_COUNT) r.fail("damaged: unknown pad");
    input.pad_buttons = r.u32();
    const std::uint8_t axes = r.u8();
    // Axes whose bit is clear have no bytes and keep the value of the frame before.
    for (int a = 0; a < REPLAY_PAD_AXES; ++a) {
        if (axes & (1u << a))
            input.pad_axes[a] = r.f32_within(-PAD_AXIS_RANGE, PAD_AXIS_RANGE, "pad axis");
    }
}

// The frame passed in must still hold the previous frame's values, because unchanged parts are
// left alone. A failure can leave it half updated, so the caller must check the reader before
// using it.
void read_frame(ByteReader& r, ReplayFrame& frame) {
    const std::uint8_t change = r.u8();
    if (change & CHANGE_UNUSED) r.fail("damaged: unknown frame content");
    if (change & CHANGE_DT) frame.dt = r.f32_within(0, MAX_FRAME_SECONDS, "frame time");
    if (change & CHANGE_KEYS) read_keys(r, frame.input);
    if (change & CHANGE_BUTTONS) {
        frame.input.mouse_buttons = r.u8();
        if (frame.input.mouse_buttons & ~MOUSE_BUTTON_MASK) r.fail("damaged: unknown button");
    }
    if (change & CHANGE_POINTER) {
        const float big = 1e6f;
        frame.input.pointer.x = r.f32_within(-big, big, "pointer");
        frame.input.pointer.y = r.f32_within(-big, big, "pointer");
    }
    if (change & CHANGE_FOCUS) frame.input.focus = !frame.input.focus;
    if (change & CHANGE_PAD) read_pad(r, frame.input);
    // Events belong to one frame and are not carried over like the input.
    frame.events.clear();
    if (change & CHANGE_EVENTS) {
        const int count = r.u8();
        // A count of 0 is damage because the encoder sets the bit only when there are events.
        if (count == 0 || count > REPLAY_MAX_EVENTS) r.fail("damaged: event count");
        for (int i = 0; i < count && r.ok(); ++i) frame.events.push_back(read_event(r));
    }
}

// Reads `count` frames that must fill the reader exactly.
std::vector<ReplayFrame> read_frames(ByteReader& r, std::uint32_t count) {
    std::vector<ReplayFrame> frames;
    // The caller must have bounded count; decode_replay does so before it gets here, so a damaged
    // number cannot ask for huge memory.
    frames.reserve(count);
    // One frame is reused through the loop as the running state, and a copy of it is stored after
    // each successful read.
    ReplayFrame frame;
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        read_frame(r, frame);
        if (r.ok()) frames.push_back(frame);
    }
    if (r.ok() && r.left() != 0) r.fail("damaged: frames do not fill their space");
    return frames;
}

std::string declares(const char* what, std::size_t declared, const char* beyond) {
    return "declares " + std::to_string(declared) + " " + what + ", " + beyond;
}

// A declared size no replay reaches is damage; one the file merely does not
// hold is a cut.
void check_size(ByteReader& r, const char* what, std::size_t declared, std::size_t most,
                std::size_t unit) {
    // Dividing what is left avoids overflow in declared * unit. With 79 bytes left and a unit of
    // 8, 79 / 8 = 9, so 10 checks are reported as cut short.
    if (!r.ok()) return;
    if (declared > most) r.fail("damaged: " + declares(what, declared, "more than any replay"));
    if (r.ok() && declared > r.left() / unit)
        r.fail("cut short: " + declares(what, declared, "the file ends before them"));
}

}  // namespace

// Keys are packed 64 to a word: code 65 would be bit 1 of keys[1]. Codes outside the range read as
// up, and set_key ignores them.
bool InputFrame::key(int code) const {
    if (code < 0 || code >= REPLAY_KEY_COUNT) return false;
    return (keys[code / 64] >> (code % 64)) & 1u;
}

void InputFrame::set_key(int code, bool down) {
    if (code < 0 || code >= REPLAY_KEY_COUNT) return;
    const std::uint64_t bit = std::uint64_t{1} << (code % 64);
    keys[code / 64] = down ? keys[code / 64] | bit : keys[code / 64] & ~bit;
}

const char* outcome_word(ReplayOutcome outcome) {
    const auto i = static_cast<std::size_t>(outcome);
    return i < OUTCOME_WORDS.size() ? OUTCOME_WORDS[i] : "unknown";
}

// The next frame is then encoded against dt 0 and a default InputFrame. read_frames starts from a
// default ReplayFrame, and the two starting points must agree.
void FrameEncoder::clear() {
    bytes_.clear();
    frames_ = 0;
    dt_ = 0;
    input_ = InputFrame{};
}

void FrameEncoder::add(float dt, const InputFrame& input, const ReplayEvent* events,
                       int event_count) {
    ByteWriter w(bytes_);
    // A reference, not a copy: input_ may be replaced only after the last comparison with it.
    const InputFrame& was = input_;
    std::uint8_t change = 0;
    // Compared as bits, so 0 and -0 count as different and an unchanged NaN as equal.
    if (std::bit_cast<std::uint32_t>(dt) != std::bit_cast<std::uint32_t>(dt_)) change |= CHANGE_DT;
    if (input.keys != was.keys) change |= CHANGE_KEYS;
    if (input.mouse_buttons != was.mouse_buttons) change |= CHANGE_BUTTONS;
    if (input.pointer != was.pointer) change |= CHANGE_POINTER;
    if (input.focus != was.focus) change |= CHANGE_FOCUS;
    const bool pad_changed = input.pad != was.pad || input.pad_buttons != was.pad_buttons ||
                             input.pad_axes != was.pad_axes;
    if (pad_changed) change |= CHANGE_PAD;
    if (event_count > 0) change |= CHANGE_EVENTS;
    w.u8(change);
    if (change & CHANGE_DT) w.f32(dt);
    // Only the codes that changed are stored. With key 3 held, pressing key 7 writes the count 1
    // and the code 7, and releasing it later writes the same two bytes.
    if (change & CHANGE_KEYS) {
        int toggled = 0;
        for (int k = 0; k < REPLAY_KEY_COUNT; ++k) toggled += input.key(k) != was.key(k);
        w.u8(static_cast<std::uint8_t>(toggled));
        for (int k = 0; k < REPLAY_KEY_COUNT; ++k)
            if (input.key(k) != was.key(k)) w.u8(static_cast<std::uint8_t>(k));
    }
    if (change & CHANGE_BUTTONS) w.u8(input.mouse_buttons & MOUSE_BUTTON_MASK);
    if (change & CHANGE_POINTER) {
        w.f32(input.pointer.x);
        w.f32(input.pointer.y);
    }
    if (change & CHANGE_PAD) {
        w.u8(static_cast<std::uint8_t>(input.pad));
        w.u32(input.pad_buttons);
        std::uint8_t axes = 0;
        for (int a = 0; a < REPLAY_PAD_AXES; ++a)
            if (std::bit_cast<std::uint32_t>(input.pad_axes[a]) !=
                std::bit_cast<std::uint32_t>(was.pad_axes[a]))
                axes |= static_cast<std::uint8_t>(1u << a);
        w.u8(axes);
        for (int a = 0; a < REPLAY_PAD_AXES; ++a)
            if (axes & (1u << a)) w.f32(input.pad_axes[a]);
    }
    if (change & CHANGE_EVENTS) {
        // The count is one byte and is not clamped: callers must stay within REPLAY_MAX_EVENTS, or
        // the reader refuses the file.
        w.u8(static_cast<std::uint8_t>(event_count));
        for (int i = 0; i < event_count; ++i) write_event(w, events[i]);
    }
    dt_ = dt;
    input_ = input;
    ++frames_;
}

std::vector<std::uint8_t> encode_replay(const ReplayStart& start, const FrameEncoder& frames,
                                        const std::vector<std::uint64_t>& checks,
                                        ReplayOutcome outcome) {
    std::vector<std::uint8_t> out;
    // The 4096 is room for the parts around frames and checks; a larger start merely makes the
    // vector grow.
    out.reserve(frames.bytes().size() + checks.size() * 8 + 4096);
    ByteWriter w(out);
    for (std::uint8_t b : REPLAY_MAGIC) w.u8(b);
    w.u16(REPLAY_VERSION);
    write_start(w, start);
    w.u32(frames.frame_count());
    w.u32(static_cast<std::uint32_t>(frames.bytes().size()));
    w.bytes(frames.bytes());
    w.u32(static_cast<std::uint32_t>(checks.size()));
    for (std::uint64_t c : checks) w.u64(c);
    w.u8(static_cast<std::uint8_t>(outcome));
    // The sum is computed before its own bytes are appended, so it covers everything from the
    // magic to the outcome.
    w.u64(checksum(out.data(), out.size()));
    return out;
}

std::vector<std::uint8_t> encode_replay(const Replay& replay) {
    FrameEncoder frames;
    for (const ReplayFrame& f : replay.frames)
        frames.add(f.dt, f.input, f.events.data(), static_cast<int>(f.events.size()));
    return encode_replay(replay.start, frames, replay.checks, replay.outcome);
}

ReplayRead decode_replay(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return {std::nullopt, "empty file"};
    if (size > REPLAY_MAX_BYTES) return {std::nullopt, "larger than any replay the game writes"};
    ByteReader r(bytes, size);
    for (std::uint8_t b : REPLAY_MAGIC) {
        if (r.u8() != b) return {std::nullopt, "not a replay file"};
    }
    const std::uint16_t version = r.u16();
    if (r.ok() && version != REPLAY_VERSION)
        return {std::nullopt, "format version " + std::to_string(version) +
                                  ", this build reads version " + std::to_string(REPLAY_VERSION)};
    // From here on a failure does not return at once. Later reads yield 0 without moving, and the
    // first reason is returned after the checksum test.
    Replay replay;
    replay.start = read_start(r);
    const std::uint32_t frame_count = r.u32();
    const std::uint32_t frame_bytes = r.u32();
    check_size(r, "frames", frame_count, REPLAY_MAX_FRAMES, 1);
    check_size(r, "frame bytes", frame_bytes, REPLAY_MAX_BYTES, 1);
    // Every frame takes at least one byte.
    if (r.ok() && frame_count > frame_bytes)
        r.fail("damaged: " + declares("frames", frame_count, "more than their bytes"));
    // The frame bytes are only stepped over now; they are decoded once the rest of the file has
    // proved sound.
    const std::uint8_t* frames_at = r.position();
    r.take(frame_bytes);
    const std::uint32_t check_count = r.u32();
    // Whole division: frames after the last full group of REPLAY_CHECK_EVERY have no check.
    if (r.ok() && check_count != frame_count / REPLAY_CHECK_EVERY)
        r.fail("damaged: the checks do not match the frames");
    check_size(r, "checks", check_count, REPLAY_MAX_FRAMES / REPLAY_CHECK_EVERY, 8);
    // Sized only after check_size has limited the count, and left empty on failure.
    replay.checks.resize(r.ok() ? check_count : 0);
    for (std::uint64_t& c : replay.checks) c = r.u64();
    const std::uint8_t outcome = r.u8();
    if (r.ok() && outcome >= REPLAY_OUTCOME_COUNT) r.fail("damaged: unknown outcome");
    replay.outcome = static_cast<ReplayOutcome>(outcome);
    // Taken before the stored sum is read, so it spans the same bytes encode_replay summed.
    const std::size_t summed = static_cast<std::size_t>(r.position() - bytes);
    const std::uint64_t stored_sum = r.u64();
    if (r.ok() && r.left() != 0) r.fail("damaged: bytes after the end");
    if (r.ok() && stored_sum != checksum(bytes, summed)) r.fail("damaged: checksum mismatch");
    if (!r.ok()) return {std::nullopt, r.error()};
    // The checksum held, so a frame running past its space is damage, not a cut.
    ByteReader frame_reader(frames_at, frame_bytes, "damaged: a frame runs past its space");
    replay.frames = read_frames(frame_reader, frame_count);
    if (!frame_reader.ok()) return {std::nullopt, frame_reader.error()};
    return {std::move(replay), {}};
}

ReplayRead read_replay_file(const std::string& path) {
    // Opened at the end so that tellg gives the size, which is tested before memory is allocated
    // for it.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return {std::nullopt, "cannot open " + path};
    const std::streamoff size = file.tellg();
    if (size < 0) return {std::nullopt, "cannot read " + path};
    if (static_cast<std::uintmax_t>(size) > REPLAY_MAX_BYTES)
        return {std::nullopt, "larger than any replay the game writes"};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    // Fewer bytes than measured, as when the file shrinks meanwhile, is a read error and not a
    // damaged replay.
    if (file.gcount() != size) return {std::nullopt, "cannot read " + path};
    return decode_replay(bytes.data(), bytes.size());
}

}  // namespace fw
