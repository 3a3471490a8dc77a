// The player's controls: walking and its decay, the jump window, the dash,
// steam, damage and the map's deadly edges.
#include "game/player.hpp"

#include <gtest/gtest.h>

#include "core/engine.hpp"
#include "fixture.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr float DT = 1.0f / 60.0f;

// Owns its player and timers, so these tests need no program state. A frame runs the input step
// alone: nothing collides or lands, and grounded changes only through that step or the test
// itself.
struct Mover {
    Player p;
    PlayerTimers t;
    Mover() {
        t.dash_timer = 1;  // no dash running
        p.grounded = true;
    }
    void frame(const PlayerInput& in) { apply_player_input(p, t, in, DT); }
};

// Each released frame divides the speed by 1.8: 0.56, 0.31, 0.17. The next result would be 0.095,
// which is cut to zero, so the player comes to a full stop. Facing outlasts the motion.
TEST(PlayerInput, ReleasedDirectionsDecayToZeroOnTheFourthFrame) {
    Mover m;
    m.frame({.right = true});
    ASSERT_EQ(m.p.velocity_x, 1);
    const float expected[] = {1 / 1.8f, 1 / 1.8f / 1.8f, 1 / 1.8f / 1.8f / 1.8f, 0};
    for (float e : expected) {
        m.frame({});
        EXPECT_FLOAT_EQ(m.p.velocity_x, e);
    }
    EXPECT_EQ(m.p.facing, 1);
}

// Once the lock ends, held right does not drop the speed to walking pace at once: 3 / 1.8 is 1.67,
// still above 1. Another division would give 0.93, so the speed settles at 1 instead.
TEST(PlayerInput, HoldingRightAfterADashDecaysThenWalks) {
    Mover m;
    m.p.steam = 100;
    m.frame({.dash = true});
    ASSERT_EQ(m.p.velocity_x, 3);
    ASSERT_EQ(m.t.dash_timer, 0);
    // The dash owns the motion for 0.13 s: the speed stays 3 while right is held.
    while (m.t.dash_timer + DT < DASH_LOCK_TIME) {
        m.frame({.right = true});
        ASSERT_EQ(m.p.velocity_x, 3);
    }
    m.frame({.right = true});
    EXPECT_NEAR(m.p.velocity_x, 3 / 1.8f, 1e-5);
    m.frame({.right = true});
    EXPECT_EQ(m.p.velocity_x, 1);
}

TEST(PlayerInput, BothDirectionsStopAndLeftTurns) {
    Mover m;
    m.frame({.right = true});
    // Designated initializers must follow the order of the struct's fields, here right before
    // left. Opposite directions give 0 at once, without the decay seen after a release.
    m.frame({.right = true, .left = true});
    EXPECT_EQ(m.p.velocity_x, 0);
    m.frame({.left = true});
    EXPECT_EQ(m.p.velocity_x, -1);
    EXPECT_EQ(m.p.facing, 0);
}

// Upward speed is negative, and gravity already takes its share in the frame of the jump. Setting
// the airborne timer to its limit is what rejects the second press, which would otherwise start a
// new jump.
TEST(PlayerInput, JumpStartsWithGravityOfTheSameFrameAndClosesTheWindow) {
    Mover m;
    m.frame({.jump = true});
    EXPECT_FLOAT_EQ(m.p.velocity_y, JUMP_SPEED + GRAVITY * DT);
    EXPECT_FALSE(m.p.grounded);
    EXPECT_FLOAT_EQ(m.t.coyote_timer, COYOTE_TIME);
    // In the air the window is closed: a second jump changes nothing but gravity.
    const float before = m.p.velocity_y;
    m.frame({.jump = true});
    EXPECT_FLOAT_EQ(m.p.velocity_y, before + GRAVITY * DT);
}

// Down held with jump cancels the jump, and on the ground no gravity is added, so the speed stays
// 0. Down alone sets the drop speed exactly.
TEST(PlayerInput, JumpWithDownDoesNothingAndDownDrops) {
    Mover m;
    m.frame({.jump = true, .down = true});
    EXPECT_EQ(m.p.velocity_y, 0);
    m.frame({.down = true});
    EXPECT_EQ(m.p.velocity_y, DROP_SPEED);
}

TEST(PlayerInput, FallSpeedIsCapped) {
    Mover m;
    m.p.grounded = false;
    // A full second in the air is well past the jump window, so the player simply falls.
    m.t.coyote_timer = 1;
    for (int i = 0; i < 60; ++i) m.frame({});
    EXPECT_FLOAT_EQ(m.p.velocity_y, MAX_FALL_SPEED);
}

// The cost is 5 and the comparison is strict: exactly 5 neither dashes nor pays, while 5.01 dashes
// and leaves 0.01.
TEST(PlayerInput, DashNeedsMoreSteamThanItsCost) {
    struct Case {
        float steam;
        bool dashes;
    };
    for (const Case c : {Case{5, false}, Case{5.01f, true}, Case{100, true}}) {
        Mover m;
        m.p.steam = c.steam;
        m.frame({.dash = true});
        EXPECT_EQ(m.p.velocity_x != 0, c.dashes) << c.steam;
        EXPECT_FLOAT_EQ(m.p.steam, c.dashes ? c.steam - 5 : c.steam);
    }
}

// Gravity is added before the damping divides the sum. The result then holds for six more frames,
// 0.1 s, which is inside the 0.13 s lock, so jump and left are ignored.
TEST(PlayerInput, AirDashKeepsItsDampedVerticalSpeed) {
    Mover m;
    m.p.grounded = false;
    m.t.coyote_timer = 1;
    m.p.velocity_y = 0.6f;
    m.frame({.dash = true});
    const float held = m.p.velocity_y;
    EXPECT_FLOAT_EQ(held, (0.6f + GRAVITY * DT) / DASH_VERTICAL_DAMPING);
    for (int i = 0; i < 6; ++i) {
        m.frame({.jump = true, .left = true});
        EXPECT_EQ(m.p.velocity_y, held);
        EXPECT_EQ(m.p.velocity_x, 3);
    }
}

TEST(PlayerSteam, RegeneratesAfterTheDelayAndIsNeverNegative) {
    struct Case {
        float steam, regen_timer, expect_steam, expect_timer;
    };
    // The maximum is checked before steam is added: 99.5 is below 100 and gains a full 1, while
    // 100.5 is cut to 100 and gains nothing. Negative steam is cleared even during the delay.
    const Case cases[] = {
        {50, 0.2f, 50, 0.2f + 0.1f},  // still in the delay
        {50, 0.5f, 51, 0.5f},         // 10 per second
        {99.5f, 0.5f, 100.5f, 0.5f},  // may pass the maximum by less than a frame
        {100.5f, 0.5f, 100, 0.5f},    // and is cut back in the next one
        {-15, 0.1f, 0, 0.2f},         // the axe may overdraw; the steam step clears it
    };
    for (const Case& c : cases) {
        Player p;
        PlayerTimers t;
        p.steam = c.steam;
        t.regen_timer = c.regen_timer;
        regenerate_steam(p, t, 0.1f);
        EXPECT_NEAR(p.steam, c.expect_steam, 1e-4) << c.steam << " " << c.regen_timer;
        EXPECT_NEAR(t.regen_timer, c.expect_timer, 1e-6);
    }
}

TEST(PlayerDamage, InvulnerableDuringADashAndForTwoSecondsAfterAHit) {
    struct Case {
        float dash_timer, hit_cooldown;
        int health_after;
    };
    // Both limits are inclusive: 0.5 s since the dash together with 2 s since the last hit lets
    // damage through, and 0.49 or 1.99 blocks it.
    const Case cases[] = {{0.6f, 2, 9}, {0.49f, 2, 10}, {0.6f, 1.99f, 10}, {0.5f, 2, 9}};
    for (const Case& c : cases) {
        test::reset_program_state();
        player->health = 10;
        player_timers.dash_timer = c.dash_timer;
        player_timers.hit_cooldown = c.hit_cooldown;
        damage_player();
        EXPECT_EQ(player->health, c.health_after) << c.dash_timer << " " << c.hit_cooldown;
    }
    // The last case's hit set the cooldown to 0, so it has to be raised again before the first of
    // these two hits can count.
    player_timers.hit_cooldown = 2;
    player_timers.dash_timer = 1;
    player->health = 10;
    damage_player();
    damage_player();  // a second hit at once is absorbed
    EXPECT_EQ(player->health, 9);
    EXPECT_EQ(player_timers.hit_cooldown, 0);
}

// Contact is enough. On the right 148 + 12 = 160 kills and 147.5 does not; at the bottom 130 + 30
// = 160 kills and 129 does not. The map size is passed in tiles.
TEST(PlayerDeath, TouchingAnEdgeOfTheMapKills) {
    struct Case {
        float left, top;
        bool dies;
    };
    // A 10 x 10-tile map is 160 x 160 px; the hit box is 12 x 30.
    const Case cases[] = {{50, 50, false},     {0, 50, true}, {0.5f, 50, false}, {148, 50, true},
                          {147.5f, 50, false}, {50, 0, true}, {50, 130, true},   {50, 129, false}};
    for (const Case& c : cases) {
        Player p;
        p.hit_box = {c.left, c.top, PLAYER_WIDTH, PLAYER_HEIGHT};
        kill_outside_map(p, 10, 10);
        EXPECT_EQ(p.health <= 0, c.dies) << c.left << " " << c.top;
    }
}

// Through the real frame: after walking off a ledge, a jump works only while
// the airborne grace time is below 0.1 s.
TEST(PlayerScenario, LedgeLeavesTheJumpWindowOpenForLessThanATenthOfASecond) {
    auto jump_after = [](int frames_off_the_ledge) {
        test::FixtureMap map;
        // The upper floor ends at x 320, and the lower one, 160 px down, leaves room to fall
        // during the frames counted.
        map.colliders = {{0, 400, 320, 208, "", ""}, {0, 560, 1024, 48, "", ""}};
        map.points = {{300, 400, 0, 0, "SpawnPlayer", ""}};
        test::start_fixture_level(map, 3, DT);
        test::hold(BIND_RIGHT);
        // Runs until the whole hit box is past the edge; the frame limit ends the loop if the
        // player gets stuck.
        for (int i = 0; i < 120 && player->hit_box.left < 320; ++i) update_scene(DT);
        test::hold(BIND_RIGHT, false);
        for (int i = 0; i < frames_off_the_ledge; ++i) update_scene(DT);
        // Read before the jump frame, because a jump overwrites this timer.
        const float coyote = player_timers.coyote_timer;
        test::hold(BIND_JUMP);
        update_scene(DT);
        test::release_all_input();
        return std::pair{coyote, player->velocity_y};
    };
    struct Case {
        int frames;
        bool jumps;
    };
    for (const Case c :
         {Case{0, true}, Case{2, true}, Case{3, true}, Case{7, false}, Case{10, false}}) {
        const auto [coyote, vy] = jump_after(c.frames);
        EXPECT_EQ(vy < 0, c.jumps) << c.frames << " frames, grace " << coyote;
        if (c.jumps) {
            // The jump replaces the falling speed rather than adding to it, so a late jump starts
            // as fast as one from the ground.
            EXPECT_FLOAT_EQ(vy, JUMP_SPEED + GRAVITY * DT);
        }
    }
}

TEST(PlayerScenario, FallingOutOfTheMapLosesTheLevelOnTheNextFrameOfPlay) {
    test::FixtureMap map = test::flat_map(480, 200);
    // Cuts the floor off at x 300, so walking right from 200 leads over the edge with nothing
    // below.
    map.colliders = {{0, 480, 300, 128, "", ""}};
    test::start_fixture_level(map, 3, 0.05f);
    test::hold(BIND_RIGHT);
    for (int i = 0; i < 200 && engine().current_scene == SCENE_GAME; ++i) update_scene(0.05f);
    EXPECT_EQ(engine().current_scene, SCENE_SCORE);
}

}  // namespace
}  // namespace fw
