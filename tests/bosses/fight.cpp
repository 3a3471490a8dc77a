/*
 * Plays a boss fight by stepping the real scene update in fixed frames of 1/60 s and watching what
 * changes in the game's global state. A test first starts the level, then puts the player down and
 * walks him right until the boss wakes; each of these reports failure instead of waiting forever.
 * FightLog then steps the fight and finds launches by looking for projectiles young enough to have
 * appeared in the last frame.
 */
#include "fight.hpp"

#include <cmath>

#include "bosses/boss.hpp"
#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "support/bindings.hpp"
#include "support/harness.hpp"
#include "support/level_maps.hpp"

namespace fw::test {

namespace {

// A launch is noted in the frame it happened: the projectile has had one
// update since.
constexpr float FRESH = 1.5f * FIGHT_FRAME;

bool play_runs() {
    const CameraState& c = *camera;
    return game_scene->intro_done && c.zoom == c.target_zoom &&
           c.camera_zone_type == c.settled_zone_type && game_scene->settle_timer >= SETTLE_TIME;
}

bool near(sf::Vector2f a, sf::Vector2f b) {
    return std::hypot(a.x - b.x, a.y - b.y) < 8;
}

sf::Vector2f part_at(int part) {
    const auto parts = boss_parts();
    // A missing part is placed far outside any level, so near() fails for every real bullet.
    if (part >= static_cast<int>(parts.size()) || !parts[part]) return {-1e6f, -1e6f};
    return parts[part]->getPosition();
}

}  // namespace

bool step_until_play(int max_frames) {
    for (int i = 0; i < max_frames && !play_runs(); ++i) update_scene(FIGHT_FRAME);
    return engine().current_scene == SCENE_GAME && play_runs();
}

bool start_boss_level(int level) {
    reset_program_state();
    player_timers = PlayerTimers{};
    player_timers.dash_timer = 1;  // no dash swallowing the first inputs
    weapon = WeaponState{};
    weapon.main_weapon = MAIN_RAILGUN;
    test::use_level_map("");
    current_level = level;
    switch_scene(SCENE_GAME);
    return step_until_play(1200);
}

bool put_player(sf::Vector2f feet) {
    place_player(*player, feet);
    player->velocity_x = 0;
    player->velocity_y = 0;
    // One frame has to pass first: play_runs() still holds from the old position, and
    // step_until_play would return at once, before the camera noticed the move.
    update_scene(FIGHT_FRAME);
    return step_until_play(1200);
}

bool walk_right_into_fight(int max_frames) {
    hold(BIND_RIGHT);
    for (int i = 0; i < max_frames && !boss_fight_running(); ++i) update_scene(FIGHT_FRAME);
    hold(BIND_RIGHT, false);
    return boss_fight_running();
}

void FightLog::step() {
    const bool bomb_was_parked = bomb_parked();
    const float bomb_was_at = effects->unlocating_bomb.sprite->getPosition().y;
    update_scene(FIGHT_FRAME);
    time += FIGHT_FRAME;
    for (const Bullet& b : projectiles->hostile_bullets) {
        // Lifetime counts down. After one update a bullet is 0.017 s old, under the limit of 0.025
        // s; after two it is 0.033 s old, so each shot is logged once.
        if (b.lifetime < BULLET_LIFETIME - FRESH) continue;
        const sf::Vector2f at = b.sprite->getPosition();
        const bool hover = boss_state->boss_kind == BOSS_HOVER;
        if (!hover && near(at, part_at(TANK_RIGHT_CANNON))) shells.push_back(time);
        if (!hover && near(at, part_at(TANK_LEFT_CANNON))) left_shells.push_back(time);
        if (hover && near(at, part_at(HOVER_GUN))) {
            gun_shots.push_back(time);
            gun_shot_states.push_back(boss_state->boss_state);
        }
    }
    for (const BallisticMissile& m : effects->missiles) {
        if (m.state == MISSILE_LAUNCH && m.timer > 1 - FRESH) missiles.push_back(time);
    }
    for (const Grenade& g : projectiles->grenades) {
        if (g.fuse > GRENADE_FUSE - FRESH) grenades.push_back(time);
    }
    // Dropped: it leaves its rest, or jumps back up to the drop point.
    const float bomb_at = effects->unlocating_bomb.sprite->getPosition().y;
    // A falling bomb's y only grows, so a drop in y of more than 1 px means that it was released
    // anew.
    if (!bomb_parked() && (bomb_was_parked || bomb_at < bomb_was_at - 1)) bombs.push_back(time);
}

void FightLog::run(float seconds, const std::function<void()>& keep) {
    // Half a frame is taken off so that rounding in the summed time cannot add a frame: one second
    // from 0 ends at 0.992, which gives exactly 60 frames.
    const float end = time + seconds - FIGHT_FRAME / 2;
    while (time < end && engine().current_scene == SCENE_GAME) {
        if (keep) keep();
        step();
    }
}

std::vector<float> intervals(const std::vector<float>& times) {
    std::vector<float> out;
    // Fewer than two times give an empty result.
    for (std::size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
    return out;
}

}  // namespace fw::test
