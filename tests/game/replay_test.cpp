// Attempts recorded through the game's frame loop replay exactly: at any
// frame-time pattern, the playback matches every check; one input bit
// changed shows at the first check after it; a playback writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "app/program.hpp"
#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "game/attempt_record.hpp"
#include "game/player.hpp"
#include "game/replay_playback.hpp"
#include "level/level.hpp"
#include "support/bindings.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr int LEVEL_TEST = 3;

// Runs, jumps, dashes and shoots with the pointer sweeping the screen.
void script_frame(int frame) {
    ScriptedInput& in = test::scripted_input();
    in.release_all();
    test::hold(BIND_RIGHT, frame >= 30 && frame % 400 < 300);
    test::hold(BIND_LEFT, frame % 400 >= 330);
    test::hold(BIND_JUMP, frame % 90 < 12);
    test::hold(BIND_DASH, frame % 170 == 5);
    test::hold(BIND_SHOOT, frame % 50 < 20);
    in.pointer = {200 + (frame * 7) % 1500, 300 + (frame * 3) % 500};
}

// LevelTest played through the frame loop for `frames` frames whose times
// follow pattern, then left for the menu.
FinishedAttempt record_level_test(const std::vector<float>& pattern, int frames) {
    test::reset_program_state();
    player_timers = PlayerTimers{};
    weapon = WeaponState{};
    weapon.main_weapon = MAIN_RAILGUN;
    std::optional<FinishedAttempt> finished;
    record_attempts([&](const FinishedAttempt& a) { finished = a; });
    install_frame_input(&test::scripted_input());
    current_level = LEVEL_TEST;
    switch_scene(SCENE_GAME);
    for (int i = 0; i < frames; ++i) {
        script_frame(i);
        run_frame(pattern[static_cast<std::size_t>(i) % pattern.size()]);
    }
    switch_scene(SCENE_MENU);
    run_frame(pattern.front());
    record_attempts(nullptr);
    set_input_source(&test::scripted_input());
    EXPECT_TRUE(finished) << "no attempt was recorded";
    return finished.value_or(FinishedAttempt{});
}

Replay read_back(const FinishedAttempt& attempt) {
    ReplayRead read = decode_replay(attempt.bytes.data(), attempt.bytes.size());
    EXPECT_TRUE(read.replay) << read.error;
    return read.replay.value_or(Replay{});
}

PlaybackEnd play_back(const Replay& replay) {
    Playback playback(replay);
    while (playback.step()) {
    }
    return playback.end();
}

struct FramePattern {
    const char* name;
    std::vector<float> seconds;
};

class RecordedAttempt : public ::testing::TestWithParam<FramePattern> {};

TEST_P(RecordedAttempt, PlaysBackMatchingEveryCheck) {
    const Replay replay = read_back(record_level_test(GetParam().seconds, 900));
    // Long enough for many checks, whether the script ended the level or left it.
    ASSERT_GE(replay.frames.size(), 600u);
    ASSERT_EQ(replay.checks.size(), replay.frames.size() / REPLAY_CHECK_EVERY);
    // The script moved the player: the checks saw different states.
    EXPECT_NE(replay.checks.front(), replay.checks[replay.checks.size() - 2]);
    const PlaybackEnd end = play_back(replay);
    EXPECT_FALSE(end.diverged_at) << "diverged at frame " << end.diverged_at.value_or(0);
    EXPECT_EQ(end.frames, static_cast<int>(replay.frames.size()));
    EXPECT_EQ(end.outcome, replay.outcome) << outcome_word(end.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    FrameTimes, RecordedAttempt,
    ::testing::Values(FramePattern{"At144Hz", {1.0f / 144}}, FramePattern{"At60Hz", {1.0f / 60}},
                      FramePattern{"Uneven", {0.004f, 0.05f, 0.0113f, 0.0333f, 0.0071f, 0.021f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordedAttemptChanged, OneFlippedInputBitDivergesAtTheNextCheck) {
    Replay replay = read_back(record_level_test({1.0f / 60}, 600));
    const int flipped = 200;  // the right key held: the flip stops the run for a frame
    const int key = settings.key_bindings[BIND_RIGHT];
    ASSERT_TRUE(replay.frames[flipped].input.key(key));
    replay.frames[flipped].input.set_key(key, false);
    const PlaybackEnd end = play_back(replay);
    ASSERT_TRUE(end.diverged_at);
    EXPECT_EQ(*end.diverged_at, 240);
}

// The attempt was left for the menu: a playback that reaches the end of the
// frames without that ending went another way.
TEST(RecordedAttemptChanged, AnEndingOtherThanTheRecordedOneDiverges) {
    Replay replay = read_back(record_level_test({1.0f / 60}, 300));
    ASSERT_EQ(replay.outcome, ReplayOutcome::QUIT);
    replay.outcome = ReplayOutcome::WON;
    const PlaybackEnd end = play_back(replay);
    EXPECT_EQ(end.diverged_at, std::optional<int>(static_cast<int>(replay.frames.size())))
        << "a recorded win that plays back as a quit diverged at its last frame";
}

TEST(RecordedAttemptPlayback, WritesNoSettingsSlotsOrReplays) {
    const Replay replay = read_back(record_level_test({1.0f / 60}, 300));
    for (const char* name : {"Game.sav", "Saves", "Replays"})
        std::filesystem::remove_all(test::work_directory() / name);
    settings.slot_name = "Ada";
    const PlaybackEnd end = play_back(replay);
    EXPECT_FALSE(end.diverged_at);
    for (const char* name : {"Game.sav", "Saves", "Replays"})
        EXPECT_FALSE(std::filesystem::exists(test::work_directory() / name)) << name;
    EXPECT_EQ(settings.slot_name, "Ada") << "the playback's start stays inside the playback";
}

}  // namespace
}  // namespace fw
