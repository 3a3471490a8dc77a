// Mi-steel shots: flying, stuck in a wall, spent on a target, and the ways
// each comes back to the player.
#include <gtest/gtest.h>

#include "combat/projectiles.hpp"
#include "core/render_list.hpp"
#include "fixture.hpp"
#include "game/player.hpp"
#include "level/level.hpp"

namespace fw {
namespace {

// One step of this length carries the ages 1.99 and 19.99 in the table below past the 2 s and 20 s
// limits, to 2.01 and 20.01.
constexpr float DT = 0.02f;
const sf::Vector2f FEET{400, 300};  // hit box 394..406 x 270..300

// Puts a shot straight into the pool, so a test can choose its age and stuck flag instead of
// launching it and waiting. The origin matches the launcher's, which makes the sprite's position
// the tip. The reference points into the pool's last slot, so it must not be used once the shot
// has been removed.
MiSteelShot& add_shot(sf::Vector2f tip, sf::Vector2f velocity, float age, bool stuck) {
    ProjectileState& s = *projectiles;
    SpriteHandle sprite = make_sprite(s.mi_steel_texture, tip, 1, MI_STEEL_DEPTH);
    sprite->setOrigin(12, 2);
    s.mi_steel_shots.append({sprite, velocity, stuck, false, age});
    return s.mi_steel_shots[s.mi_steel_shots.count - 1];
}

TEST(MiSteelShots, StickReturnOrWaitByAgeWallsAndThePlayer) {
    struct Case {
        const char* what;
        sf::Vector2f tip;
        float age;
        int stuck;
        bool returned;
        // Checked, like moved, just for a shot that stays in the pool; the values in the returned
        // rows are not read.
        int stuck_after;
        bool moved;
    };
    // The wall covers x 100..164, y 100..164.
    const Case cases[] = {
        {"wall and the 2 s limit in one frame: returned", {110, 110}, 1.99f, 0, true, 0, false},
        {"wall before the limit: sticks, still moves this frame", {110, 110}, 1, 0, false, 1, true},
        {"nothing hit for 2 s: returned", {300, 110}, 1.99f, 0, true, 0, false},
        {"flying freely", {300, 110}, 1, 0, false, 0, true},
        {"stuck and touched by the player", {400, 290}, 5, 1, true, 1, false},
        {"stuck for 20 s: returned", {110, 110}, 19.99f, 1, true, 1, false},
        {"stuck and waiting", {110, 110}, 5, 1, false, 1, false},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET);
        test::add_wall({100, 100, 64, 64});
        add_shot(c.tip, {360, 0}, c.age, c.stuck);
        update_mi_steel_shots(DT);
        auto& pool = projectiles->mi_steel_shots;
        EXPECT_EQ(pool.count, c.returned ? 0 : 1) << c.what;
        EXPECT_EQ(test::one_shots_of(SOUND_RELOAD), c.returned ? 1 : 0) << c.what;
        // A returned shot has left the pool, so slot 0 holds nothing to examine.
        if (c.returned) continue;
        EXPECT_EQ(pool[0].stuck, c.stuck_after) << c.what;
        EXPECT_EQ(pool[0].sprite->getPosition() != c.tip, c.moved) << c.what;
    }
}

TEST(MiSteelShots, AStuckShotStaysPutUntilPickedUp) {
    test::start_arena(FEET);
    test::add_wall({100, 100, 64, 64});
    MiSteelShot& s = add_shot({110, 110}, {360, 0}, 0, false);
    update_mi_steel_shots(DT);
    ASSERT_TRUE(s.stuck);
    // Taken after the first update because a shot still moves in the frame it sticks. The 200
    // steps that follow add 4 s, which passes the 2 s limit of free flight but not the 20 s limit
    // of a stuck shot.
    const sf::Vector2f where = s.sprite->getPosition();
    for (int i = 0; i < 200; ++i) update_mi_steel_shots(DT);
    EXPECT_EQ(projectiles->mi_steel_shots.count, 1);
    EXPECT_EQ(s.sprite->getPosition(), where);
}

TEST(MiSteelShots, AHitBouncesTheShotBackAndReturnsItNextFrame) {
    struct Case {
        const char* what;
        float velocity_x;
        float bounce_x;
    };
    for (const Case c : {Case{"flying right", 360, -20}, Case{"flying left", -360, 20}}) {
        test::start_arena(FEET);
        spawn_grenade({198, 98}, 1, 1);
        MiSteelShot& s = add_shot({200, 100}, {c.velocity_x, 0}, 0.5f, false);
        update_mi_steel_shots(DT);
        EXPECT_EQ(projectiles->grenades.count, 0) << c.what;
        ASSERT_EQ(projectiles->mi_steel_shots.count, 1) << c.what;
        EXPECT_TRUE(s.spent) << c.what;
        EXPECT_FLOAT_EQ(s.velocity.x, c.bounce_x) << c.what;
        // The bounce sets 280 and the same update then adds one step of gravity, 5.81 * 0.02 =
        // 0.1162.
        EXPECT_FLOAT_EQ(s.velocity.y, 280 + 5.81f * DT) << c.what;
        update_mi_steel_shots(DT);
        EXPECT_EQ(projectiles->mi_steel_shots.count, 0) << c.what;
        EXPECT_EQ(test::one_shots_of(SOUND_RELOAD), 1) << c.what;
    }
}

TEST(MiSteelShots, AVerticalShotIsNotSpentByAHitAndStrikesAgain) {
    test::start_arena(FEET);
    spawn_grenade({198, 98}, 1, 1);  // both under the tip
    spawn_grenade({197, 97}, 1, 1);
    // With no horizontal speed the hit leaves the shot unspent, so it stays in play. One update
    // takes one grenade although both are under the tip; the other falls to the next update.
    MiSteelShot& s = add_shot({200, 100}, {0, 0}, 0.5f, false);
    update_mi_steel_shots(DT);
    EXPECT_FALSE(s.spent);
    EXPECT_EQ(projectiles->grenades.count, 1);
    update_mi_steel_shots(DT);
    EXPECT_EQ(projectiles->grenades.count, 0);
}

TEST(MiSteelShots, ABrokenBoxSlowsTheShotWhichDoesNotMoveThatFrame) {
    test::start_arena(FEET);
    test::add_box({200, 100});
    MiSteelShot& s = add_shot({205, 105}, {-360, -30}, 0.5f, false);
    update_mi_steel_shots(DT);
    EXPECT_EQ(test::box_count(), 0);
    EXPECT_FALSE(s.spent) << "a box is not a target";
    // The box cuts the horizontal speed to 20 but keeps its direction, where a target reverses it.
    // Exactly 180 also shows that no gravity was added in this frame.
    EXPECT_EQ(s.velocity, sf::Vector2f(-20, 180));
    EXPECT_EQ(s.sprite->getPosition(), sf::Vector2f(205, 105));
}

}  // namespace
}  // namespace fw
