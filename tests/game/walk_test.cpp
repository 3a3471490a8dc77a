// Every shipped level can be played from its spawn to its end: a searched
// input sequence reaches the "EndLevel" trigger through the real frame, and
// replaying it from a fresh start wins the level.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "enemies/roster.hpp"
#include "fixture.hpp"
#include "game/attempt_record.hpp"
#include "game/player.hpp"
#include "support/harness.hpp"
#include "walk_aim.hpp"
#include "walk_search.hpp"

namespace fw {
namespace {

struct ShippedLevel {
    const char* name;
    int index;
    // Stops on the way that a search led only by the distance to the end
    // would not find: the top and bottom of each elevator ride (regions the
    // hit box's centre reaches while standing on the deck).
    std::vector<sf::FloatRect> waypoints;
};

sf::FloatRect deck_at(float x, float stop) {
    return {x, stop - 22, 64, 14};
}

// The walk plays with what a new save slot holds: the railgun alone.
constexpr MainWeapon WALK_WEAPON = MAIN_RAILGUN;

long peak_rss_megabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// What the replay of a route did, frame by frame, up to its last frame of play.
struct RouteReplay {
    test::StepEnd end = test::StepEnd::PLAYING;
    int enemies_at_start = 0;
    int enemies_left = 0;
    int health = 0;
    float fight_seconds = 0;  // frames in which the walk aimed and fired
    float boss_health = 0;    // left at the last frame of play (0: beaten or none)
    int ticks = 0;
};

RouteReplay replay_route(const std::vector<test::WalkStep>& route) {
    RouteReplay r;
    r.enemies_at_start = static_cast<int>(enemy_state->enemies.size());
    for (const test::WalkStep& s : route) {
        for (int t = 0; t < s.ticks && r.end == test::StepEnd::PLAYING; ++t) {
            if (test::fight_pointer()) r.fight_seconds += test::WALK_DT;
            r.end = test::play_step({s.action, 1});
            ++r.ticks;
            if (r.end != test::StepEnd::PLAYING) break;
            r.enemies_left = static_cast<int>(enemy_state->enemies.size());
            r.health = player->health;
            r.boss_health = test::boss_health_left();
        }
    }
    test::release_all_input();
    return r;
}

// With FERROWEND_RECORD_REPLAYS set to a folder (scripts/record-replays.sh
// sets it to assets/replays/), the walk's winning attempt is written there
// as LEVEL.replay: the shipped replays are re-recorded by the walks.
void export_replay(const char* level_name, const FinishedAttempt& attempt) {
    const char* folder = std::getenv("FERROWEND_RECORD_REPLAYS");
    if (!folder || attempt.outcome != ReplayOutcome::WON) return;
    const std::filesystem::path path =
        std::filesystem::path(folder) / (std::string(level_name) + ".replay");
    test::write_bytes(path, {attempt.bytes.begin(), attempt.bytes.end()});
    std::printf("%s: wrote %s (%zu bytes, %.1f s of play)\n", level_name, path.c_str(),
                attempt.bytes.size(), attempt.seconds);
}

class LevelWalk : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(LevelWalk, ReachesTheEndFromTheSpawn) {
    const ShippedLevel level = GetParam();
    const auto started = std::chrono::steady_clock::now();
    test::start_shipped_level(level.index, test::WALK_DT, WALK_WEAPON);
    ASSERT_EQ(engine().current_scene, SCENE_GAME) << level.name << ": play never started";
    const long rss_at_play = test::resident_megabytes();
    std::string stage_tries;
    std::vector<test::WalkGoal> goals;
    for (const sf::FloatRect& w : level.waypoints) goals.push_back({false, w});
    goals.push_back({true, {}});
    test::WalkResult found;
    for (std::size_t g = 0; g < goals.size(); ++g) {
        const test::WalkResult stage = test::search_route(goals[g], 60000);
        found.route.insert(found.route.end(), stage.route.begin(), stage.route.end());
        found.expansions += stage.expansions;
        stage_tries += (stage_tries.empty() ? "" : "+") + std::to_string(stage.expansions);
        found.resident_megabytes = std::max(found.resident_megabytes, stage.resident_megabytes);
        found.stored_worlds += stage.stored_worlds;
        found.stored_bytes = std::max(found.stored_bytes, stage.stored_bytes);
        ASSERT_FALSE(stage.scene_lost) << level.name << ": a try left the scene without winning";
        ASSERT_TRUE(stage.reached)
            << level.name << ": no route to "
            << (goals[g].level_end ? "EndLevel" : "waypoint " + std::to_string(g))
            << "; closest point (" << stage.closest.x << ", " << stage.closest.y << "), "
            << stage.closest_distance << " px from the goal's centre, after " << stage.expansions
            << " tries";
    }
    // The same inputs from a fresh start win the level, recorded through
    // the game's frame loop as a replay the game itself can play.
    std::optional<FinishedAttempt> attempt;
    test::start_recorded_level(level.index, test::WALK_DT, WALK_WEAPON,
                               [&](const FinishedAttempt& a) { attempt = a; });
    const RouteReplay replay = replay_route(found.route);
    test::stop_recording();
    ASSERT_TRUE(attempt) << level.name << ": the winning attempt was not recorded";
    EXPECT_EQ(attempt->outcome, ReplayOutcome::WON);
    export_replay(level.name, *attempt);
    const test::StepEnd end = replay.end;
    EXPECT_EQ(end, test::StepEnd::WON)
        << level.name << ": the replay did not win (end " << static_cast<int>(end) << " after "
        << replay.ticks * test::WALK_DT << " s): " << test::describe(found.route);
    EXPECT_EQ(engine().current_scene, SCENE_SCORE);
    EXPECT_EQ(replay.boss_health, 0) << level.name << ": the boss was left alive";
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf(
        "%s: %zu steps, %d tries (%s by stage), %d stored moments (largest store %.1f MB), "
        "%.1f s; resident %ld MB when play began, at most %ld MB at a search's end, peak "
        "%ld MB; the replay killed %d of %d enemies, fought %.1f s, kept %d health, left the "
        "boss %.0f health\n",
        level.name, found.route.size(), found.expansions, stage_tries.c_str(), found.stored_worlds,
        static_cast<double>(found.stored_bytes) / 1e6, took.count(), rss_at_play,
        found.resident_megabytes, peak_rss_megabytes(),
        replay.enemies_at_start - replay.enemies_left, replay.enemies_at_start,
        replay.fight_seconds, replay.health, replay.boss_health);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedMaps, LevelWalk,
    ::testing::Values(
        ShippedLevel{"LevelTest", 3, {}},
        ShippedLevel{"Level1", 0, {deck_at(1248, 752), deck_at(1248, 272), deck_at(2976, 752)}},
        ShippedLevel{"Level2", 1, {deck_at(2624, 1600), {4170, 1570, 300, 28}, deck_at(4608, 416)}},
        ShippedLevel{"Level3", 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fw
