/*
 * Builds one sample replay, sends it through encode_replay and decode_replay, and pins down both
 * the values that come back and the error texts. Whole files must give an equal replay; cut or
 * altered copies must give none, and a reason. The damage tests compute byte positions from the
 * sample itself, so a change to the layout of the start record has to be followed in
 * frame_length_offset, or they would alter the wrong bytes. One test measures FrameEncoder
 * directly, without a file around it.
 */
#include "core/replay_format.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace fw {
namespace {

Replay sample_replay() {
    Replay r;
    r.start.build = "build-7";
    r.start.level = 2;
    r.start.main_weapon = 3;
    r.start.secondary_weapon = 1;
    r.start.unlocked_levels = 3;
    r.start.main_weapons = 5;
    r.start.secondary_weapons = 2;
    r.start.light_level = 0.5f;
    r.start.key_bindings = {57, 18, 3, 16, 101, 102, 5, 6};
    r.start.pad_aims = true;
    r.start.pad_aim_direction = {0.6f, -0.8f};
    r.start.carried = {2, 0.05f, 1, 0.25f, 3};
    r.start.slot = "Ada";
    // The product is cut to 32 bits, so neighbouring words differ widely: word 1 is 2654435761 and
    // word 2 is 1013904226. The last word is left out here and gets a small value of its own.
    for (std::size_t i = 0; i + 1 < RANDOM_STATE_WORDS; ++i)
        r.start.random[i] = static_cast<std::uint32_t>(i * 2654435761u);
    r.start.random.back() = 17;
    ReplayFrame f;
    f.dt = 1.0f / 60;
    f.input.pointer = {100.25f, 200.5f};
    for (int i = 0; i < 130; ++i) {
        // The frame carries over from one turn to the next, so input stays as set until another
        // line changes it: key 57 is down in frames 3 to 79. Events belong to a single frame;
        // without this clear the three of frame 70 would repeat in every later one.
        f.events.clear();
        if (i == 3) f.input.set_key(57, true);
        if (i == 9) f.input.set_key(100, true);
        if (i == 20) f.input.mouse_buttons = 0b10001;
        if (i == 30) f.input.pointer = {-3.5f, 1079.75f};
        if (i == 40) f.input.focus = false;
        if (i == 41) f.input.focus = true;
        if (i == 50) {
            f.input.pad = 2;
            // The lowest and the highest of 32 bits are set, so a field kept in fewer bits would
            // not read back equal.
            f.input.pad_buttons = 0x80000001u;
            f.input.pad_axes[7] = -100;
            f.input.pad_axes[0] = 42.5f;
        }
        if (i == 60) f.dt = 0.05f;
        if (i == 61) f.dt = 0.0069444f;
        if (i == 70) {
            f.events.push_back({ReplayEvent::KEY, 36, 0b0101, 0, 0});
            // A negative and a far larger coordinate must both come back unclamped.
            f.events.push_back({ReplayEvent::MOVE, 0, 0, -20, 5000});
            f.events.push_back({ReplayEvent::CLICK, 1, 0, 960, 540});
        }
        if (i == 80) f.input.set_key(57, false);
        if (i == 90) f.input.pad_axes[3] = -7.25f;  // nothing else of the pad moves
        r.frames.push_back(f);
    }
    r.checks = {0x0123456789abcdefull, 42};
    r.outcome = ReplayOutcome::RESTARTED;
    return r;
}

ReplayRead decode(const std::vector<std::uint8_t>& bytes) {
    return decode_replay(bytes.data(), bytes.size());
}

TEST(ReplayFormat, AReplayReadsBackAsItWasWritten) {
    const Replay written = sample_replay();
    const ReplayRead read = decode(encode_replay(written));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->start, written.start);
    // The sizes must agree before the loop, which indexes both lists by the written count.
    ASSERT_EQ(read.replay->frames.size(), written.frames.size());
    for (std::size_t i = 0; i < written.frames.size(); ++i)
        EXPECT_EQ(read.replay->frames[i], written.frames[i]) << "frame " << i;
    EXPECT_EQ(read.replay->checks, written.checks);
    EXPECT_EQ(read.replay->outcome, written.outcome);
}

// A frame like the one before it costs one byte: a minute of held keys at
// 144 frames a second stays small.
TEST(ReplayFormat, AnUnchangedFrameTakesOneByte) {
    FrameEncoder frames;
    InputFrame held;
    held.set_key(3, true);
    held.pointer = {700, 300};
    frames.add(1.0f / 144, held, nullptr, 0);
    // The first frame has no earlier one to match, so its cost is measured instead of assumed. The
    // other 144 * 60 - 1 = 8639 frames may then add one byte each.
    const std::size_t first = frames.bytes().size();
    for (int i = 1; i < 144 * 60; ++i) frames.add(1.0f / 144, held, nullptr, 0);
    EXPECT_EQ(frames.bytes().size(), first + 144 * 60 - 1);
}

std::vector<std::uint8_t> with_byte(std::vector<std::uint8_t> bytes, std::size_t at,
                                    std::uint8_t value) {
    // The vector came in by value, so the caller's good file stays whole for the next case. A
    // position past the end throws instead of writing outside the file.
    bytes.at(at) = value;
    return bytes;
}

// The offset of the frame stream's declared length: after the magic, the
// version and the start record.
std::size_t frame_length_offset(const Replay& r) {
    // Each text takes a length byte and its characters: 8 bytes for "build-7", 4 for "Ada". The
    // level comes right after the build, at 4 + 2 + 8 = 14, which is where the level cases write.
    return 4 + 2 + (1 + r.start.build.size()) + 6 + 4 + 8 + 1 + 8 + 4 * CARRIED_VALUES +
           (1 + r.start.slot.size()) + 4 * RANDOM_STATE_WORDS + 4;
}

TEST(ReplayFormat, UnreadableFilesSayWhy) {
    const Replay r = sample_replay();
    const std::vector<std::uint8_t> good = encode_replay(r);
    const std::size_t length_at = frame_length_offset(r);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // Several of these edits also break the checksum, so the expected reasons fix which complaint
    // is reported first: a bad version, length or level goes before the mismatch. The length is
    // stored low byte first, so 0x7f in its fourth byte declares 2130706432 plus the lower bytes;
    // the text is matched only up to 2130706 because those lower bytes depend on the sample.
    const std::vector<Case> cases = {
        {"empty", {}, "empty file"},
        {"another file", with_byte(good, 0, 'X'), "not a replay file"},
        {"a newer format", with_byte(good, 4, 2), "format version 2, this build reads version 1"},
        {"cut in the start", {good.begin(), good.begin() + 40}, "cut short"},
        {"cut after the frames", {good.begin(), good.end() - 12}, "cut short"},
        {"a flipped frame byte", with_byte(good, length_at + 4 + 5, good[length_at + 4 + 5] ^ 1),
         "damaged: checksum mismatch"},
        {"frames declared beyond the end", with_byte(good, length_at + 3, 0x7f),
         "damaged: declares 2130706"},
        {"frames declared past a cut",
         {good.begin(), good.begin() + length_at + 40},
         "cut short: declares"},
        {"no such level", with_byte(good, 4 + 2 + 1 + r.start.build.size(), 9),
         "damaged: no such level"},
        {"one level past the last (levels 0 to 3)",
         with_byte(good, 4 + 2 + 1 + r.start.build.size(), 4), "damaged: no such level"},
    };
    for (const Case& c : cases) {
        const ReplayRead read = decode(c.bytes);
        EXPECT_FALSE(read.replay) << c.what;
        EXPECT_EQ(read.error.substr(0, c.reason.size()), c.reason) << c.what << ": " << read.error;
    }
}

// Damage the checksum cannot see (the sum rewritten to match) is still caught
// by the values: a frame may not claim content the format does not have.
TEST(ReplayFormat, DamageUnderAMatchingChecksumIsStillRefused) {
    Replay r = sample_replay();
    r.frames.resize(1);
    r.checks.clear();
    std::vector<std::uint8_t> bytes = encode_replay(r);
    // Skips the four length bytes to reach the first byte of the first frame.
    const std::size_t frame_at = frame_length_offset(r) + 4;
    bytes[frame_at] |= 0x80;
    std::uint64_t h = 14695981039346656037ull;
    // Recomputes the 64-bit FNV-1a sum over everything but the last eight bytes, which hold the
    // sum itself. It has to run after the frame byte is changed, or the decoder would stop at the
    // checksum and not reach the frame's content.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(h >> (8 * i));
    const ReplayRead read = decode(bytes);
    EXPECT_FALSE(read.replay);
    EXPECT_EQ(read.error, "damaged: unknown frame content");
}

TEST(ReplayFormat, EveryCutOfAFileIsRefused) {
    const std::vector<std::uint8_t> good = encode_replay(sample_replay());
    // Runs from an empty file to one that lacks just its last byte; the full size is left out
    // because that file is valid.
    for (std::size_t size = 0; size < good.size(); ++size) {
        const ReplayRead read = decode_replay(good.data(), size);
        ASSERT_FALSE(read.replay) << "cut to " << size << " bytes";
        ASSERT_FALSE(read.error.empty());
    }
}

TEST(ReplayFormat, OutcomesReadAsWords) {
    EXPECT_STREQ(outcome_word(ReplayOutcome::WON), "won");
    EXPECT_STREQ(outcome_word(ReplayOutcome::DIED), "died");
    EXPECT_STREQ(outcome_word(ReplayOutcome::QUIT), "quit");
    EXPECT_STREQ(outcome_word(ReplayOutcome::RESTARTED), "restarted");
}

}  // namespace
}  // namespace fw
