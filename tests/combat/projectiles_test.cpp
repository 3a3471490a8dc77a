// Bullets, mi-steel shots, grenades and explosions: spawning, the pools'
// capacities and order, the fixed hit order, and what each one harms.
#include "combat/projectiles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "fixture.hpp"
#include "game/player.hpp"
#include "level/elevators.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr float DT = 0.02f;
const sf::Vector2f FEET{400, 300};  // the player stands here unless a test moves him

// Compares handles without following them, so it can be asked about a sprite that has already been
// removed.
bool listed(RenderHandle handle) {
    for (const RenderNode& n : render_list.nodes) {
        if (n.handle() == handle) return true;
    }
    return false;
}

float length(sf::Vector2f v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A bullet whose muzzle is exactly at `at`, flying right.
void player_bullet_at(sf::Vector2f at) {
    // The shape leaves drop, forward and side at 0, so the muzzle is not shifted; the target 100
    // px to the right just gives the direction.
    spawn_bullet(at, {at.x + 100, at.y}, {.from_player = true, .keep_side = true}, 1);
}

// The default shape makes a slow hostile bullet, 150 px a second, which starts exactly at `at`.
void hostile_bullet_at(sf::Vector2f at, sf::Vector2f towards) {
    spawn_bullet(at, towards, {}, 1);
}

TEST(SpawnBullet, PutsTheMuzzleBesideTheAimLineAndSetsThePoolsSpeed) {
    // The drop lifts the base point from y 221.5 to 200. From there the muzzle goes 10 px along
    // the aim line and 7 px across it, which gives (110, 207) when aiming right.
    constexpr BulletShape RAILGUN_RIGHT{
        .drop = 21.5f, .forward = 10, .side = 7, .from_player = true, .keep_side = true};
    // Without keep_side the side becomes -7. Aiming left also turns the across direction over, so
    // the two cancel and the muzzle is again below the line, at (90, 207). Aiming right with this
    // shape puts it above, at y 193.
    constexpr BulletShape RAILGUN_LEFT{
        .drop = 21.5f, .forward = 10, .side = 7, .from_player = true};
    struct Case {
        const char* what;
        BulletShape shape;
        sf::Vector2f target;
        sf::Vector2f muzzle;
        // spawn_bullet returns the shape with the side it really used, so a caller can see whether
        // the sign was changed.
        float side_after;
        float speed;
    };
    const sf::Vector2f origin{100, 221.5f};  // base point (100, 200) with the railgun's drop
    const Case cases[] = {
        {"railgun aiming right", RAILGUN_RIGHT, {400, 200}, {110, 207}, 7, 300},
        {"railgun aiming left", RAILGUN_LEFT, {-200, 200}, {90, 207}, -7, 300},
        {"side negated unless kept", RAILGUN_LEFT, {400, 200}, {110, 193}, -7, 300},
        {"slow hostile", {}, {100, 400}, {100, 221.5f}, 0, 150},
        {"fast hostile", {.fast = true}, {100, 400}, {100, 221.5f}, 0, 300},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET);
        const BulletShape fired = spawn_bullet(origin, c.target, c.shape, 1);
        const bool mine = c.shape.from_player;
        ASSERT_EQ(mine ? projectiles->player_bullets.count : projectiles->hostile_bullets.count, 1)
            << c.what;
        const Bullet& b = mine ? projectiles->player_bullets[0] : projectiles->hostile_bullets[0];
        EXPECT_NEAR(b.sprite->getPosition().x, c.muzzle.x, 1e-4) << c.what;
        EXPECT_NEAR(b.sprite->getPosition().y, c.muzzle.y, 1e-4) << c.what;
        EXPECT_FLOAT_EQ(fired.side, c.side_after) << c.what;
        EXPECT_NEAR(length(b.velocity), c.speed, 1e-3) << c.what;
        // The bullet flies from the muzzle straight at the target.
        const sf::Vector2f to_target = c.target - b.sprite->getPosition();
        // The cross product is near 0 when the velocity is parallel to the line from muzzle to
        // target. In the first case that line is (290, -7), so the bullet rises slightly towards
        // the target instead of flying level with the aim line.
        EXPECT_NEAR(b.velocity.x * to_target.y - b.velocity.y * to_target.x, 0, 1e-2) << c.what;
        EXPECT_FLOAT_EQ(b.lifetime, 2.5f) << c.what;
    }
}

// Nothing is updated between the shots, so no slot is freed. The sixth player bullet, at y 150, is
// refused; the fifth slot still showing 140 proves that an older bullet was not replaced.
TEST(BulletPools, DropShotsBeyondTheirCapacity) {
    test::start_arena(FEET);
    for (int i = 0; i < 6; ++i) player_bullet_at({100, 100 + 10.0f * i});
    for (int i = 0; i < 21; ++i) hostile_bullet_at({100, 100}, {100, 0});
    EXPECT_EQ(projectiles->player_bullets.count, 5);
    EXPECT_EQ(projectiles->hostile_bullets.count, 20);
    // The dropped shot made no sprite: only the five kept bullets are drawn.
    EXPECT_FLOAT_EQ(projectiles->player_bullets[4].sprite->getPosition().y, 140);
}

TEST(BulletPools, RemovalKeepsTheOthersInSpawnOrder) {
    test::start_arena(FEET);
    for (int i = 0; i < 4; ++i) player_bullet_at({100, 100 + 10.0f * i});
    auto& pool = projectiles->player_bullets;
    SpriteHandle gone = pool[1].sprite;
    // Half a step of life left: the update takes off 0.02 s and the bullet runs out during it.
    pool[1].lifetime = DT / 2;
    update_player_bullets(DT);
    ASSERT_EQ(pool.count, 3);
    EXPECT_FALSE(listed(gone));
    // Gravity is added to the velocity before the move, so a single step already falls 5.81 * 0.02
    // * 0.02 = 0.0023 px. Moving first would leave y at exactly 100.
    EXPECT_FLOAT_EQ(pool[0].sprite->getPosition().y, 100 + 5.81f * DT * DT);
    // The later bullets shift down by one slot. Filling the gap with the last bullet would put 130
    // here.
    EXPECT_FLOAT_EQ(pool[1].sprite->getPosition().y, 120 + 5.81f * DT * DT);
    EXPECT_FLOAT_EQ(pool[2].sprite->getPosition().y, 130 + 5.81f * DT * DT);
    // The slot freed at the end is cleared, so it keeps no handle to a bullet that now lives in
    // slot 2.
    EXPECT_EQ(pool[3].sprite, nullptr);
}

TEST(BulletPools, ABulletFiredInsideAWallIsRemovedOnItsFirstUpdate) {
    test::start_arena(FEET);
    test::add_wall({80, 80, 64, 64});
    player_bullet_at({100, 100});
    // Copied before the update, since the slot no longer holds this bullet afterwards.
    SpriteHandle sprite = projectiles->player_bullets[0].sprite;
    update_projectiles({0, 0}, DT);
    EXPECT_EQ(projectiles->player_bullets.count, 0);
    EXPECT_FALSE(listed(sprite));
}

TEST(Geometry, PushesThatCancelOutExactlyAreNoContact) {
    test::start_arena(FEET);
    // The left wall pushes the 10-wide rectangle 2 px right, into the right
    // wall by exactly 2 px, which pushes it back: the sums are 0.
    test::add_wall({0, 0, 12, 100});
    test::add_wall({20, 0, 20, 100});
    EXPECT_FALSE(touches_colliders({10, 40, 10, 4}));
    // One pixel further left, the left wall pushes 3 px right and the right wall 2 px back. The
    // remaining 1 px counts as contact.
    EXPECT_TRUE(touches_colliders({9, 40, 10, 4}));
}

TEST(PlayerBullets, StopAtTheFirstThingInTheirHitOrder) {
    test::start_arena(FEET);
    test::add_box({100, 100});
    spawn_grenade({104, 104}, 1, 3);
    const int score = settings.score;
    // This point lies inside the 16 px box and also on the grenade, so the hit order alone decides
    // which of them takes the bullet.
    player_bullet_at({106, 106});
    update_player_bullets(DT);
    EXPECT_EQ(test::box_count(), 0);
    EXPECT_EQ(settings.score, score + 10);
    EXPECT_EQ(projectiles->grenades.count, 1) << "the box stopped the bullet first";
    EXPECT_EQ(projectiles->explosions.count, 0);
    EXPECT_EQ(projectiles->player_bullets.count, 0);
}

TEST(PlayerBullets, DetonateAGrenadeWhoseExplosionHurtsThePlayer) {
    test::start_arena({120, 200});  // hit box 114..126 x 170..200
    spawn_grenade({110, 180}, 1, 3);
    player_bullet_at({112, 182});
    // The full projectile step is needed here: within one call the bullet sets off the grenade,
    // the explosion appears and the player loses a point, from 10 to 9. The explosion is not
    // friendly even though his own bullet caused it.
    update_projectiles({0, 0}, DT);
    EXPECT_EQ(projectiles->grenades.count, 0);
    EXPECT_EQ(projectiles->player_bullets.count, 0);
    ASSERT_EQ(projectiles->explosions.count, 1);
    EXPECT_FALSE(projectiles->explosions[0].friendly);
    EXPECT_EQ(player->health, 9);
    EXPECT_EQ(test::one_shots_of(SOUND_EXPLOSION), 1);
}

TEST(PlayerBullets, PressAnElevatorsCallButton) {
    test::start_arena(FEET);
    const int i = test::add_elevator({200, 200});  // up button at (200, 176)
    // The bullet is used up by the button, 4 px right of and 8 px below its position. The
    // elevators are not updated here, so target_stop shows the press itself.
    player_bullet_at({204, 184});
    update_player_bullets(DT);
    EXPECT_EQ(elevator_set->elevators[i].target_stop, 1);
    EXPECT_EQ(projectiles->player_bullets.count, 0);
}

TEST(PlayerBullets, FlyOnUnderGravityWhenNothingIsHit) {
    test::start_arena(FEET);
    player_bullet_at({100, 100});
    for (int i = 0; i < 10; ++i) update_player_bullets(DT);
    const Bullet& b = projectiles->player_bullets[0];
    EXPECT_NEAR(b.velocity.y, 10 * 5.81f * DT, 1e-4);
    // Ten steps at 300 px a second cover 60 px, from x 100 to about 160; the bound leaves room for
    // rounding.
    EXPECT_GT(b.sprite->getPosition().x, 159.9f);
    // The sprite turns with its path. Here atan2(1.162, 300) is about 0.22 degrees, and 57.295776
    // converts radians to degrees.
    EXPECT_NEAR(b.sprite->getRotation(), std::atan2(b.velocity.y, b.velocity.x) * 57.295776f, 1e-3);
    EXPECT_NEAR(b.lifetime, 2.5f - 10 * DT, 1e-5);
}

TEST(HostileBullets, StopAtPlatformsFromAboveWallsBoxesAndThePlayer) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        sf::Vector2f at;
        bool removed;
        int health;
        int boxes;
    };
    // The same 64 x 8 rectangle serves as platform and as wall. Its quarter line is at y 102, so a
    // bullet starting at 105 passes through the platform while the wall stops it. Health starts at
    // 10, and a box that is hit breaks.
    const Case cases[] = {
        {"onto a platform from above",
         [] {
             test::add_platform({80, 100, 64, 8});
         },
         {100, 99},
         true,
         10,
         0},
        {"inside a platform, below its quarter line",
         [] {
             test::add_platform({80, 100, 64, 8});
         },
         {100, 105},
         false,
         10,
         0},
        {"into a wall",
         [] {
             test::add_wall({80, 100, 64, 8});
         },
         {100, 105},
         true,
         10,
         0},
        {"into a box",
         [] {
             test::add_box({96, 96});
         },
         {100, 100},
         true,
         10,
         0},
        {"into the player", [] {}, FEET - sf::Vector2f(0, 10), true, 9, 0},
        {"through open air",
         [] {
             test::add_box({200, 96});
         },
         {100, 100},
         false,
         10,
         1},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET);
        // Must come after start_arena, which clears the level of the previous case.
        c.arrange();
        // Aimed 50 px straight down, so a bullet travels about 3 px in the step.
        hostile_bullet_at(c.at, c.at + sf::Vector2f(0, 50));
        update_hostile_bullets(DT);
        EXPECT_EQ(projectiles->hostile_bullets.count, c.removed ? 0 : 1) << c.what;
        EXPECT_EQ(player->health, c.health) << c.what;
        EXPECT_EQ(test::box_count(), c.boxes) << c.what;
    }
}

}  // namespace
}  // namespace fw
