/*
 * Builds a level's scene and runs it frame by frame, from the opening to the score screen.
 * init_game_scene sets up the shared state in a fixed order, and update_game_scene then drives
 * each frame unless the game is paused. play_frame runs only when the opening is done and the
 * camera has stayed settled for SETTLE_TIME, so play stands still while the view moves to a new
 * zone; HUD, camera, zoom and parallax go on meanwhile. When play_frame ends the level it switches
 * scene and returns false, and the rest of that frame is skipped.
 */
#include "game/game_scene.hpp"

#include <memory>

#include "bosses/boss.hpp"
#include "combat/game_sounds.hpp"
#include "combat/projectiles.hpp"
#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/gamepad.hpp"
#include "core/rect.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "enemies/behaviour.hpp"
#include "game/attempt_record.hpp"
#include "game/camera.hpp"
#include "game/collision.hpp"
#include "game/hud.hpp"
#include "game/level_start.hpp"
#include "game/mechanics.hpp"
#include "game/pause.hpp"
#include "game/player.hpp"
#include "game/weapons.hpp"
#include "level/elevators.hpp"
#include "level/level_loader.hpp"

namespace fw {

namespace {

const LevelScene NO_LEVEL_SCENE{0.0f, nullptr, false, false};

const LevelScene& level_scene() {
    if (current_level < 0 || current_level >= static_cast<int>(LEVEL_SCENES.size()))
        return NO_LEVEL_SCENE;
    return LEVEL_SCENES[current_level];
}

template <class Shape>
DrawHandle<Shape> add_iris_shape(std::unique_ptr<Shape> shape) {
    // A see-through fill inside a black outline: the world shows through the shape and the border
    // hides what surrounds it.
    shape->setFillColor(sf::Color::Transparent);
    shape->setOutlineColor(sf::Color::Black);
    shape->setOutlineThickness(IRIS_BORDER);
    return add_drawable(std::move(shape), 1);
}

void create_opening() {
    GameScene& g = *game_scene;
    auto circle = std::make_unique<sf::CircleShape>(0.5f);
    circle->setOrigin(0.5f, 0.5f);
    g.iris_circle = add_iris_shape(std::move(circle));
    auto frame = std::make_unique<sf::RectangleShape>(sf::Vector2f{150, 250});
    frame->setOrigin(75, 125);
    g.iris_frame = add_iris_shape(std::move(frame));
    g.intro_done = false;
    g.intro_duration = level_scene().intro_duration;
    if (level_scene().iris_frame_hidden) g.iris_frame->setScale(0, 0);
}

void start_level_music() {
    const LevelScene& scene = level_scene();
    if (!scene.music) return;
    sf::Music* music = add_music(scene.music, LEVEL_MUSIC_VOLUME, true);
    if (music) music->setLoop(scene.music_loops);
}

void place_at_spawn() {
    Player& p = *player;
    // The view is set on the spawn point at once, so follow_camera need not travel there from the
    // last centre.
    if (engine().scene_view) engine().scene_view->setCenter(p.spawn_point);
    place_player(p, p.spawn_point);
}

// The hit box's centre strictly inside an "EndLevel" trigger wins the level.
bool reached_level_end() {
    const sf::FloatRect b = player->hit_box;
    if (!touches_any_trigger(b)) return false;
    const sf::Vector2f c = centre_of(b);
    for (const LevelRect& t : level->level_triggers) {
        if (t.x < c.x && c.x < t.x + t.width && t.y < c.y && c.y < t.y + t.height &&
            t.type == "EndLevel")
            return true;
    }
    return false;
}

// The danger markers stand on the boss's floor as it was when the level began.
void record_boss_reference_height() {
    BossState& b = *boss_state;
    // The part is read for these two kinds alone; otherwise boss_parts() is not indexed and the
    // height is 0.
    const bool has_body = b.boss_kind == BOSS_STEAM_TANK || b.boss_kind == BOSS_HOVER;
    b.reference_height = has_body ? boss_parts()[REFERENCE_PART]->getPosition().y : 0;
}

void run_level_camera(float dt) {
    // camera_level indexes its table unchecked, so the range is tested here; other levels just
    // follow the player.
    if (current_level >= 0 && current_level < static_cast<int>(LEVEL_CAMERAS.size())) {
        camera_level(current_level, dt);
    } else {
        follow_player(dt);
    }
}

void update_secondary_effect(float dt) {
    if (weapon.secondary_weapon == SECONDARY_DRONE) update_drones(mouse_world_position(), dt);
    if (weapon.secondary_weapon == SECONDARY_COLD_BREATH) update_cold_breath(dt);
}

}  // namespace

void create_weapon_sprites() {
    // The reset comes first so that it cannot undo the handles and flags set below.
    reset_weapon_state_keeping_loadout();
    weapon.railgun_sprite = make_sprite(load_texture("Assets/Sprites/raygun.png"), {0, 0}, 1, 41);
    weapon.railgun_sprite->setOrigin(4, 6);
    weapon.axe_sprite = make_sprite(load_texture("Assets/Sprites/Axe.png"), {0, 0}, 1, 1);
    weapon.axe_sprite->setOrigin(5, 6);
    weapon.launcher_sprite =
        make_sprite(load_texture("Assets/Sprites/mi-steel_launcher.png"), {0, 0}, 1, 1);
    weapon.launcher_sprite->setOrigin(3, 5);
    weapon.aim_facing = 1;
    weapon.can_hit_boss = true;
}

void init_game_scene() {
    begin_attempt();  // before anything draws a random number
    game_scene.reset();
    pause_menu.reset();
    boss_state.reset();  // no fight until a boss is set up by the level
    game_scene->settle_timer = SETTLE_TIME;
    settings.score = 0;
    save_settings();
    load_game_sounds();
    *camera = CameraState{0, 0, 0, 0, 0, {}};
    // Has to follow the camera assignment, which empties the parallax handles filled here. That
    // assignment also sets the zoom to 0, so the view opens out as ease_zoom raises it.
    create_backgrounds();
    create_player();
    load_level();
    // boss_state was reset above and the level sets up the boss, so this must wait for load_level.
    record_boss_reference_height();
    reset_projectile_pools();
    create_hud();
    create_weapon_sprites();
    place_at_spawn();
    engine().world_zoom = camera->zoom;  // the pointer maps to the world at the level's zoom
    create_opening();
    start_level_music();
    create_pause_overlay();
}

bool camera_settled() {
    const CameraState& cam = *camera;
    // Exact comparison works because ease_zoom ends on the target itself and follow_camera copies
    // the zone type when its move ends.
    return cam.zoom == cam.target_zoom && cam.camera_zone_type == cam.settled_zone_type;
}

bool play_frame(float dt) {
    Player& p = *player;
    // Health is tested at the start, so a deadly blow is acted on in the next frame played. A
    // frame that both empties the health and reaches the level's end therefore counts as won, by
    // the test below.
    if (p.health <= 0) {
        note_level_end(false);
        final_player_health = p.health;  // the player record ends with this scene
        switch_scene(SCENE_SCORE);
        return false;
    }
    // Runs before update_player, so the boss acts on where the player stood when the frame began.
    if (current_level == 0 || current_level == 1) update_boss(player_position(p), dt);
    update_player(PLAYER_PLAY, dt);
    update_enemies(dt);
    update_projectiles(mouse_world_position(), dt);
    update_secondary_effect(dt);
    move_player(p, update_elevators(p.hit_box, player_position(p), dt));
    update_level_mechanics(dt);
    if (reached_level_end()) {
        note_level_end(true);
        final_player_health = p.health;  // the player record ends with this scene
        switch_scene(SCENE_SCORE);
        return false;
    }
    return true;
}

void run_opening(float dt) {
    GameScene& g = *game_scene;
    // play_frame is held back until intro_done, so the player is updated either here or there,
    // never twice in a frame.
    if (g.intro_duration > g.intro_elapsed) {
        update_player(PLAYER_OPENING, dt);
        const sf::Vector2f c = centre_of(player->hit_box);
        if (engine().scene_view) engine().scene_view->setCenter(c);
        const float r = g.iris_circle->getRadius() + IRIS_GROWTH * dt;
        g.iris_circle->setPosition(c);
        g.iris_circle->setRadius(r);
        // A circle's origin is measured from its top-left corner, so it has to grow with the
        // radius to keep the iris centred on the player.
        g.iris_circle->setOrigin(r, r);
        g.iris_frame->setPosition(c);
        g.intro_elapsed += dt;
        hide_hud();
    } else if (!g.intro_done) {
        show_hud();
        g.iris_circle->setScale(0, 0);
        g.iris_frame->setScale(0, 0);
        g.intro_done = true;
    }
}

void update_game_scene(float dt) {
    if (pause_menu->paused) return;
    // The pad aims from the gun, where the player stood when the frame began.
    pad_aim.origin = player_position(*player) - sf::Vector2f(0, WEAPON_HOLD_DROP);
    GameScene& g = *game_scene;
    if (!camera_settled() || !g.intro_done) {
        // An unsettled camera starts the wait afresh. The frame that brings the timer up to
        // SETTLE_TIME still does not play; the next one can.
        g.settle_timer = 0;
    } else if (g.settle_timer < SETTLE_TIME) {
        g.settle_timer += dt;
    } else if (!play_frame(dt)) {
        return;
    }
    release_finished_one_shots();
    run_opening(dt);
    refresh_hud();
    // The order matters: the camera sets the target zoom, ease_zoom sizes the view on its way
    // there, and update_parallax fits the layers to the final centre and size.
    run_level_camera(dt);
    ease_zoom(dt);
    update_parallax();
}

void game_key_pressed(const sf::Event::KeyEvent& key) {
    pause_key(key.code);
}

void game_mouse_pressed(const sf::Event::MouseButtonEvent&) {
    pause_click();
}

void game_mouse_moved(const sf::Event::MouseMoveEvent& move) {
    // Pointer moves count only while paused; keys and clicks are passed on either way.
    if (pause_menu->paused) pause_hover(move.x, move.y);
}

}  // namespace fw
