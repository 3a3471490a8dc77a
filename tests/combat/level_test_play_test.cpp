// The test level played through the real game scene: the player takes each
// main weapon and the melee attack to the level's boxes and breaks one with
// each, aiming with the mouse as a player would.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/projectiles.hpp"
#include "core/engine.hpp"
#include "core/settings.hpp"
#include "fixture.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "level_play.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr float FRAME = PLAY_FRAME;

// The test level with the given main weapon, stepped until play runs.
bool start_test_level(MainWeapon main_weapon) {
    return start_level_playing(TEST_LEVEL, main_weapon);
}

TEST(TestLevelPlay, EveryMainWeaponBreaksABox) {
    struct Case {
        const char* what;
        MainWeapon main_weapon;
        float stand_x;
        int hold_frames;  // the fire binding is held this long, then released
    };
    const Case cases[] = {
        {"railgun from a distance", MAIN_RAILGUN, 860, 1},
        {"mi-steel launcher from a distance", MAIN_MI_STEEL, 860, 1},
        {"axe swung beside the box", MAIN_AXE, 918, 20},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(start_test_level(c.main_weapon)) << c.what;
        place_player(*player, {c.stand_x, FLOOR_Y});
        for (int i = 0; i < 10; ++i) update_scene(FRAME);  // the camera follows
        ASSERT_TRUE(playing()) << c.what;
        const int score = settings.score;
        test::hold(BIND_SHOOT);
        for (int i = 0; i < c.hold_frames; ++i) {
            point_mouse_at({FIRST_BOX.left + 8, FIRST_BOX.top + 8});
            update_scene(FRAME);
        }
        test::hold(BIND_SHOOT, false);
        EXPECT_GE(frames_until_the_box_breaks(120), 0) << c.what;
        EXPECT_EQ(settings.score, score + 10) << c.what;
    }
}

TEST(TestLevelPlay, TheMeleeAttackBreaksTheBoxInFront) {
    ASSERT_TRUE(start_test_level(MAIN_RAILGUN));
    place_player(*player, {918, FLOOR_Y});
    for (int i = 0; i < 10; ++i) {
        point_mouse_at({1000, 472});
        update_scene(FRAME);
    }
    ASSERT_TRUE(first_box_standing()) << "no attack without the binding";
    test::hold(BIND_MELEE);
    EXPECT_GE(frames_until_the_box_breaks(40), 0);
}

}  // namespace
}  // namespace fw
