/*
 * Folds the state of play into one 64-bit value, so that two runs can be compared by a single
 * number. play_state_hash passes one StateHash through the hash_ functions, which read the live
 * player, scene, enemy, boss, projectile, effect and level state and add it field by field. The
 * order and the type of each added value are part of the result: reordering, adding or dropping a
 * field changes the hash, and recorded replays no longer match. The scene's state has to exist
 * when it is called.
 */
#include "game/play_hash.hpp"

#include <cstdint>
#include <initializer_list>

#include "bosses/boss.hpp"
#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/gamepad.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "core/state_hash.hpp"
#include "enemies/roster.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/pause.hpp"
#include "game/player.hpp"
#include "level/elevators.hpp"
#include "level/level.hpp"

namespace fw {

namespace {

// The flags were four-byte 0 or 1 ints when the shipped replays were
// recorded, and are hashed as such, so those replays still verify.
void add_flag(StateHash& h, bool flag) {
    h.add(static_cast<std::int32_t>(flag));
}

// Covers more than the Player record: the timers, the weapon state and the gamepad aim are
// separate globals that also steer what the player does next.
void hash_player(StateHash& h) {
    const Player& p = *player;
    h.add(p.hit_box);
    // The int list gives flags and counters one common type, so the hash does not depend on how
    // each field is declared.
    for (int v :
         std::initializer_list<int>{p.melee_hit_boss, p.melee_hit_enemies, p.health, p.max_health,
                                    p.weapon_ready, p.weapon_busy, p.facing, p.grounded})
        h.add(v);
    for (float v : {p.steam, p.max_steam, p.steam_regen, p.steam_regen_delay, p.dash_cost,
                    p.velocity_x, p.velocity_y, p.axe_charge, p.weapon_cooldown})
        h.add(v);
    const PlayerTimers& t = player_timers;
    for (float v : {t.hit_cooldown, t.coyote_timer, t.dash_timer, t.melee_timer, t.regen_timer})
        h.add(v);
    for (int v :
         std::initializer_list<int>{weapon.swing_level, weapon.can_hit_boss, weapon.aim_facing})
        h.add(v);
    h.add(weapon.main_weapon);
    h.add(weapon.secondary_weapon);
    h.add(pad_aim.active);
    h.add(pad_aim.direction);
}

void hash_scene(StateHash& h) {
    const CameraState& c = *camera;
    h.add(c.zoom);
    h.add(c.target_zoom);
    for (int v : {c.camera_zone_type, c.settled_zone_type, c.camera_zone_index}) h.add(v);
    // The engine holds this zoom apart from the camera's own two, so it is added separately.
    h.add(engine().world_zoom);
    const GameScene& g = *game_scene;
    for (float v : {g.settle_timer, g.intro_duration, g.intro_elapsed}) h.add(v);
    add_flag(h, g.intro_done);
    h.add(pause_menu->paused);
    // Score and weapon unlocks belong here because pickups change them during play.
    h.add(settings.score);
    h.add(settings.progress.unlocked_levels);
    h.add(settings.progress.main_weapons);
    h.add(settings.progress.secondary_weapons);
    for (std::int32_t best : settings.progress.best_scores) h.add(best);
    // The generator's whole state: a draw more or less is another state.
    const RandomState random = save_random();
    // Added as raw bytes, so the layout of RandomState is part of the hash too.
    h.bytes(&random, sizeof random);
}

void hash_enemies(StateHash& h) {
    // The count goes in ahead of the entries, so lists of different length differ from the first
    // value on.
    h.add(enemy_state->enemies.size());
    h.add(enemy_state->engaged_enemy_count);
    for (const Enemy& e : enemy_state->enemies) {
        h.add(e.kind);
        h.add(e.velocity);
        for (std::uint8_t s : {e.steer.left, e.steer.right, e.steer.up, e.steer.down}) h.add(s);
        add_flag(h, e.animation.loops);
        // Only the animation's clock and loop flag are added; the frame being shown is not.
        for (float v : {e.animation.elapsed, e.health, e.slow_time, e.slow_factor, e.attack_clock,
                        e.repath_clock, e.flash_time})
            h.add(v);
    }
}

// Adds the tank's and the hover boss's fields whichever kind is being fought. The fields of the
// one not in play must therefore also be the same in every run.
void hash_boss(StateHash& h) {
    const BossState& b = *boss_state;
    h.add(b.boss_kind);
    h.add(b.boss_health);
    h.add(b.boss_flash_time);
    h.add(b.boss_state);
    h.add(b.tank_mode);
    h.add(b.reference_height);
    // Hit boxes are added one after another without a count, in the order boss_hit_boxes gives
    // them.
    for (const sf::FloatRect& box : boss_hit_boxes()) h.add(box);
    const SteamTank& t = b.tank;
    for (float v : {t.cannon_timer, t.missile_timer, t.near_timer}) h.add(v);
    add_flag(h, t.retreating);
    const HoverBoss& o = b.hover;
    for (float v : {o.edge_timer, o.phase_timer, o.speed_factor, o.shot_timer, o.bomb_timer})
        h.add(v);
    add_flag(h, o.bomb_out);
    for (int hits : o.plate_hits) h.add(hits);
    h.add(o.developer_keys_down);
}

// Works for any pool that has a count and can be iterated; fields adds one item's values. Items go
// in pool order, so the same items in another order give another hash.
template <class Pool, class Fields>
void hash_pool(StateHash& h, const Pool& pool, Fields fields) {
    h.add(pool.count);
    for (const auto& item : pool) fields(item);
}

void hash_projectiles(StateHash& h) {
    const ProjectileState& p = *projectiles;
    // Shared by the player's and the hostile bullets, so both pools add the same fields. Positions
    // are left to hash_places.
    const auto bullet = [&](const Bullet& b) {
        h.add(b.velocity);
        h.add(b.lifetime);
    };
    hash_pool(h, p.player_bullets, bullet);
    hash_pool(h, p.hostile_bullets, bullet);
    hash_pool(h, p.mi_steel_shots, [&](const MiSteelShot& s) {
        h.add(s.velocity);
        add_flag(h, s.stuck);
        add_flag(h, s.spent);
        h.add(s.age);
    });
    hash_pool(h, p.grenades, [&](const Grenade& g) {
        h.add(g.velocity);
        for (float v : {g.sprite_scale, g.blast_scale, g.fuse}) h.add(v);
    });
    hash_pool(h, p.explosions, [&](const Explosion& e) {
        add_flag(h, e.animation.loops);
        h.add(e.animation.elapsed);
        add_flag(h, e.friendly);
        h.add(e.scale);
    });
}

void hash_effects(StateHash& h) {
    const EffectState& e = *effects;
    // Drones are added whether active or not. Values left over in an idle one still count, so
    // changing how it is reset changes the hash.
    for (const KamikazeDrone& d : e.drones) {
        h.add(d.heading);
        h.add(d.age);
        add_flag(h, d.active);
    }
    h.add(e.cold_breath.velocity);
    h.add(e.cold_breath.age);
    add_flag(h, e.cold_breath.active);
    for (const BallisticMissile& m : e.missiles) {
        for (float v : {m.vertical_speed, m.target_x, m.timer}) h.add(v);
        // The state goes in as an int, so renumbering its values would change the hash.
        h.add(static_cast<int>(m.state));
    }
    h.add(e.unlocating_bomb.vertical_speed);
    h.add(e.unlocating_bomb.fuse);
    add_flag(h, e.unlocating_bomb.landed);
}

void hash_level(StateHash& h) {
    const ElevatorSet& s = *elevator_set;
    h.add(s.elevator_count);
    // Stops at elevator_count; any slots behind it stay out of the hash.
    for (int i = 0; i < s.elevator_count; ++i) h.add(s.elevators[i].target_stop);
    const LevelState& l = *level;
    h.add(l.level_boxes.size());
    // A box is added as one rectangle, so its position is covered here and hash_places need not
    // visit it.
    for (const Box& b : l.level_boxes) h.add(sf::FloatRect{b.x, b.y, b.width, b.height});
    h.add(l.level_pickups.size());
    for (const Pickup& p : l.level_pickups) h.add(p.kind);
    // Presses and jets add their clocks without a count in front, unlike boxes and pickups.
    for (const Press& p : l.level_presses) h.add(p.phase);
    for (const JetStream& j : l.level_jets) {
        add_flag(h, j.loops);
        h.add(j.timer);
        h.add(j.cooldown);
    }
}

// Where an object of play stands: the sprite or shape that carries its
// position (enemies, projectiles, effects, the boss's parts, elevators,
// boxes). How it is drawn (its picture, colour, the backgrounds) is left out,
// so a change to the pictures alone keeps replays valid.
template <class T>
void add_place(StateHash& h, DrawHandle<T> handle) {
    // Whether there is a sprite is added first, so a missing one differs from one standing at the
    // origin.
    h.add(handle != nullptr);
    if (!handle) return;
    // Sprites and shapes are both read through their common base, which gives the transform alone
    // and no texture or colour.
    const sf::Transformable& t = *handle;
    h.add(t.getPosition());
    h.add(t.getScale());
    h.add(t.getRotation());
}

// A second pass over objects whose other fields were added earlier. Each loop follows its
// container's order, and that order is part of the hash as well.
void hash_places(StateHash& h) {
    for (const Enemy& e : enemy_state->enemies) add_place(h, e.sprite);
    const ProjectileState& p = *projectiles;
    for (const Bullet& b : p.player_bullets) add_place(h, b.sprite);
    for (const Bullet& b : p.hostile_bullets) add_place(h, b.sprite);
    for (const MiSteelShot& m : p.mi_steel_shots) add_place(h, m.sprite);
    for (const Grenade& g : p.grenades) add_place(h, g.sprite);
    for (const Explosion& e : p.explosions) add_place(h, e.sprite);
    const EffectState& e = *effects;
    for (const KamikazeDrone& d : e.drones) add_place(h, d.sprite);
    add_place(h, e.cold_breath.sprite);
    for (const BallisticMissile& m : e.missiles) add_place(h, m.sprite);
    add_place(h, e.unlocating_bomb.sprite);
    for (SpriteHandle part : boss_parts()) add_place(h, part);
    const ElevatorSet& s = *elevator_set;
    for (int i = 0; i < s.elevator_count; ++i) add_place(h, s.elevators[i].platform);
    for (const Press& press : level->level_presses) add_place(h, press.sprite);
    // The view is optional; without one, nothing is added for it.
    if (engine().scene_view) h.add(engine().scene_view->getCenter());
}

}  // namespace

std::uint64_t play_state_hash() {
    // A fresh hash for each call, so the result depends on the present state alone and not on
    // earlier calls.
    StateHash h;
    hash_player(h);
    hash_scene(h);
    hash_enemies(h);
    hash_boss(h);
    hash_projectiles(h);
    hash_effects(h);
    hash_level(h);
    hash_places(h);
    return h.value();
}

}  // namespace fw
