// The player's weapons: the railgun's rate and cap, the axe's charge and
// release, the mi-steel launcher's six rounds, the secondary weapons' steam,
// and the melee attack's reach.
#include "game/weapons.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "fixture.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr float FRAME = 1.0f / 60;
// This is 2.2 shots a second, or about 27.3 frames. Since it is not a whole number of frames,
// single gaps are 27 or 28 frames long and can be checked just to within one frame.
constexpr float RAILGUN_PERIOD = 0.45454544f;
const sf::Vector2f FEET{100, 221.5f};  // the weapons' base point is (100, 200)

// Pointer y 200 is level with the weapons' base point, so x 400 aims straight right and x -200
// straight left.
void aim_at(int x, int y) {
    test::scripted_input().pointer = {x, y};
}

TEST(Railgun, FiresOneShotEveryPeriodWhileTheBindingIsHeld) {
    test::start_arena(FEET);
    aim_at(400, 200);
    test::hold(BIND_SHOOT);
    std::vector<float> shots;  // times at which a bullet appeared
    auto& pool = projectiles->player_bullets;
    // 900 frames are 15 s, room for about 33 shots; the check below asks for at least 30.
    for (int i = 0; i < 900; ++i) {
        if (pool.count > 0) {  // keep the pool clear so that every shot makes a bullet
            // A bullet with no lifetime left is removed even by a step of zero length, so the pool
            // is emptied without moving anything. A count of 1 after weapon_frame then means a
            // shot fired in this very frame.
            pool[0].lifetime = 0;
            update_player_bullets(0);
        }
        test::weapon_frame(FRAME);
        if (pool.count == 1) shots.push_back(static_cast<float>(i) * FRAME);
    }
    ASSERT_GE(shots.size(), 30u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_NEAR(shots[i] - shots[i - 1], RAILGUN_PERIOD, FRAME) << i;
    }
    // The cooldown's remainder carries over, so the frame steps never add up.
    const float span = shots.back() - shots.front();
    // Were the remainder dropped, every gap would round up to 28 frames, 0.012 s too long, and 32
    // gaps would drift by about 0.39 s. The tolerance of one frame for the whole span rules that
    // out.
    EXPECT_NEAR(span, static_cast<float>(shots.size() - 1) * RAILGUN_PERIOD, FRAME);
}

TEST(Railgun, WithFiveBulletsOutAShotMakesNothingButStillCostsAFullPeriod) {
    test::start_arena(FEET);
    aim_at(400, 200);
    for (int i = 0; i < 5; ++i) {
        spawn_bullet({100, 100.0f + 4 * i}, {400, 100}, {.from_player = true, .keep_side = true},
                     1);
    }
    test::hold(BIND_SHOOT);
    test::weapon_frame(0.01f);
    auto& pool = projectiles->player_bullets;
    EXPECT_EQ(pool.count, 5);
    // The refused shot still starts the cooldown: the weapon is busy and not ready, although no
    // bullet was made and no sound was played.
    EXPECT_FALSE(player->weapon_ready);
    EXPECT_TRUE(player->weapon_busy);
    EXPECT_EQ(test::one_shots_of(SOUND_RAILGUN_SHOT), 0);
    pool[0].lifetime = 0;
    update_player_bullets(0);  // a slot is free again
    ASSERT_EQ(pool.count, 4);
    // The binding is still held. These steps reach 0.45 s, just short of the 0.4545 s period, and
    // the next one reaches 0.46 s and fires into the freed slot.
    for (int i = 0; i < 45; ++i) test::weapon_frame(0.01f);
    EXPECT_EQ(pool.count, 4) << "0.45 s after the empty shot";
    test::weapon_frame(0.01f);
    EXPECT_EQ(pool.count, 5) << "0.46 s after the empty shot";
    EXPECT_EQ(test::one_shots_of(SOUND_RAILGUN_SHOT), 1);
}

TEST(Railgun, ShootsFromTheMuzzleBelowTheAimLine) {
    test::start_arena(FEET);
    aim_at(400, 200);
    test::hold(BIND_SHOOT);
    test::weapon_frame(FRAME);
    ASSERT_EQ(projectiles->player_bullets.count, 1);
    // The base point (100, 200) plus 10 px forward and 7 px down. weapon_frame does not move the
    // bullet it has just made, so the exact muzzle can be read.
    EXPECT_NEAR(projectiles->player_bullets[0].sprite->getPosition().x, 110, 1e-4);
    EXPECT_NEAR(projectiles->player_bullets[0].sprite->getPosition().y, 207, 1e-4);
}

// Level 2 is free, level 3 costs 25 steam and level 4 costs 50. A charge of 0.3 s falls back to
// level 2 when 25 cannot be paid. A charge of 0.6 s falls back from level 4 to level 3 and no
// further, even with 10 steam, which leaves -15. The wind-up turns the axe back from 0 degrees by
// 60, 90 or 180 for levels 2, 3 and 4.
TEST(Axe, ReleaseChoosesTheSwingByChargeAndSteam) {
    struct Case {
        float charge;
        float steam;
        int level;
        float steam_left;
        GameSound sound;
        float rotation;  // after the wind-up, aiming right
    };
    const Case cases[] = {
        {0.3f, 30, 3, 5, SOUND_AXE_SWING_3, 270},   {0.3f, 20, 2, 20, SOUND_AXE_SWING_2, 300},
        {0.6f, 40, 3, 15, SOUND_AXE_SWING_3, 270},  {0.6f, 60, 4, 10, SOUND_AXE_SWING_4, 180},
        {0.6f, 10, 3, -15, SOUND_AXE_SWING_3, 270},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET, MAIN_AXE);
        Player& p = *player;
        // A charge without the binding held looks like a button just let go, so the next
        // weapon_frame releases the swing.
        p.axe_charge = c.charge;
        p.steam = c.steam;
        test::weapon_frame(FRAME);
        const std::string what = std::to_string(c.charge) + " s, " + std::to_string(c.steam);
        EXPECT_EQ(weapon.swing_level, c.level) << what;
        EXPECT_FLOAT_EQ(p.steam, c.steam_left) << what;
        EXPECT_EQ(test::one_shots_of(c.sound), 1) << what;
        EXPECT_NEAR(weapon.axe_sprite->getRotation(), c.rotation, 1e-3) << what;
        EXPECT_TRUE(p.weapon_busy) << what;
        EXPECT_FALSE(p.weapon_ready) << what;
        // The release frame itself takes nothing off the cooldown, so the full period is still
        // there.
        EXPECT_FLOAT_EQ(p.weapon_cooldown, 0.18181819f) << what;
        EXPECT_EQ(p.axe_charge, 0) << what;
        EXPECT_TRUE(weapon.can_hit_boss) << what;
        // Steam may be negative between the swing and this step, as in the last case with -15, so
        // code that runs in between must allow for it.
        regenerate_steam(p, player_timers, FRAME);
        EXPECT_GE(p.steam, 0) << what << ": the steam step clears the overdraft";
    }
    // start_arena resets the sound counts, so the level 2 swing of the second case is no longer
    // included.
    EXPECT_EQ(test::one_shots_of(SOUND_AXE_SWING_2), 0) << "the last swing was a level 3";
}

TEST(Axe, ChargesWhileHeldAndSwingsWhenLetGo) {
    test::start_arena(FEET, MAIN_AXE);
    test::hold(BIND_SHOOT);
    for (int i = 0; i < 40; ++i) test::weapon_frame(FRAME);  // 0.67 s of charge
    // Charging takes no steam and does not make the weapon busy; both happen on release. The 0.67
    // s of charge with the full 100 steam then give level 4, which leaves 50.
    EXPECT_NEAR(player->axe_charge, 40 * FRAME, 1e-4);
    EXPECT_FALSE(player->weapon_busy);
    test::hold(BIND_SHOOT, false);
    test::weapon_frame(FRAME);
    EXPECT_EQ(weapon.swing_level, 4);
    EXPECT_FLOAT_EQ(player->steam, 50);
}

TEST(Axe, ASwingBreaksTheBoxItSweepsAndReturnsToAimAfterItsPeriod) {
    test::start_arena(FEET, MAIN_AXE);
    weapon.axe_sprite->setPosition(100, 200);  // held in the hand, as the presentation puts it
    test::add_box({108, 192});                 // in front of the hand
    test::add_box({70, 192});                  // behind the player
    player->axe_charge = 0.1f;
    // With no steam and a short charge the swing is level 2, which costs nothing and winds up by
    // 60 degrees.
    player->steam = 0;
    int frames = 0;
    // The weapon becomes busy in the release frame, so the condition can be tested just after the
    // first pass. The 0.1818 s period then takes 11 more frames, 12 in all; the limit of 60 ends
    // the loop if the swing does not finish.
    do {
        test::weapon_frame(FRAME);
        ++frames;
    } while (player->weapon_busy && frames < 60);
    EXPECT_EQ(test::box_count(), 1);
    EXPECT_FLOAT_EQ(level->level_boxes[0].x, 70);
    EXPECT_EQ(frames, 12) << "0.18 s of swing after the release frame";
    // Twice the 60-degree wind-up: the axe ends about as far past its start.
    EXPECT_NEAR(weapon.axe_sprite->getRotation(), 60, 660 * FRAME);
}

TEST(MiSteelLauncher, LaunchesFromAboveTheAimLineAtThreeHundredSixty) {
    struct Case {
        int aim_facing;
        sf::Vector2i aim;
        // The muzzle is 12 px along the aim line and 3 px above it whichever way he faces, while
        // the railgun's is 7 px below.
        sf::Vector2f muzzle;
    };
    for (const Case c : {Case{1, {400, 200}, {112, 197}}, Case{0, {-200, 200}, {88, 197}}}) {
        test::start_arena(FEET, MAIN_MI_STEEL);
        // Set by hand along with the pointer, since facing and aim must agree: 1 is right and 0 is
        // left.
        weapon.aim_facing = c.aim_facing;
        aim_at(c.aim.x, c.aim.y);
        test::hold(BIND_SHOOT);
        test::weapon_frame(FRAME);
        ASSERT_EQ(projectiles->mi_steel_shots.count, 1) << c.aim_facing;
        const MiSteelShot& s = projectiles->mi_steel_shots[0];
        EXPECT_NEAR(s.sprite->getPosition().x, c.muzzle.x, 1e-4) << c.aim_facing;
        EXPECT_NEAR(s.sprite->getPosition().y, c.muzzle.y, 1e-4) << c.aim_facing;
        EXPECT_EQ(s.sprite->getOrigin(), sf::Vector2f(12, 2));
        EXPECT_NEAR(std::hypot(s.velocity.x, s.velocity.y), 360, 1e-3);
        EXPECT_EQ(test::one_shots_of(SOUND_JET_STEAM), 1);
        EXPECT_TRUE(player->weapon_busy);
    }
}

TEST(MiSteelLauncher, WithSixShotsOutPlaysNoAmmoAndStillCoolsDown) {
    test::start_arena(FEET, MAIN_MI_STEEL);
    aim_at(400, 200);
    test::hold(BIND_SHOOT);
    for (int i = 0; i < 6; ++i) {
        // Skips the wait for the cooldown, so six frames launch six shots. The shots are not
        // updated, so none comes back in the meantime.
        player->weapon_ready = true;
        test::weapon_frame(FRAME);
    }
    ASSERT_EQ(projectiles->mi_steel_shots.count, 6);
    EXPECT_EQ(test::one_shots_of(SOUND_NO_AMMO), 0);
    player->weapon_ready = true;
    // Cleared so that the check at the end shows the refused launch setting it again.
    player->weapon_busy = false;
    player->weapon_cooldown = 0.5f;
    test::weapon_frame(FRAME);
    EXPECT_EQ(projectiles->mi_steel_shots.count, 6);
    EXPECT_EQ(test::one_shots_of(SOUND_NO_AMMO), 1);
    // The seventh try adds no launch sound, just the one for no ammo.
    EXPECT_EQ(test::one_shots_of(SOUND_JET_STEAM), 6);
    EXPECT_FALSE(player->weapon_ready);
    EXPECT_TRUE(player->weapon_busy);
}

TEST(SecondaryWeapons, NeedMoreSteamThanTheyCost) {
    struct Case {
        SecondaryWeapon secondary;
        float steam;
        float steam_left;
        int ready;
        int launched;
    };
    // The steam must exceed the cost, so exactly 50 or exactly 40 launches nothing and leaves the
    // weapon ready. With 51 a drone starts and 1 is left; with 40.5 the breath starts and 0.5 is
    // left.
    const Case cases[] = {
        {SECONDARY_DRONE, 50, 50, 1, 0},
        {SECONDARY_DRONE, 51, 1, 0, 1},
        {SECONDARY_COLD_BREATH, 40, 40, 1, 0},
        {SECONDARY_COLD_BREATH, 40.5f, 0.5f, 0, 1},
    };
    for (const Case& c : cases) {
        test::start_arena(FEET, MAIN_RAILGUN, c.secondary);
        player->steam = c.steam;
        test::hold(BIND_SECOND);
        test::weapon_frame(FRAME);
        const std::string what = std::to_string(c.secondary) + ", " + std::to_string(c.steam);
        EXPECT_FLOAT_EQ(player->steam, c.steam_left) << what;
        EXPECT_EQ(player->weapon_ready, c.ready) << what;
        // A secondary launch clears weapon_ready but does not set weapon_busy, unlike a shot from
        // the main weapon.
        EXPECT_FALSE(player->weapon_busy) << what;
        const int flying = c.secondary == SECONDARY_DRONE ? effects->drones[0].active
                                                          : effects->cold_breath.active;
        EXPECT_EQ(flying, c.launched) << what;
    }
}

TEST(SecondaryWeapons, CostSteamEvenWhenNothingIsFreeToFly) {
    struct Case {
        SecondaryWeapon secondary;
        float steam_left;
    };
    for (const Case c : {Case{SECONDARY_DRONE, 50}, Case{SECONDARY_COLD_BREATH, 60}}) {
        test::start_arena(FEET, MAIN_RAILGUN, c.secondary);
        // Takes up every drone slot, and the next line the single breath, so the launch below
        // finds nothing free whichever weapon is tested.
        for (int i = 0; i < DRONE_COUNT; ++i) launch_kamikaze_drone({100.0f * i, 100}, 1);
        launch_cold_breath({100, 100}, {200, 100});
        // A copy, not a reference: the breath's velocity is compared with it after the frame.
        const EffectState flying = *effects;
        test::hold(BIND_SECOND);
        test::weapon_frame(FRAME);
        // The full 100 steam less 50 for the drone or 40 for the breath, paid although nothing new
        // flies.
        EXPECT_FLOAT_EQ(player->steam, c.steam_left) << c.secondary;
        EXPECT_FALSE(player->weapon_ready) << c.secondary;
        for (int i = 0; i < DRONE_COUNT; ++i) {
            // The sprite sits 12 px left of and 23.5 px above the launch point. Unchanged
            // positions show that no flying drone was taken over for the new launch.
            EXPECT_EQ(effects->drones[i].sprite->getPosition(),
                      sf::Vector2f(100.0f * i - 12, 76.5f));
        }
        EXPECT_EQ(effects->cold_breath.velocity, flying.cold_breath.velocity) << c.secondary;
    }
}

TEST(SecondaryWeapons, WaitWhileTheMainWeaponHasJustFired) {
    test::start_arena(FEET, MAIN_RAILGUN, SECONDARY_DRONE);
    aim_at(400, 200);
    test::hold(BIND_SHOOT);
    test::hold(BIND_SECOND);
    test::weapon_frame(FRAME);
    EXPECT_EQ(projectiles->player_bullets.count, 1);
    // The main weapon goes first and clears weapon_ready, which the secondary needs too. It
    // therefore does not launch in this frame and costs no steam.
    EXPECT_FLOAT_EQ(player->steam, 100);
}

TEST(Melee, HitsTheBoxInFrontOfTheFeetOnly) {
    struct Case {
        int aim_facing;
        float box_centre_dx;  // from the feet; the box centre is 8 px above them
        bool breaks;
    };
    // The boxes are 16 px wide, so a centre 10 px away covers 2 to 18 px on one side of the feet.
    // No box reaches across them, which keeps front and back apart.
    const Case cases[] = {{1, 10, true}, {1, -10, false}, {0, -10, true}, {0, 10, false}};
    for (const Case& c : cases) {
        test::start_arena(FEET);
        weapon.aim_facing = c.aim_facing;
        player_timers.melee_timer = 1;  // no attack running
        // add_box takes the top left corner, hence 8 px off the centre's x and 16 px above the
        // feet.
        test::add_box({FEET.x + c.box_centre_dx - 8, FEET.y - 16});
        test::melee_frame(FRAME);
        EXPECT_EQ(test::box_count(), 1) << "no attack without the binding";
        test::hold(BIND_MELEE);
        test::melee_frame(FRAME);
        test::melee_frame(FRAME);
        EXPECT_EQ(test::box_count(), c.breaks ? 0 : 1) << c.aim_facing << " " << c.box_centre_dx;
    }
}

TEST(Melee, AnAttackLastsHalfASecondAndPlaysTheArmsStrip) {
    test::start_arena(FEET);
    player_timers.melee_timer = 1;
    test::hold(BIND_MELEE);
    test::melee_frame(0.04f);
    // Let go at once, so that the held binding cannot start a second attack during the count.
    test::hold(BIND_MELEE, false);
    int frames = 0;
    // Twelve steps reach 0.48 s, still within the half second; the thirteenth reaches 0.52 s and
    // ends the loop.
    while (player_timers.melee_timer <= MELEE_PERIOD && frames < 100) {
        test::melee_frame(0.04f);
        ++frames;
        if (frames == 2) {  // 0.08 s in: the second of seven frames of 1/14 s
            // At 0.08 s, 0.08 * 14 = 1.12 selects frame 1, and with frames 32 px wide its left
            // edge is at x 32.
            EXPECT_EQ(player->arm_sprite->getTextureRect(), sf::IntRect(32, 128, 32, 32));
        }
    }
    EXPECT_EQ(frames, 13);
    // Added once the timer is past the period, so a box broken here would mean that the old attack
    // still strikes.
    test::add_box({FEET.x, FEET.y - 16});
    test::melee_frame(0.04f);
    EXPECT_EQ(test::box_count(), 1) << "the attack is over";
}

}  // namespace
}  // namespace fw
