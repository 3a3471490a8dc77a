// Grenades that fall, land and wait for their fuse, and explosions that hurt
// once and then play out their four frames.
#include <gtest/gtest.h>

#include "combat/boxes.hpp"
#include "combat/projectiles.hpp"
#include "fixture.hpp"
#include "game/player.hpp"

namespace fw {
namespace {

const sf::Vector2f FEET{400, 300};  // hit box 394..406 x 270..300

// The grenade falls from y 90 to 94 in two steps and rests there, its 6 px height reaching the box
// top at 100. Breaking the box must neither set it falling again nor disturb the fuse, which has
// run since the spawn.
TEST(Grenades, LandOnABoxAndHangThereWhenItBreaksThenExplodeOnTime) {
    test::start_arena(FEET);
    test::add_box({96, 100});
    spawn_grenade({100, 90}, 1, 3);  // 6 x 6, falling 2 px per 0.01 s frame
    Grenade& g = projectiles->grenades[0];
    for (int i = 0; i < 10; ++i) update_grenades(0.01f);
    EXPECT_NEAR(g.sprite->getPosition().y, 94, 1e-3) << "resting on the box top at y 100";
    EXPECT_EQ(g.velocity.y, 0);
    hit_boxes({96, 100, 16, 16});
    ASSERT_EQ(test::box_count(), 0);
    for (int i = 0; i < 100; ++i) update_grenades(0.01f);
    ASSERT_EQ(projectiles->grenades.count, 1);
    EXPECT_NEAR(g.sprite->getPosition().y, 94, 1e-3) << "a landed grenade never falls again";
    // 1.1 s have passed by now, so 200 more steps reach 3.1 s, enough for the 3 s fuse to run out.
    // Once the grenade is gone, g no longer refers to a live entry, so the checks below read the
    // explosion instead.
    for (int i = 0; i < 200 && projectiles->grenades.count > 0; ++i) update_grenades(0.01f);
    EXPECT_EQ(projectiles->grenades.count, 0);
    ASSERT_EQ(projectiles->explosions.count, 1);
    EXPECT_FLOAT_EQ(projectiles->explosions[0].sprite->getPosition().x, 100);
    EXPECT_NEAR(projectiles->explosions[0].sprite->getPosition().y, 94, 1e-3);
    EXPECT_FLOAT_EQ(projectiles->explosions[0].scale, 3);
}

TEST(Grenades, ExplodeAfterThreeSeconds) {
    test::start_arena(FEET);
    spawn_grenade({100, 90}, 2, 5);
    // The checks stand at 2.98 s and 3.02 s and skip 3.00 s, where the rounding of 150 added steps
    // would decide the result.
    for (int i = 0; i < 149; ++i) update_grenades(0.02f);
    EXPECT_EQ(projectiles->grenades.count, 1) << "2.98 s";
    update_grenades(0.02f);
    update_grenades(0.02f);
    EXPECT_EQ(projectiles->grenades.count, 0) << "3.02 s";
}

TEST(Grenades, DetonationMovesTheLastGrenadeIntoTheFreedSlot) {
    test::start_arena(FEET);
    for (int i = 0; i < 3; ++i) spawn_grenade({100.0f + 20 * i, 90}, 1, 1);
    // The grenades hang at x 100, 120 and 140. Slot 0 is refilled with the one from 140, so the
    // pool does not keep its order, and a loop going forwards has to look at the same index again
    // after a removal.
    detonate_grenade(0);
    ASSERT_EQ(projectiles->grenades.count, 2);
    EXPECT_FLOAT_EQ(projectiles->grenades[0].sprite->getPosition().x, 140);
    EXPECT_FLOAT_EQ(projectiles->grenades[1].sprite->getPosition().x, 120);
}

TEST(Explosions, HurtThePlayerOnlyInTheFrameTheyAppear) {
    struct Case {
        const char* what;
        int friendly;
        sf::Vector2f at;
        int health;
    };
    const Case cases[] = {
        {"hostile, on the player", 0, {400, 290}, 9},
        {"hostile, beside the player", 0, {430, 290}, 10},
        {"friendly, on the player", 1, {400, 290}, 10},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET);
        spawn_explosion(c.at, c.friendly, 1);  // 16 x 16 centred on at
        // No update runs between the spawn and this check, so the harm is done inside
        // spawn_explosion. On the player the blast covers x 392..408 and meets his hit box; at 430
        // it begins at 422, 16 px clear of it.
        EXPECT_EQ(player->health, c.health) << c.what;
        EXPECT_EQ(test::one_shots_of(SOUND_EXPLOSION), 1) << c.what;
    }
    // Walking into a running explosion does no harm.
    test::start_arena(FEET);
    spawn_explosion({430, 290}, false, 1);
    place_player(*player, {430, 300});
    // Five steps make 0.25 s, less than the 0.4 s an explosion lasts, so the blast over x 422..438
    // is still running around the player throughout.
    for (int i = 0; i < 5; ++i) update_projectiles({0, 0}, 0.05f);
    EXPECT_EQ(player->health, 10);
}

TEST(Explosions, ShowFourFramesOfATenthOfASecondThenGo) {
    struct Case {
        int frames;  // of 0.05 s
        int left;    // texture rectangle left, -1 once removed
    };
    test::start_arena(FEET);
    spawn_explosion({100, 100}, false, 3);
    EXPECT_EQ(projectiles->explosions[0].sprite->getTextureRect(), sf::IntRect(0, 0, 16, 16));
    EXPECT_EQ(projectiles->explosions[0].sprite->getGlobalBounds(), sf::FloatRect(76, 76, 48, 48));
    int done = 0;
    // The frame counts are totals since the spawn, which is why done carries over from case to
    // case. They sample at 0.05, 0.15, 0.25, 0.35 and 0.45 s, halfway through each picture, so
    // rounding at a change cannot matter.
    for (const Case c : {Case{1, 0}, Case{3, 16}, Case{5, 32}, Case{7, 48}, Case{9, -1}}) {
        for (; done < c.frames; ++done) animate_explosions(0.05f);
        if (c.left < 0) {
            EXPECT_EQ(projectiles->explosions.count, 0) << c.frames;
            continue;
        }
        ASSERT_EQ(projectiles->explosions.count, 1) << c.frames;
        EXPECT_EQ(projectiles->explosions[0].sprite->getTextureRect().left, c.left) << c.frames;
    }
}

TEST(Explosions, TheLastOneMovedIntoAFreedSlotIsStillAnimatedThatFrame) {
    test::start_arena(FEET);
    spawn_explosion({100, 100}, false, 1);
    for (int i = 0; i < 8; ++i) animate_explosions(0.05f);
    spawn_explosion({200, 100}, false, 1);
    animate_explosions(0.05f);  // 0.45 s: the first one ends, the second moves into slot 0
    ASSERT_EQ(projectiles->explosions.count, 1);
    EXPECT_FLOAT_EQ(projectiles->explosions[0].sprite->getPosition().x, 200);
    // A loop that went on to slot 1 after the removal would leave this at 0, and the moved
    // explosion would lose a step.
    EXPECT_FLOAT_EQ(projectiles->explosions[0].animation.elapsed, 0.05f);
}

TEST(ProjectilePools, AreEmptiedAtLevelStart) {
    test::start_arena(FEET);
    spawn_bullet({100, 100}, {200, 100}, {.from_player = true, .keep_side = true}, 1);
    spawn_bullet({100, 100}, {200, 100}, {}, 1);
    spawn_grenade({100, 100}, 1, 1);
    spawn_explosion({100, 100}, true, 1);
    reset_projectile_pools();
    const ProjectileState& s = *projectiles;
    EXPECT_EQ(s.player_bullets.count + s.hostile_bullets.count + s.mi_steel_shots.count +
                  s.grenades.count + s.explosions.count,
              0);
    EXPECT_NE(s.explosion_texture, nullptr);
    EXPECT_EQ(s.explosion_template.animation.frame_count, 4);
}

}  // namespace
}  // namespace fw
