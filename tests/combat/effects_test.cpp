// The player's kamikaze drones and cold breath, the tank's ballistic missiles
// and the hover boss's bomb, driven directly on the bare arena.
#include "combat/effects.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bosses/boss.hpp"
#include "combat/boxes.hpp"
#include "combat/projectiles.hpp"
#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "enemies/behaviour.hpp"
#include "enemies/roster.hpp"
#include "fixture.hpp"
#include "game/player.hpp"
#include "game/weapons.hpp"

namespace fw {
namespace {

const sf::Vector2f FEET{400, 300};  // hit box 394..406 x 270..300
// An aim point no drone reaches in these tests: at 180 px/s for 3 s it covers 540 px, and the
// launches near FEET start about 1600 px away.
const sf::Vector2f FAR_RIGHT{2000, 200};

float distance(sf::Vector2f a, sf::Vector2f b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Both halves matter: the scale of zero is what keeps a resting sprite from being drawn in the
// map's corner. Exact comparison works because parking assigns these values and does not compute
// them.
bool hidden_at_rest(const sf::Sprite& s) {
    return s.getPosition() == sf::Vector2f(0, 0) && s.getScale() == sf::Vector2f(0, 0);
}

// A drone already in the air at `at`, flying along heading.
KamikazeDrone& fly_drone(int i, sf::Vector2f at, float heading) {
    // Sets the state by hand so that a test can choose any place and heading, where a launch would
    // start behind the player and point up. The scale must be restored, since a parked sprite has
    // scale 0 and so no extent to collide with. The buzz is not started.
    KamikazeDrone& d = effects->drones[i];
    d.active = true;
    d.age = 0;
    d.heading = heading;
    d.sprite->setScale(1, 1);
    d.sprite->setPosition(at);
    d.sprite->setRotation(heading);
    return d;
}

// The counterpart of fly_drone for the breath: it skips the muzzle and aim of a real launch and
// takes the velocity as given. The rotation is left alone, since the update turns the sprite along
// its flight.
ColdBreath& fly_cold_breath(sf::Vector2f at, sf::Vector2f velocity) {
    ColdBreath& b = effects->cold_breath;
    b.active = true;
    b.age = 0;
    b.velocity = velocity;
    b.sprite->setScale(1, 1);
    b.sprite->setPosition(at);
    return b;
}

// Finds the entry by the address of the sound it stands for and gives null when there is none. The
// result points into the registry itself, so use it before entries are added or removed.
const SoundEntry* registry_entry(const void* handle) {
    for (const SoundEntry& e : sound_registry.entries) {
        if (e.address() == handle) return &e;
    }
    return nullptr;
}

TEST(EffectsSetUp, EveryEffectRestsHiddenAtTheParkingPlace) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
    const EffectState& e = *effects;
    for (const KamikazeDrone& d : e.drones) {
        ASSERT_NE(d.sprite, nullptr);
        EXPECT_TRUE(hidden_at_rest(*d.sprite));
        // The origins are the middles of the pictures, here 12 x 8, so a sprite's position is its
        // centre in all the distances below. The bomb is the exception: its position is the point
        // it stands on.
        EXPECT_EQ(d.sprite->getOrigin(), sf::Vector2f(6, 4));
        EXPECT_FALSE(d.active);
        ASSERT_NE(d.sound, nullptr) << "each drone streams its own buzz";
        const SoundEntry* entry = registry_entry(d.sound);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind(), SOUND_MUSIC);
        EXPECT_FLOAT_EQ(entry->base_volume, 0.25f);
        EXPECT_EQ(d.sound->getStatus(), sf::SoundSource::Stopped);
        EXPECT_FALSE(d.sound->getLoop());
    }
    // With a shared stream, parking one drone would silence the others still in the air.
    EXPECT_NE(e.drones[0].sound, e.drones[1].sound);
    EXPECT_TRUE(hidden_at_rest(*e.cold_breath.sprite));
    EXPECT_EQ(e.cold_breath.sprite->getOrigin(), sf::Vector2f(5, 3));
    for (int i = 0; i < MISSILE_COUNT; ++i) {
        EXPECT_EQ(e.missiles[i].state, MISSILE_IDLE);
        EXPECT_TRUE(hidden_at_rest(*e.missiles[i].sprite));
        EXPECT_EQ(e.missiles[i].sprite->getOrigin(), sf::Vector2f(3, 8));
        EXPECT_TRUE(hidden_at_rest(*e.danger_markers[i]));
        EXPECT_EQ(e.danger_markers[i]->getOrigin(), sf::Vector2f(12, 12));
    }
    EXPECT_TRUE(hidden_at_rest(*e.unlocating_bomb.sprite));
    EXPECT_EQ(e.unlocating_bomb.sprite->getOrigin(), sf::Vector2f(8, 16)) << "bottom centre";
    EXPECT_FLOAT_EQ(e.unlocating_bomb.fuse, 1);
    EXPECT_TRUE(bomb_parked());
}

TEST(DroneLaunch, StartsBehindThePlayerPointingUpWithItsBuzz) {
    struct Case {
        int aim_facing;
        float x;
    };
    // The drone starts 12 px behind the feet and 23.5 px above them: facing 1 gives 400 - 12 =
    // 388, facing 0 gives 412, and both give y 300 - 23.5 = 276.5. The y axis points down, so a
    // heading of -90 is straight up.
    for (const Case c : {Case{1, 388}, Case{0, 412}}) {
        test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
        launch_kamikaze_drone(FEET, c.aim_facing);
        const KamikazeDrone& d = effects->drones[0];
        EXPECT_TRUE(d.active) << c.aim_facing;
        EXPECT_FLOAT_EQ(d.heading, -90);
        EXPECT_EQ(d.sprite->getPosition(), sf::Vector2f(c.x, 276.5f)) << c.aim_facing;
        EXPECT_EQ(d.sprite->getScale(), sf::Vector2f(1, 1));
        EXPECT_EQ(d.sound->getStatus(), sf::SoundSource::Playing);
        EXPECT_FALSE(effects->drones[1].active) << "one drone per launch";
    }
}

TEST(DroneLaunch, AFourthLaunchWhileThreeFlyDoesNothing) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
    for (int i = 0; i < 3; ++i) launch_kamikaze_drone({100.0f * i, 300}, 1);
    launch_kamikaze_drone({900, 300}, 1);
    // The three drones must still stand at x -12, 88 and 188. Had the fourth launch taken over one
    // of them, that one would be at 888.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(effects->drones[i].active);
        EXPECT_FLOAT_EQ(effects->drones[i].sprite->getPosition().x, 100.0f * i - 12);
    }
}

TEST(DroneLaunch, ADroneWithoutItsSoundFliesSilently) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
    effects->drones[0].sound = nullptr;  // as when the music could not be opened
    launch_kamikaze_drone(FEET, 1);
    // Four seconds take the drone past its 3 s life, so the launch, the flight and the parking,
    // which would stop the buzz, all run with a null sound.
    for (int i = 0; i < 40; ++i) update_drones(FAR_RIGHT, 0.1f);
    EXPECT_FALSE(effects->drones[0].active);
    EXPECT_TRUE(hidden_at_rest(*effects->drones[0].sprite));
}

TEST(DroneFlight, IsParkedSilentlyOnceItsAgePassesThreeSeconds) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
    launch_kamikaze_drone(FEET, 1);
    KamikazeDrone& d = effects->drones[0];
    // Steps of 0.5 s add up without rounding, so the age is exactly 3 here. That pins the limit as
    // one to be passed and not just reached: the seventh step parks the drone.
    for (int i = 0; i < 6; ++i) update_drones(FAR_RIGHT, 0.5f);
    ASSERT_TRUE(d.active) << "exactly 3 s old";
    EXPECT_EQ(d.sound->getStatus(), sf::SoundSource::Playing);
    update_drones(FAR_RIGHT, 0.5f);
    EXPECT_FALSE(d.active);
    EXPECT_TRUE(hidden_at_rest(*d.sprite));
    EXPECT_EQ(d.sound->getStatus(), sf::SoundSource::Stopped);
    EXPECT_EQ(projectiles->explosions.count, 0) << "no explosion when it times out";
    // The next launch takes the same drone and its buzz starts again.
    launch_kamikaze_drone(FEET, 1);
    EXPECT_TRUE(d.active);
    EXPECT_EQ(d.sound->getStatus(), sf::SoundSource::Playing);
}

// The turn per step is limited to 300 times dt, so 0.1 s allows 30 degrees and a target 20 degrees
// away is reached at once. From 170 to -170 the plain difference is -340; taken the short way it
// is +20, and 0.01 s turns the drone by 3 to 173.
TEST(DroneFlight, TurnsAtMostThreeHundredDegreesASecondTheShortWayRound) {
    struct Case {
        const char* what;
        float heading;
        float desired;
        float dt;
        float expected;
    };
    const Case cases[] = {
        {"a quarter turn, limited", 0, 90, 0.1f, 30},
        {"a small turn, reached", 0, 20, 0.1f, 20},
        {"left, limited", 0, -120, 0.2f, -60},
        {"across +180", 170, -170, 0.01f, 173},
        {"across -180", -170, 170, 0.01f, -173},
        {"launched upwards, aim to the right", -90, 0, 0.05f, -75},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
        const sf::Vector2f at{1000, 1000};
        KamikazeDrone& d = fly_drone(0, at, c.heading);
        const float a = c.desired * 3.14159f / 180;
        // The aim lies 500 px from the drone in the desired direction, so the angle from the drone
        // to it is the one in the table.
        update_drones(at + 500.0f * sf::Vector2f(std::cos(a), std::sin(a)), c.dt);
        EXPECT_NEAR(d.heading, c.expected, 1e-3) << c.what;
        // The step is compared with the heading after the turn, so turning has to come before
        // moving. In the first case the drone turns to 30 degrees and then goes 18 px along it,
        // about 15.6 right and 9 down.
        const float h = d.heading * 3.14159f / 180;
        const sf::Vector2f step = d.sprite->getPosition() - at;
        EXPECT_NEAR(step.x, 180 * c.dt * std::cos(h), 1e-3) << c.what;
        EXPECT_NEAR(step.y, 180 * c.dt * std::sin(h), 1e-3) << c.what;
    }
}

// The picture's nose points along the heading, and its top never turns
// below its nose: a drone heading left is the mirror image of one heading
// right, not the same picture upside down.
TEST(DroneFlight, HeadingLeftShowsThePictureMirroredNotUpsideDown) {
    struct Case {
        const char* what;
        float heading;
    };
    const Case cases[] = {
        {"right", 0},  {"up and right", -45}, {"down and right", 60}, {"straight up", -90},
        {"left", 180}, {"up and left", -135}, {"down and left", 120},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
        const sf::Vector2f at{1000, 1000};
        KamikazeDrone& d = fly_drone(0, at, c.heading);
        const float a = c.heading * 3.14159f / 180;
        // The aim lies straight ahead, so the drone does not turn and only the way its picture is
        // shown is under test.
        update_drones(at + 500.0f * sf::Vector2f(std::cos(a), std::sin(a)), 0.01f);
        ASSERT_NEAR(d.heading, c.heading, 1e-3) << c.what;
        // The whole transform is applied to points of the picture, so the check does not depend on
        // which mix of rotation and scale gives the mirroring. At heading 180 a plain rotation
        // would send the top to y +1; mirrored, it stays at -1.
        const sf::Transform& t = d.sprite->getTransform();
        const sf::FloatRect local = d.sprite->getLocalBounds();
        const sf::Vector2f middle{local.width / 2, local.height / 2};
        const sf::Vector2f centre = t.transformPoint(middle);
        const sf::Vector2f nose = t.transformPoint(middle + sf::Vector2f(1, 0)) - centre;
        const sf::Vector2f top = t.transformPoint(middle + sf::Vector2f(0, -1)) - centre;
        EXPECT_NEAR(nose.x, std::cos(a), 1e-3) << c.what;
        EXPECT_NEAR(nose.y, std::sin(a), 1e-3) << c.what;
        // Flying straight up, the top points sideways and its y is 0 but for rounding, hence the
        // small allowance.
        EXPECT_LE(top.y, 1e-3) << c.what << ": the top stays up";
    }
}

TEST(DroneFlight, ThreeDronesLaunchedTogetherSpreadApart) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
    launch_kamikaze_drone({400, 300}, 1);
    launch_kamikaze_drone({404, 301}, 1);
    launch_kamikaze_drone({401, 305}, 1);
    const auto& drones = effects->drones;
    // The smallest distance over the three pairs. It starts at about 4.1 px, between the drones at
    // (388, 276.5) and (392, 277.5).
    auto closest_pair = [&drones] {
        float closest = 1e9f;
        for (int i = 0; i < DRONE_COUNT; ++i) {
            for (int j = i + 1; j < DRONE_COUNT; ++j) {
                closest = std::min(closest, distance(drones[i].sprite->getPosition(),
                                                     drones[j].sprite->getPosition()));
            }
        }
        return closest;
    };
    ASSERT_LT(closest_pair(), 6);
    const sf::Vector2f aim{600, 100};
    for (int step = 0; step < 60; ++step) {
        update_drones(aim, 1.0f / 60);
        // The first two steps are left for the drones to push each other apart. From the third on
        // they must keep 16 px, less half a pixel of slack, although all three head for the same
        // point.
        if (step >= 2) {
            EXPECT_GE(closest_pair(), 16 - 0.5f) << "step " << step;
        }
    }
    for (const KamikazeDrone& d : drones) EXPECT_TRUE(d.active);
}

// A drone flying right along y 208 towards x 330, where something waits.
TEST(DroneFlight, ExplodesOnTheFirstThingItTouches) {
    struct Case {
        const char* what;
        std::function<void()> place;
        int boxes_left;
        int grenades_left;
        int explosions;  // the drone's, and a grenade's
        int score;
    };
    const Case cases[] = {
        {"a wall",
         [] {
             test::add_wall({330, 150, 20, 100});
         },
         0, 0, 1, 0},
        {"a box, broken in the same step",
         [] {
             test::add_box({330, 200});
         },
         0, 0, 1, 10},
        {"a grenade, detonated",
         [] {
             spawn_grenade({330, 205}, 1, 3);
         },
         0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        // The arena has to be started before place() runs, because starting it clears what an
        // earlier case left behind.
        test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
        c.place();
        KamikazeDrone& d = fly_drone(0, {300, 208}, 0);
        float x_at_strike = 0;
        for (int i = 0; i < 100 && d.active; ++i) {
            // Noted before the update, since the step that strikes also parks the sprite at (0, 0)
            // and its place would be lost.
            x_at_strike = d.sprite->getPosition().x;
            update_drones({2000, 208}, 0.01f);
            // The explosion must come in the same step that ends the flight; a drone that merely
            // vanished would fail here.
            ASSERT_TRUE(d.active || projectiles->explosions.count > 0) << c.what;
        }
        EXPECT_FALSE(d.active) << c.what;
        EXPECT_TRUE(hidden_at_rest(*d.sprite)) << c.what;
        EXPECT_GT(x_at_strike, 300) << c.what;
        EXPECT_LT(x_at_strike, 330) << c.what << ": it stops where it touched";
        EXPECT_EQ(test::box_count(), c.boxes_left) << c.what;
        EXPECT_EQ(projectiles->grenades.count, c.grenades_left) << c.what;
        ASSERT_EQ(projectiles->explosions.count, c.explosions) << c.what;
        // The drone's own blast is the last one added: a grenade it touches goes off first and
        // takes slot 0.
        const Explosion& blast = projectiles->explosions[c.explosions - 1];
        EXPECT_TRUE(blast.friendly) << c.what;
        EXPECT_FLOAT_EQ(blast.scale, 3) << c.what;
        // The drone moves its 180 * 0.01 = 1.8 px before it looks for contact, so the blast sits
        // one step beyond the last noted place. At the wall, the 14th step takes it from 323.4 to
        // 325.2, with its nose at 331.2, past 330.
        EXPECT_NEAR(blast.sprite->getPosition().x, x_at_strike + 1.8f, 1e-3) << c.what;
        EXPECT_EQ(settings.score, c.score) << c.what;
    }
}

TEST(DroneFlight, DetonatesTheNewestOfTheGrenadesItTouches) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
    // Two grenades on one spot, told apart by their blast scales of 2 and 4. They hang in the air
    // because update_grenades is not called here.
    spawn_grenade({330, 205}, 1, 2);
    spawn_grenade({330, 205}, 1, 4);
    KamikazeDrone& d = fly_drone(0, {300, 208}, 0);
    for (int i = 0; i < 100 && d.active; ++i) update_drones({2000, 208}, 0.01f);
    ASSERT_EQ(projectiles->grenades.count, 1);
    EXPECT_FLOAT_EQ(projectiles->grenades[0].blast_scale, 2);
    ASSERT_EQ(projectiles->explosions.count, 2);
    EXPECT_FLOAT_EQ(projectiles->explosions[0].scale, 4);
    // A grenade's blast stays hostile even when the player's own drone sets it off.
    EXPECT_FALSE(projectiles->explosions[0].friendly);
}

// A large spider (armour 2, health 4) stands on the floor at x 520.
sf::FloatRect spider_ahead() {
    // Call this after start_arena. The floor's top and the spider's feet are both at y 320, and
    // the bounds are read from the live sprite so that callers can aim at its middle without
    // knowing the picture's size.
    init_enemies();
    test::add_wall({300, 320, 400, 32});
    spawn_enemy({520, 320}, ENEMY_SPIDER_LARGE, {300, 200, 400, 120});
    return enemy_state->enemies[0].sprite->getGlobalBounds();
}

sf::Vector2f centre_of(sf::FloatRect r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

TEST(EffectsOnEnemies, TheColdBreathFreezesTheFirstEnemyItMeetsAndStops) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_COLD_BREATH);
    const sf::FloatRect spider = spider_ahead();
    ColdBreath& b = fly_cold_breath({460, centre_of(spider).y}, {100, 0});
    // The breath covers 1 px per step, so 100 steps take it from x 460 well past the spider at
    // 520. If it missed, it would still be active afterwards.
    for (int i = 0; i < 100 && b.active; ++i) update_cold_breath(0.01f);
    EXPECT_FALSE(b.active);
    EXPECT_TRUE(hidden_at_rest(*b.sprite));
    ASSERT_EQ(enemy_state->enemies.size(), 1u);
    const Enemy& e = enemy_state->enemies[0];
    EXPECT_FLOAT_EQ(e.slow_time, FREEZE_TIME);
    EXPECT_FLOAT_EQ(e.slow_factor, FREEZE_SLOWDOWN);
    // Damage is divided by one plus the armour, so 1 becomes 1 / 3 and 4 health drops to about
    // 3.67.
    EXPECT_FLOAT_EQ(e.health, 4 - 1.0f / 3) << "damage 1 through armour 2";
    EXPECT_EQ(test::one_shots_of(SOUND_FREEZE), 1);
    EXPECT_EQ(projectiles->explosions.count, 0);
}

TEST(EffectsOnEnemies, ADroneExplodesOnAnEnemyAndItsBlastFinishesIt) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
    const sf::FloatRect spider = spider_ahead();
    const sf::Vector2f aim = centre_of(spider);
    KamikazeDrone& d = fly_drone(0, {460, aim.y}, 0);
    for (int i = 0; i < 100 && d.active; ++i) update_drones(aim, 0.01f);
    EXPECT_FALSE(d.active);
    EXPECT_TRUE(hidden_at_rest(*d.sprite));
    // Armour 2 turns each hit of 10 into about 3.33. The drone alone would leave 0.67 of the 4
    // health, so the spider dies only because the blast harms it as well, within the same update.
    EXPECT_EQ(enemy_state->enemies.size(), 0u) << "10 / 3 from the drone, 10 / 3 from its blast";
    EXPECT_EQ(settings.score, 200);
    // The drone's blast, then the spider's own death blast that it set off.
    ASSERT_EQ(projectiles->explosions.count, 2);
    EXPECT_TRUE(projectiles->explosions[0].friendly);
    EXPECT_FALSE(projectiles->explosions[1].friendly);
}

TEST(ColdBreathLaunch, LeavesTheMuzzleAlongTheAimAndOnlyWhenNoneFlies) {
    struct Case {
        const char* what;
        sf::Vector2f aim;
        sf::Vector2f muzzle;
        float rotation;  // degrees, as SFML keeps them: 0..360
    };
    // The muzzle lies 5 px from (400, 278.5), the point 21.5 px above the feet, in the direction
    // of the aim. For a diagonal aim that is 5 / sqrt(2), about 3.54 px along each axis.
    const float r = 5 / std::sqrt(2.0f);
    const Case cases[] = {
        {"straight ahead", {600, 278.5f}, {405, 278.5f}, 0},
        {"up and back", {300, 178.5f}, {400 - r, 278.5f - r}, 225},
        {"down", {400, 400}, {400, 283.5f}, 90},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_COLD_BREATH);
        launch_cold_breath(FEET, c.aim);
        const ColdBreath& b = effects->cold_breath;
        EXPECT_TRUE(b.active) << c.what;
        EXPECT_NEAR(b.sprite->getPosition().x, c.muzzle.x, 1e-3) << c.what;
        EXPECT_NEAR(b.sprite->getPosition().y, c.muzzle.y, 1e-3) << c.what;
        EXPECT_NEAR(std::hypot(b.velocity.x, b.velocity.y), 100, 1e-3) << c.what;
        EXPECT_NEAR(b.sprite->getRotation(), c.rotation, 1e-3) << c.what;
        // SFML gives rotations from 0 to 360 while atan2 gives -180 to 180, so 225 has to be
        // compared as -135.
        EXPECT_NEAR(std::atan2(b.velocity.y, b.velocity.x) * 180 / 3.14159265f,
                    c.rotation > 180 ? c.rotation - 360 : c.rotation, 1e-3)
            << c.what;
        EXPECT_EQ(b.sprite->getScale(), sf::Vector2f(1, 1)) << c.what;
        // A second launch while it flies changes nothing.
        launch_cold_breath(FEET, {0, 0});
        EXPECT_NEAR(b.sprite->getPosition().x, c.muzzle.x, 1e-3) << c.what;
    }
}

TEST(ColdBreathFlight, FallsSlowlyTurningAlongItsFlightAndLastsThreeSeconds) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_COLD_BREATH);
    ColdBreath& b = fly_cold_breath({100, 100}, {100, 0});
    for (int i = 0; i < 100; ++i) update_cold_breath(0.01f);
    EXPECT_NEAR(b.velocity.y, 5.81f, 1e-3);
    EXPECT_NEAR(b.sprite->getPosition().x, 200, 1e-2);
    // The fall is 5.81 px/s per second, and each step adds it to the velocity before moving. The
    // drop is therefore 5.81 * 0.0001 * (1 + 2 + ... + 100), about 2.93 px; moving first would
    // give 2.88, which the tolerance rejects.
    EXPECT_NEAR(b.sprite->getPosition().y, 100 + 5.81f * 1.01f / 2, 1e-2);
    EXPECT_NEAR(b.sprite->getRotation(), std::atan2(5.81f, 100) * 180 / 3.14159265f, 1e-3);
    for (int i = 0; i < 199; ++i) update_cold_breath(0.01f);
    EXPECT_TRUE(b.active) << "2.99 s";
    // The step of 0.02 jumps from 2.99 to 3.01 s, so rounding at exactly 3 s plays no part.
    update_cold_breath(0.02f);
    EXPECT_FALSE(b.active) << "3.01 s";
    EXPECT_TRUE(hidden_at_rest(*b.sprite));
}

// The box stands at (500, 300); the breath (10 x 6) flies right at 100 px/s
// in steps of 2 px.
TEST(ColdBreathFlight, GlidesOverABoxItGrazesAndStopsAtOneItMeetsSideOn) {
    struct Case {
        const char* what;
        float centre_y;
        bool stopped;
    };
    const Case cases[] = {
        {"grazing the box top by a quarter pixel", 297.25f, false},
        {"grazing the box bottom by a quarter pixel", 318.75f, false},
        {"side on, at mid height", 308, true},
        {"side on, clipping the top corner by 2 px", 299, true},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_COLD_BREATH);
        test::add_box({500, 300});
        ColdBreath& b = fly_cold_breath({494, c.centre_y}, {100, 0});
        float last_x = 0;
        // The box spans x 500..516 and the breath's front starts at 499. Twenty steps carry a free
        // breath 40 px to 534, beyond the 526 asked for, while one that is stopped leaves the loop
        // early.
        for (int i = 0; i < 20 && b.active; ++i) {
            last_x = b.sprite->getPosition().x;
            update_cold_breath(0.02f);
        }
        EXPECT_EQ(!b.active, c.stopped) << c.what;
        EXPECT_EQ(test::box_count(), 1) << c.what << ": the breath breaks no box";
        if (c.stopped) {
            EXPECT_LT(last_x, 500) << c.what << ": stopped at the box's side";
        } else {
            EXPECT_GT(b.sprite->getPosition().x, 526) << c.what << ": past the box";
        }
    }
}

TEST(ColdBreathFlight, StopsAtAWall) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_COLD_BREATH);
    test::add_wall({520, 200, 10, 200});
    ColdBreath& b = fly_cold_breath({500, 300}, {100, 0});
    // The front edge starts at 505 and gains 2 px a step, so it enters the wall at 520 in the
    // eighth of these ten steps.
    for (int i = 0; i < 10; ++i) update_cold_breath(0.02f);
    EXPECT_FALSE(b.active);
    EXPECT_TRUE(hidden_at_rest(*b.sprite));
}

// The tank's launcher stands at (500, 1200) on a level whose boss floor is
// at y 1100; the missile is aimed at the column x 700.
TEST(MissileFlight, ClimbsTurnsOverTheTargetHangsThreeSecondsThenDives) {
    test::start_arena(FEET);
    // The turning height is counted from this floor: 1100 - 480 = 620. The launch phase lifts the
    // missile at 400 px/s for 1 s to y 800, and the remaining 180 px take 0.45 s, which gives the
    // 1.45 s expected below.
    boss_state->reference_height = 1100;
    test::add_wall({600, 1100, 200, 50});
    launch_missile({500, 1200}, 700, boss_state->reference_height);
    EXPECT_EQ(test::one_shots_of(SOUND_MISSILE_LAUNCH), 1);
    const BallisticMissile& m = effects->missiles[0];
    const sf::Sprite& marker = *effects->danger_markers[0];
    EXPECT_EQ(m.state, MISSILE_LAUNCH);
    EXPECT_EQ(m.sprite->getScale(), sf::Vector2f(1, 1));
    // Indexed by MissileState. The entries left at -1 make the time checks fail if a state is
    // never entered; the return to idle is kept in exploded_at instead.
    float changed_at[5] = {0, -1, -1, -1, -1};  // when each state began
    float exploded_at = -1;
    MissileState last = m.state;
    const float dt = 0.01f;
    for (int i = 1; i <= 700 && exploded_at < 0; ++i) {
        update_missiles(dt);
        const float t = i * dt;
        if (m.state != last) {
            if (m.state == MISSILE_IDLE) exploded_at = t;
            if (m.state != MISSILE_IDLE) changed_at[m.state] = t;
            if (m.state == MISSILE_AIM) {
                EXPECT_FLOAT_EQ(m.sprite->getPosition().x, 700);
                // One step is 4 px, so the turn is noticed at most about that far above 620. At
                // the same moment the missile jumps from the launcher's column to the target's.
                EXPECT_LE(m.sprite->getPosition().y, 620);
                EXPECT_GT(m.sprite->getPosition().y, 615);
                EXPECT_FLOAT_EQ(m.sprite->getRotation(), 180) << "nose down";
                EXPECT_EQ(marker.getPosition(), sf::Vector2f(700, 1100));
                EXPECT_EQ(marker.getScale(), sf::Vector2f(1, 1));
            }
            last = m.state;
        }
        if (m.state == MISSILE_AIM) {
            EXPECT_GT(m.sprite->getPosition().y, 615) << "it hangs at " << t;
        }
    }
    // Each change shows in the step after the one that made it due.
    EXPECT_NEAR(changed_at[MISSILE_CLIMB], 1.0f, 0.025f);
    EXPECT_NEAR(changed_at[MISSILE_AIM], 1.45f, 0.025f);
    EXPECT_NEAR(changed_at[MISSILE_DIVE], 4.45f, 0.035f);
    // The dive ends when the nose, 8 px below the centre, meets the floor at 1100. From 620 to
    // 1092 at 400 px/s takes 1.18 s, so the blast is due at about 5.63 s.
    EXPECT_NEAR(exploded_at, 4.45f + (1100 - 8 - 620) / 400.0f, 0.045f);
    ASSERT_EQ(projectiles->explosions.count, 1);
    EXPECT_FALSE(projectiles->explosions[0].friendly);
    EXPECT_FLOAT_EQ(projectiles->explosions[0].scale, 3);
    EXPECT_FLOAT_EQ(projectiles->explosions[0].sprite->getPosition().x, 700);
    EXPECT_NEAR(projectiles->explosions[0].sprite->getPosition().y, 1092, 4);
    EXPECT_TRUE(hidden_at_rest(*m.sprite));
    EXPECT_FLOAT_EQ(m.sprite->getRotation(), 0);
    EXPECT_TRUE(hidden_at_rest(marker));
    EXPECT_EQ(player->health, 10);
}

TEST(MissileFlight, HangingOverThePlayerItTouchesNothingThenDivesIntoHim) {
    test::start_arena(FEET);
    test::add_wall({380, 250, 40, 10});  // the missile hangs inside this beam
    launch_missile({400, 700}, 400, boss_state->reference_height);
    BallisticMissile& m = effects->missiles[0];
    m.state = MISSILE_AIM;
    m.timer = 0.5f;
    m.vertical_speed = 0;
    m.sprite->setPosition(400, 266);  // 258..274: in the beam and in the player's head
    m.sprite->setRotation(180);
    // Forty steps use 0.4 s of the 0.5 s left on the timer, so the missile is still hanging. It
    // overlaps the beam and the player all that time, and neither may set it off.
    for (int i = 0; i < 40; ++i) update_missiles(0.01f);
    EXPECT_EQ(m.state, MISSILE_AIM);
    EXPECT_EQ(player->health, 10);
    EXPECT_EQ(projectiles->explosions.count, 0);
    for (int i = 0; i < 20 && m.state != MISSILE_IDLE; ++i) update_missiles(0.01f);
    EXPECT_EQ(m.state, MISSILE_IDLE) << "the first dive step meets the beam";
    EXPECT_EQ(projectiles->explosions.count, 1);
}

TEST(MissileFlight, ADiveOntoThePlayerHurtsHimOnce) {
    test::start_arena(FEET);
    launch_missile({400, 700}, 400, boss_state->reference_height);
    BallisticMissile& m = effects->missiles[0];
    m.state = MISSILE_DIVE;
    m.vertical_speed = 400;
    m.sprite->setPosition(400, 200);
    // The nose starts at y 208 and the player's hit box at 270, so at 4 px a step contact comes
    // after about 16 steps.
    for (int i = 0; i < 100 && m.state != MISSILE_IDLE; ++i) update_missiles(0.01f);
    EXPECT_EQ(m.state, MISSILE_IDLE);
    EXPECT_EQ(player->health, 9) << "the missile's hit; its explosion finds him protected";
    ASSERT_EQ(projectiles->explosions.count, 1);
    EXPECT_FALSE(projectiles->explosions[0].friendly);
}

TEST(MissileLaunch, TakesTheFirstIdleMissileAndNoneWhenAllFourFly) {
    test::start_arena(FEET);
    for (int i = 0; i < 4; ++i)
        launch_missile({100.0f * i, 1000}, 50, boss_state->reference_height);
    // Slot 1 falls idle while slots 2 and 3 still fly, so the next launch has to find the gap and
    // cannot simply count upwards.
    reset_missile(1);
    launch_missile({900, 1000}, 60, boss_state->reference_height);
    const EffectState& e = *effects;
    EXPECT_FLOAT_EQ(e.missiles[1].sprite->getPosition().x, 900);
    EXPECT_FLOAT_EQ(e.missiles[1].target_x, 60);
    EXPECT_FLOAT_EQ(e.missiles[1].timer, 1);
    EXPECT_FLOAT_EQ(e.missiles[1].vertical_speed, -400);
    launch_missile({950, 1000}, 70, boss_state->reference_height);
    for (int i = 0; i < 4; ++i) EXPECT_NE(e.missiles[i].sprite->getPosition().x, 950);
    // Four launches and the one into the freed slot make five; the launch at 950 found nothing
    // idle and must stay silent.
    EXPECT_EQ(test::one_shots_of(SOUND_MISSILE_LAUNCH), 5) << "no sound without a missile";
    // Out-of-range indexes are ignored.
    reset_missile(4);
    reset_missile(-1);
    for (const BallisticMissile& m : e.missiles) EXPECT_EQ(m.state, MISSILE_LAUNCH);
}

// The missile waits at (425, 285), beside the player; the shot comes from
// (415, 285) flying right. Its hostile explosion (48 x 48) reaches him.
TEST(MissileShootDown, EveryFlyingStateFallsToBulletsAndMiSteel) {
    struct Shooter {
        const char* what;
        std::function<void()> fire;
        std::function<void(float)> update;
    };
    const Shooter shooters[] = {
        {"railgun bullet",
         [] {
             spawn_bullet({415, 285}, {600, 285}, {.from_player = true, .keep_side = true}, 1);
         },
         update_player_bullets},
        {"mi-steel shot",
         [] {
             ProjectileState& s = *projectiles;
             SpriteHandle sprite = make_sprite(s.mi_steel_texture, {415, 285}, 1, MI_STEEL_DEPTH);
             sprite->setOrigin(MI_STEEL_TIP_X, MI_STEEL_TIP_Y);
             // The shot is put into its pool by hand with a velocity of 360 px/s to the right, so
             // the test needs neither the weapon nor its charge.
             s.mi_steel_shots.append({sprite, {360, 0}, 0, 0, 0});
         },
         update_mi_steel_shots},
    };
    for (const Shooter& shooter : shooters) {
        for (const MissileState state :
             {MISSILE_LAUNCH, MISSILE_CLIMB, MISSILE_AIM, MISSILE_DIVE}) {
            // A fresh arena for every state brings back full health, so the 9 below is always the
            // result of a single blast.
            test::start_arena(FEET);
            launch_missile({425, 285}, 425, boss_state->reference_height);
            BallisticMissile& m = effects->missiles[0];
            m.state = state;
            shooter.fire();
            // Only the shot is updated, so the missile stays where it was launched whatever its
            // state. The blast then covers x 401..449 and reaches 5 px into the player's hit box,
            // which ends at 406.
            for (int i = 0; i < 10 && m.state != MISSILE_IDLE; ++i) shooter.update(0.01f);
            EXPECT_EQ(m.state, MISSILE_IDLE) << shooter.what << " in state " << state;
            EXPECT_TRUE(hidden_at_rest(*m.sprite)) << shooter.what << " in state " << state;
            ASSERT_EQ(projectiles->explosions.count, 1) << shooter.what << " in state " << state;
            EXPECT_FALSE(projectiles->explosions[0].friendly);
            EXPECT_FLOAT_EQ(projectiles->explosions[0].scale, 3);
            EXPECT_EQ(player->health, 9) << shooter.what << " in state " << state;
        }
    }
}

TEST(MissileShootDown, AParkedMissileCannotBeShot) {
    test::start_arena(FEET);
    // The rectangle lies right over the parking place at (0, 0), where all four missiles rest.
    EXPECT_EQ(shoot_down_missile({-5, -5, 10, 10}), 0);
    EXPECT_EQ(projectiles->explosions.count, 0);
}

// The bomb (16 x 16, anchored at its bottom centre) is dropped over a
// support whose top is at y 400.
TEST(BombFlight, LandsOnFloorPlatformOrBoxAndBurstsIntoARowAfterOneSecond) {
    struct Case {
        const char* what;
        std::function<void()> place;
    };
    const Case cases[] = {
        {"a box",
         [] {
             test::add_box({600, 400});
         }},
        {"a floor",
         [] {
             test::add_wall({560, 400, 100, 40});
         }},
        {"a pass-through platform",
         [] {
             test::add_platform({560, 400, 100, 16});
         }},
    };
    for (const Case& c : cases) {
        test::start_arena({700, 400});  // standing 92 px right of the drop
        c.place();
        drop_bomb({608, 300});
        const UnlocatingBomb& b = effects->unlocating_bomb;
        EXPECT_FALSE(bomb_parked()) << c.what;
        EXPECT_EQ(b.sprite->getScale(), sf::Vector2f(1, 1)) << c.what;
        // At 2 px a step the bomb needs about 50 steps for the 100 px to the support, so 100 are
        // ample. The fuse starts to count only once it has landed.
        for (int i = 0; i < 100 && !b.landed; ++i) update_bomb(0.01f);
        ASSERT_TRUE(b.landed) << c.what;
        EXPECT_NEAR(b.sprite->getPosition().y, 400, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(b.sprite->getPosition().x, 608) << c.what;
        EXPECT_EQ(b.vertical_speed, 0) << c.what;
        for (int i = 0; i < 99; ++i) update_bomb(0.01f);
        EXPECT_EQ(projectiles->explosions.count, 0) << c.what << ": 0.99 s";
        update_bomb(0.02f);
        ASSERT_EQ(projectiles->explosions.count, 11) << c.what;
        float left = 1e9f;
        float right = -1e9f;
        for (const Explosion& e : projectiles->explosions) {
            EXPECT_FALSE(e.friendly);
            EXPECT_FLOAT_EQ(e.scale, 5);
            EXPECT_NEAR(e.sprite->getPosition().y, 400, 1e-3);
            left = std::min(left, e.sprite->getPosition().x);
            right = std::max(right, e.sprite->getPosition().x);
        }
        // The eleven blasts span 390 px from end to end, centred on the bomb. At scale 5 each is
        // 80 px wide, so the row leaves no gap at an even spacing of 39 px.
        EXPECT_NEAR(left, 608 - 195, 1e-3) << c.what;
        EXPECT_NEAR(right, 608 + 195, 1e-3) << c.what;
        EXPECT_EQ(player->health, 9) << c.what << ": the row reaches the player";
        EXPECT_TRUE(bomb_parked()) << c.what;
        EXPECT_TRUE(hidden_at_rest(*b.sprite)) << c.what;
        // Parking must also restore the fuse and clear landed, or the next bomb dropped would
        // burst early or never fall.
        EXPECT_FLOAT_EQ(b.fuse, 1) << c.what;
        EXPECT_FALSE(b.landed) << c.what;
    }
}

TEST(BombFlight, APushFromTheSideOfABoxDoesNotLandIt) {
    test::start_arena(FEET);
    test::add_box({600, 400});
    // The bomb falls 2 px a step, so when it first overlaps the box it is 2 px deep from above but
    // only 0.5 px from the side. The shorter way out is sideways, and that must not count as
    // landing.
    drop_bomb({592.5f, 390});  // 584.5..600.5: half a pixel over the box's left edge
    const UnlocatingBomb& b = effects->unlocating_bomb;
    for (int i = 0; i < 30; ++i) update_bomb(0.01f);
    EXPECT_FALSE(b.landed);
    // Thirty steps of 2 px take it from 390 to 450, so the contact has not slowed the fall either.
    EXPECT_NEAR(b.sprite->getPosition().y, 450, 1e-3) << "it falls past the box";
}

TEST(BombFlight, AParkedBombNeverMovesEvenWithASpeed) {
    struct Case {
        sf::Vector2f at;
        bool parked;
    };
    // Either coordinate below 3 counts as parked, and 3 itself does not. A bomb dropped that close
    // to the map's top or left edge would therefore never fall.
    for (const Case c : {Case{{2.9f, 500}, true}, Case{{500, 2.9f}, true}, Case{{0, 0}, true},
                         Case{{3, 500}, false}, Case{{500, 3}, false}}) {
        test::start_arena(FEET);
        drop_bomb(c.at);  // the launcher gives it its falling speed
        for (int i = 0; i < 50; ++i) update_bomb(0.01f);
        const UnlocatingBomb& b = effects->unlocating_bomb;
        EXPECT_EQ(bomb_parked(), c.parked) << c.at.x << ", " << c.at.y;
        // Exact equality is right here: a parked bomb's position is never recomputed, while a free
        // one has fallen about 100 px after 50 steps.
        EXPECT_EQ(b.sprite->getPosition() == c.at, c.parked) << c.at.x << ", " << c.at.y;
        EXPECT_FALSE(b.landed);
        EXPECT_EQ(projectiles->explosions.count, 0);
    }
}

}  // namespace
}  // namespace fw
