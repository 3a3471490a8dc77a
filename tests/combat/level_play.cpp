/*
 * Starts a level through the scene switch and steps it at a fixed frame time until play runs, then
 * lets tests aim and watch the first box. A level must be started before the rest is used, since
 * it reads the live scene, camera and level.
 */
#include "level_play.hpp"

#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"
#include "support/level_maps.hpp"
#include "support/pointer.hpp"

namespace fw {

bool playing() {
    const GameScene& g = *game_scene;
    const CameraState& c = *camera;
    // The zoom is compared exactly, so a camera still easing toward its target does not count as
    // playing.
    return g.intro_done && c.zoom == c.target_zoom && c.camera_zone_type == c.settled_zone_type &&
           g.settle_timer >= SETTLE_TIME;
}

bool start_level_playing(int level, MainWeapon main_weapon, SecondaryWeapon secondary_weapon) {
    test::reset_program_state();
    player_timers = PlayerTimers{};
    player_timers.dash_timer = 1;  // no dash swallowing the first inputs
    weapon = WeaponState{};
    weapon.main_weapon = main_weapon;
    weapon.secondary_weapon = secondary_weapon;
    test::use_level_map("");
    current_level = level;
    switch_scene(SCENE_GAME);
    // Gives up after 600 frames, which is 10 s at 1/60 s each.
    for (int i = 0; i < 600 && !playing(); ++i) update_scene(PLAY_FRAME);
    if (engine().current_scene != SCENE_GAME || !playing()) return false;
    // The first frames of play run the level-start melee frame at the spawn.
    for (int i = 0; i < 10; ++i) update_scene(PLAY_FRAME);
    return engine().current_scene == SCENE_GAME;
}

void point_mouse_at(sf::Vector2f world) {
    test::scripted_input().pointer = test::window_point(world);
}

}  // namespace fw

namespace fw {

bool first_box_standing() {
    for (const Box& b : level->level_boxes) {
        if (b.x == FIRST_BOX.left && b.y == FIRST_BOX.top) return true;
    }
    return false;
}

int frames_until_the_box_breaks(int max_frames) {
    const sf::Vector2f centre{FIRST_BOX.left + 8, FIRST_BOX.top + 8};
    for (int i = 0; i < max_frames; ++i) {
        point_mouse_at(centre);
        update_scene(PLAY_FRAME);
        // The frame number counts from 0, so a box broken by the first step gives 0 and callers
        // test for >= 0.
        if (!first_box_standing()) return i;
    }
    return -1;
}

}  // namespace fw
