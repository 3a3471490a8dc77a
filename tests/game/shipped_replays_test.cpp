// The shipped replays play to the win in the game's own frame, every check
// matching, and the first two levels' replays beat their boss.
#include <gtest/gtest.h>

#include <string>

#include "game/replay_playback.hpp"
#include "level/level.hpp"
#include "walk_aim.hpp"

namespace fw {
namespace {

// Each case pairs a level with whether its boss has to fall. The test reads the replay named after
// the level, steps it to its end and requires no divergence, a win and, where asked, a boss
// without health.
struct ShippedReplay {
    int level;
    bool has_boss;
};

class ShippedReplays : public ::testing::TestWithParam<ShippedReplay> {};

TEST_P(ShippedReplays, WinTheLevel) {
    const char* name = LEVEL_NAMES[static_cast<std::size_t>(GetParam().level)];
    const ReplayRead read = read_replay_file(std::string("Assets/Replays/") + name + ".replay");
    ASSERT_TRUE(read.replay) << name << ": " << read.error;
    EXPECT_EQ(read.replay->start.level, GetParam().level);
    // Health is sampled after each successful step, so the last running frame's value remains for
    // the final check. The start value of -1 keeps a playback that never steps from passing as a
    // beaten boss.
    float boss_left = -1;
    Playback playback(*read.replay);
    while (playback.step()) boss_left = test::boss_health_left();
    EXPECT_FALSE(playback.end().diverged_at)
        << name << " diverged at frame " << playback.end().diverged_at.value_or(0)
        << ": re-record the shipped replays with scripts/record-replays.sh";
    EXPECT_EQ(playback.end().outcome, ReplayOutcome::WON) << name;
    if (GetParam().has_boss) EXPECT_EQ(boss_left, 0) << name << ": the boss was left alive";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedReplays,
                         ::testing::Values(ShippedReplay{0, true}, ShippedReplay{1, true},
                                           ShippedReplay{2, false}, ShippedReplay{3, false}),
                         [](const auto& info) {
                             return std::string(LEVEL_NAMES[info.param.level]);
                         });

}  // namespace
}  // namespace fw
