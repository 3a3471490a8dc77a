// The push-out rule, the pass-through platforms and the player's movement
// resolution against walls, platforms, boxes and elevator decks.
#include "game/collision.hpp"

#include <gtest/gtest.h>

#include "combat/hit_kinds.hpp"
#include "core/engine.hpp"
#include "enemies/behaviour.hpp"
#include "enemies/roster.hpp"
#include "fixture.hpp"
#include "level/elevators.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

TEST(PushOut, OneObstaclePushesAlongTheShorterOverlapAwayFromItsCentre) {
    struct Case {
        const char* what;
        sf::FloatRect rect;
        int axis;
        sf::Vector2f expected;
    };
    const sf::FloatRect floor{0, 100, 100, 20};
    const Case cases[] = {
        {"touching the top edge", {10, 70, 12, 30}, PUSH_SHORTER, {0, 0}},
        {"sunk half a pixel", {10, 70.5f, 12, 30}, PUSH_SHORTER, {0, -0.5f}},
        {"into the left side", {-4, 105, 12, 30}, PUSH_SHORTER, {-8, 0}},
        {"equal sides push vertically", {-4, 112, 12, 30}, PUSH_SHORTER, {0, 8}},
        {"forced horizontal", {10, 70.5f, 12, 30}, PUSH_HORIZONTAL, {-12, 0}},
        {"from below", {40, 115, 12, 30}, PUSH_VERTICAL, {0, 5}},
        {"right of centre, forced horizontal", {90, 99, 12, 30}, PUSH_HORIZONTAL, {10, 0}},
    };
    for (const Case& c : cases) {
        sf::FloatRect copy = c.rect;
        sf::Vector2f sum{0, 0};
        push_out_step(copy, floor, c.axis, sum);
        EXPECT_FLOAT_EQ(sum.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(sum.y, c.expected.y) << c.what;
    }
}

TEST(PushOut, LaterObstaclesSeeTheMovedCopy) {
    // Two floor slabs on top of each other: the first push already clears
    // the second one, so it adds nothing.
    const std::vector<sf::FloatRect> slabs = {{0, 100, 100, 10}, {0, 96, 100, 4}};
    const sf::Vector2f sum =
        push_out(sf::FloatRect{10, 72, 12, 30}, PUSH_VERTICAL, slabs, [](auto r) { return r; });
    EXPECT_FLOAT_EQ(sum.y, -6);
    EXPECT_FLOAT_EQ(sum.x, 0);
}

TEST(PassThrough, LiftsOnlyARectangleWhoseCentreIsAboveTheQuarterLine) {
    test::reset_program_state();
    level->level_platforms = {{0, 100, 64, 8, "", ""}};  // quarter line at y 102
    struct Case {
        float top;
        float lift;
    };
    // Centre = top + 15.
    for (const Case c : {Case{72, -2}, Case{86.9f, -8}, Case{87, 0}, Case{95, 0}, Case{70, 0}}) {
        EXPECT_NEAR(push_up_pass_through({10, c.top, 12, 30}).y, c.lift, 1e-4) << c.top;
    }
}

TEST(PassThrough, ALiftingPlatformHoldsBackTheOtherPushesForAFrame) {
    test::reset_program_state();
    player_timers = PlayerTimers{};
    player_timers.dash_timer = 1;
    level->level_platforms = {{0, 398, 64, 8, "", ""}};   // 2 px into the feet
    level->level_colliders = {{0, 395, 64, 40, "", ""}};  // 5 px into the feet
    player->hit_box = {20, 370, PLAYER_WIDTH, PLAYER_HEIGHT};
    player->velocity_y = 0;
    resolve_vertical(*player, player_timers, 0, false);
    EXPECT_FLOAT_EQ(player->hit_box.top, 368);
    EXPECT_TRUE(player->grounded);
    resolve_vertical(*player, player_timers, 0,
                     false);  // now the platform is cleared: the floor acts
    EXPECT_FLOAT_EQ(player->hit_box.top, 365);
    // Holding down, the platform neither lifts nor lets the floor act.
    player->hit_box = {20, 370, PLAYER_WIDTH, PLAYER_HEIGHT};
    resolve_vertical(*player, player_timers, 0, true);
    EXPECT_FLOAT_EQ(player->hit_box.top, 370);
}

struct Landing {
    const char* what;
    float start_feet_y;  // above the platform at y 400
    bool hold_down;
    bool lands;
};

TEST(PassThroughScenario, FallingPlayerLandsFromAboveUnlessHoldingDown) {
    const Landing cases[] = {
        {"dropped from above", 360, false, true},
        {"holding down", 360, true, false},
    };
    for (const Landing& c : cases) {
        test::FixtureMap map = test::flat_map(560, 200);
        map.points = {{200, c.start_feet_y, 0, 0, "SpawnPlayer", ""}};
        map.platforms = {{160, 400, 96, 8, "", ""}};
        test::start_fixture_level(map, 3);
        test::hold(BIND_DOWN, c.hold_down);
        test::step_frames(40, 0.05f);
        test::release_all_input();
        EXPECT_EQ(test::feet().y == 400, c.lands) << c.what << " feet " << test::feet().y;
        if (!c.lands) {
            EXPECT_FLOAT_EQ(test::feet().y, 560) << c.what;
        }
    }
}

TEST(PassThroughScenario, JumpingUpThroughAPlatformLandsOnIt) {
    test::FixtureMap map = test::flat_map(480, 200);
    map.platforms = {{160, 432, 96, 8, "", ""}};
    test::start_fixture_level(map, 3);
    test::hold(BIND_JUMP);
    update_scene(0.05f);
    test::release_all_input();
    test::step_frames(40, 0.05f);
    EXPECT_FLOAT_EQ(test::feet().y, 432);
}

// A dash moves 22.5 px in a 0.05-s frame; in tenths it cannot pass a wall
// 4 px thick (one whole step would land past its centre and be pushed through), and stops flush
// against it with its speed cut.
TEST(DashScenario, DashIntoAThinWallStopsAtTheFirstSubStepThatTouchesIt) {
    test::FixtureMap map = test::flat_map(480, 200);
    map.colliders.push_back({215, 300, 4, 180, "", ""});
    test::start_fixture_level(map, 3);
    ASSERT_FLOAT_EQ(player->hit_box.left + PLAYER_WIDTH, 206);
    test::hold(BIND_DASH);
    update_scene(0.05f);
    test::release_all_input();
    EXPECT_FLOAT_EQ(player->hit_box.left + PLAYER_WIDTH, 215);
    EXPECT_EQ(player->velocity_x, 0);
    test::step_frames(10, 0.05f);
    EXPECT_LE(player->hit_box.left + PLAYER_WIDTH, 215);
}

TEST(DashScenario, ElevatorDeckStopsADashButNotAWalk) {
    // The first level's layout puts an elevator deck at x 1248, y 272; a
    // floor at its height lets the player meet its side.
    struct Case {
        BindingSlot key;
        bool stopped;
    };
    for (const Case c : {Case{BIND_DASH, true}, Case{BIND_RIGHT, false}}) {
        test::FixtureMap map;
        map.width = 120;
        map.colliders = {{1000, 288, 248, 64, "", ""}};
        map.points = {{1238, 288, 0, 0, "SpawnPlayer", ""}};
        test::start_fixture_level(map, 0);
        elevator_set->elevators[0].target_stop = 1;  // keep it parked at 272
        ASSERT_FLOAT_EQ(elevator_set->elevators[0].platform->getPosition().y, 272);
        test::hold(c.key);
        test::hold(BIND_RIGHT);
        update_scene(0.05f);
        test::release_all_input();
        const float right = player->hit_box.left + PLAYER_WIDTH;
        if (c.stopped) {
            EXPECT_FLOAT_EQ(right, 1248);
        } else {
            EXPECT_GT(right, 1248);
        }
    }
}

TEST(ArenaLockScenario, EngagedEnemiesHoldThePlayerInsideTheCameraZone) {
    test::FixtureMap map = test::flat_map(480, 200);
    map.triggers = {{100, 300, 200, 180, "Camera", "1"}};
    // A large shooter standing in the zone's corner fights the player.
    map.points.push_back({120, 470, 0, 0, "Enemy", "8"});
    test::start_fixture_level(map, 3);
    ASSERT_EQ(enemy_state->enemies.size(), 1u);
    test::hold(BIND_RIGHT);
    test::step_frames(60, 0.05f);
    EXPECT_EQ(enemy_state->engaged_enemy_count, 1);
    EXPECT_FLOAT_EQ(player->hit_box.left + PLAYER_WIDTH, 300);
    EXPECT_EQ(player->arena_outline->getScale(), sf::Vector2f(1, 1));
    EXPECT_EQ(player->arena_outline->getSize(), sf::Vector2f(200, 180));
    // The shooter dies: nobody fights any more, the lock opens and the outline goes.
    while (!enemy_state->enemies.empty()) {
        hit_enemy(100, enemy_state->enemies[0].sprite->getGlobalBounds(), HIT_HEAVY);
    }
    test::step_frames(10, 0.05f);
    test::release_all_input();
    EXPECT_GT(player->hit_box.left, 300);
    EXPECT_EQ(player->arena_outline->getScale(), sf::Vector2f(0, 0));
}

// At the longest frame a dash covers more than the hit box's width, so one
// frame could carry the player clean over the zone's edge; the lock holds
// him at every frame length.
TEST(ArenaLockScenario, ADashAtTheLongestFrameDoesNotCarryThePlayerOutOfAFoughtZone) {
    for (const float dt : {0.05f, 1 / 60.0f}) {
        test::FixtureMap map = test::flat_map(480, 200);
        map.triggers = {{100, 300, 200, 180, "Camera", "1"}};
        map.points.push_back({120, 470, 0, 0, "Enemy", "8"});
        test::start_fixture_level(map, 3);
        test::hold(BIND_RIGHT);
        test::step_frames(static_cast<int>(3 / dt), dt);
        ASSERT_FLOAT_EQ(player->hit_box.left + PLAYER_WIDTH, 300) << dt;
        test::hold(BIND_DASH);
        test::step_frames(static_cast<int>(0.3f / dt), dt);
        test::release_all_input();
        EXPECT_EQ(enemy_state->engaged_enemy_count, 1) << dt;
        EXPECT_FLOAT_EQ(player->hit_box.left + PLAYER_WIDTH, 300) << "frame " << dt;
    }
}

}  // namespace
}  // namespace fw
