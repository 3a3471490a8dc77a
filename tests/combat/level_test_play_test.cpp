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
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr float FRAME = 1.0f / 60;
constexpr int TEST_LEVEL = 3;
// The first box of the test level, on the floor at y 480, and the floor in
// front of it where the player is put down.
const sf::FloatRect FIRST_BOX{928, 464, 16, 16};
constexpr float FLOOR_Y = 480;

bool playing() {
    const GameScene& g = *game_scene;
    const CameraState& c = *camera;
    return g.intro_done && c.zoom == c.target_zoom && c.camera_zone_type == c.settled_zone_type &&
           g.settle_timer >= SETTLE_TIME;
}

// The test level with the given main weapon, stepped until play runs.
bool start_test_level(int main_weapon) {
    test::reset_program_state();
    player_timers = PlayerTimers{};
    player_timers.dash_timer = 1;  // no dash swallowing the first inputs
    weapon = WeaponState{};
    weapon.main_weapon = main_weapon;
    level_map_override.clear();
    current_level = TEST_LEVEL;
    switch_scene(SCENE_GAME);
    for (int i = 0; i < 600 && !playing(); ++i) update_scene(FRAME);
    if (engine.current_scene != SCENE_GAME || !playing()) return false;
    // The first frames of play run the level-start melee frame at the spawn.
    for (int i = 0; i < 10; ++i) update_scene(FRAME);
    return true;
}

// Puts the mouse over a world point through the scene view and its zoom.
void point_mouse_at(sf::Vector2f world) {
    const sf::View& view = *engine.scene_view;
    const sf::Vector2f corner = view.getCenter() - view.getSize() / 2.0f;
    test::scripted_input().pointer = {
        static_cast<int>(std::lround((world.x - corner.x) / world_zoom)),
        static_cast<int>(std::lround((world.y - corner.y) / world_zoom))};
}

bool first_box_standing() {
    for (const Box& b : level->level_boxes) {
        if (b.x == FIRST_BOX.left && b.y == FIRST_BOX.top) return true;
    }
    return false;
}

// Steps frames with the mouse kept on the box until it breaks.
int frames_until_the_box_breaks(int max_frames) {
    const sf::Vector2f centre{FIRST_BOX.left + 8, FIRST_BOX.top + 8};
    for (int i = 0; i < max_frames; ++i) {
        point_mouse_at(centre);
        update_scene(FRAME);
        if (!first_box_standing()) return i;
    }
    return -1;
}

TEST(TestLevelPlay, EveryMainWeaponBreaksABox) {
    struct Case {
        const char* what;
        int main_weapon;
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
