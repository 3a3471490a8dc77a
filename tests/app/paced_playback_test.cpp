// A replay shown at the pace it was played: each call runs the frames whose
// recorded time the real time has reached, a few at most, and a long stall
// is not made up for afterwards.
#include "app/paced_playback.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/title_demo.hpp"
#include "game/replay_playback.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

TEST(PacedPlayback, RunsTheFramesTheRealTimeHasReachedAndAFewAtMostACall) {
    test::reset_program_state();
    const ReplayRead read =
        read_replay_file(std::string(SHIPPED_REPLAYS_FOLDER) + "/LevelTest.replay");
    ASSERT_TRUE(read.replay) << read.error;
    const Replay& replay = *read.replay;
    Playback playback(replay);
    // The recorded time of the next n frames, and a hair more against rounding.
    const auto next_frames = [&](int n) {
        float sum = 1e-6f;
        for (int i = 0; i < n; ++i) sum += replay.frames[playback.frames_played() + i].dt;
        return sum;
    };
    const struct {
        const char* real_time;
        std::function<float()> seconds;
        int frames;  // played by the call
    } calls[] = {
        {"half the next frame's time", [&] { return replay.frames[0].dt / 2; }, 0},
        {"its other half", [&] { return replay.frames[0].dt / 2; }, 1},
        {"the next frame's time", [&] { return next_frames(1); }, 1},
        {"the next three frames' time", [&] { return next_frames(3); }, 3},
        {"a stall of five seconds", [] { return 5.0f; }, 8},
        {"the next frame's time after the stall", [&] { return next_frames(1); }, 1},
    };
    float owed = 0;
    for (const auto& c : calls) {
        const int before = playback.frames_played();
        play_paced(playback, c.seconds(), owed);
        EXPECT_EQ(playback.frames_played() - before, c.frames)
            << "the frames played for " << c.real_time;
    }
}

}  // namespace
}  // namespace fw
