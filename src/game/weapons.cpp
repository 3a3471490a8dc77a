// The weapon and melee steps of the player.
#include "game/weapons.hpp"

#include <cmath>

#include "bosses/boss.hpp"
#include "combat/boxes.hpp"
#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "enemies/behaviour.hpp"
#include "game/player.hpp"
#include "level/elevators.hpp"

namespace fw {

namespace {

const SwingRow* swing_row(int level) {
    for (const SwingRow& s : AXE_SWINGS) {
        if (s.level == level) return &s;
    }
    return nullptr;
}

float main_weapon_period(int main_weapon) {
    if (main_weapon < 0 || main_weapon >= static_cast<int>(MAIN_WEAPON_PERIODS.size())) return 0;
    return MAIN_WEAPON_PERIODS[main_weapon];
}

// One frame of an axe swing: the axe turns, and what it sweeps is hit until
// the swing has struck the boss once.
void swing_axe(Player& p, float dt) {
    const WeaponState& w = p.weapon;
    if (w.main_weapon != MAIN_AXE || !p.weapon_busy || !w.axe_sprite) return;
    const SwingRow* row = swing_row(w.swing_level);
    const float turn = (row ? row->rate : 0) * AXE_TURN_FACTOR * dt;
    w.axe_sprite->rotate(w.aim_facing == 1 ? turn : -turn);
    if (!w.can_hit_boss) return;
    const sf::FloatRect r = w.axe_sprite->getGlobalBounds();
    hit_boxes(r);
    press_elevator_button(r);
    if (!row) return;
    hit_enemy(row->enemy_damage, r, row->hit_kind);
    if (hit_boss(row->boss_damage, r, row->hit_kind)) weapon.can_hit_boss = false;
}

// The remainder carries over, so held fire keeps its rate exactly.
void run_cooldown(Player& p, float dt) {
    if (p.weapon_ready) return;
    p.weapon_cooldown -= dt;
    if (p.weapon_cooldown >= 0) return;
    p.weapon_cooldown += main_weapon_period(p.weapon.main_weapon);
    p.weapon_ready = true;
    p.weapon_busy = false;
}

void start_cooldown(Player& p) {
    p.weapon_ready = false;
    p.weapon_busy = true;
}

// A full pool makes no bullet, but the attempt costs a full period all the same.
void fire_railgun(Player& p, sf::Vector2f from, sf::Vector2f aim) {
    if (!projectiles->player_bullets.full()) {
        spawn_bullet(from, aim,
                     {.drop = WEAPON_HOLD_DROP,
                      .forward = RAILGUN_FORWARD,
                      .side = RAILGUN_SIDE,
                      .from_player = true,
                      .keep_side = p.weapon.aim_facing != 0},
                     1);
        play_one_shot(SOUND_RAILGUN_SHOT);
    }
    start_cooldown(p);
}

void launch_mi_steel(const Player& p, sf::Vector2f from, sf::Vector2f aim) {
    ProjectileState& s = *projectiles;
    if (s.mi_steel_shots.full()) {
        play_one_shot(SOUND_NO_AMMO);
        return;
    }
    SpriteHandle sprite = make_sprite(s.mi_steel_texture, {0, 0}, 1, MI_STEEL_DEPTH);
    sprite->setOrigin(MI_STEEL_TIP_X, MI_STEEL_TIP_Y);
    const float side = p.weapon.aim_facing == 1 ? -LAUNCHER_SIDE : LAUNCHER_SIDE;
    const AimedShot shot = aim_shot(from, aim, WEAPON_HOLD_DROP, LAUNCHER_FORWARD, side);
    const float a = shot.angle;
    sprite->setPosition(shot.muzzle);
    sprite->setRotation(a * DEGREES_PER_RADIAN);
    s.mi_steel_shots.append(
        {sprite, {MI_STEEL_SPEED * std::cos(a), MI_STEEL_SPEED * std::sin(a)}, 0, 0, 0});
    play_one_shot(SOUND_JET_STEAM);
}

// The axe winds up against the direction it will swing.
void release_axe(Player& p) {
    const AxeRelease release = axe_release(p.axe_charge, p.steam);
    p.steam -= release.cost;  // may dip below 0 until the steam step of this update
    weapon.swing_level = release.level;
    const SwingRow& row = *swing_row(release.level);
    play_one_shot(row.sound);
    if (p.weapon.axe_sprite) {
        p.weapon.axe_sprite->rotate(p.weapon.aim_facing == 1 ? -row.wind_up : row.wind_up);
    }
    p.weapon_busy = true;
    p.weapon_ready = false;
    weapon.can_hit_boss = true;
    p.weapon_cooldown = MAIN_WEAPON_PERIODS[MAIN_AXE];
    p.axe_charge = 0;
}

// Holding the binding charges; letting go after charging swings.
void axe_step(Player& p, float dt) {
    if (binding_down(BIND_SHOOT)) {
        if (p.weapon_ready) p.axe_charge += dt;
        return;
    }
    if (p.axe_charge > 0) release_axe(p);
}

void fire_main_weapon(Player& p, float dt, sf::Vector2f from, sf::Vector2f aim) {
    const int main_weapon = p.weapon.main_weapon;
    if (main_weapon == MAIN_AXE) {
        axe_step(p, dt);
        return;
    }
    if (!binding_down(BIND_SHOOT) || !p.weapon_ready) return;
    if (main_weapon == MAIN_RAILGUN) fire_railgun(p, from, aim);
    if (main_weapon == MAIN_MI_STEEL) {
        launch_mi_steel(p, from, aim);
        start_cooldown(p);
    }
}

// The steam is spent and the cooldown started even when nothing could fly.
// The secondary weapons leave weapon_busy alone.
void fire_secondary_weapon(Player& p, sf::Vector2f from, sf::Vector2f aim) {
    if (!binding_down(BIND_SECOND) || !p.weapon_ready) return;
    const int secondary = p.weapon.secondary_weapon;
    if (secondary == SECONDARY_DRONE && p.steam > DRONE_STEAM) {
        launch_kamikaze_drone(from, p.weapon.aim_facing);
        p.steam -= DRONE_STEAM;
        p.weapon_ready = false;
    } else if (secondary == SECONDARY_COLD_BREATH && p.steam > COLD_BREATH_STEAM) {
        launch_cold_breath(from, aim);
        p.steam -= COLD_BREATH_STEAM;
        p.weapon_ready = false;
    }
}

}  // namespace

AxeRelease axe_release(float charge, float steam) {
    if (charge < AXE_FULL_CHARGE) {
        if (steam >= AXE_MIDDLE_COST) return {3, AXE_MIDDLE_COST};
        return {2, 0};
    }
    if (steam >= AXE_STRONG_COST) return {4, AXE_STRONG_COST};
    return {3, AXE_MIDDLE_COST};
}

sf::FloatRect melee_rect(sf::Vector2f p, int aim_facing) {
    const float left = aim_facing == 1 ? p.x : p.x - MELEE_REACH;
    return {left, p.y - MELEE_HEIGHT, MELEE_REACH, MELEE_HEIGHT};
}

void update_weapons(float dt) {
    Player& p = *player;
    const sf::Vector2f from = player_position(p);
    const sf::Vector2f aim = mouse_world_position();
    swing_axe(p, dt);
    run_cooldown(p, dt);
    fire_main_weapon(p, dt, from, aim);
    fire_secondary_weapon(p, from, aim);
}

// One attack lasts the melee period; it hurts the boss at most once and
// enemies at most once, but breaks boxes and presses buttons every frame.
void update_melee(float dt) {
    Player& p = *player;
    PlayerTimers& t = player_timers;
    if (t.melee_timer > MELEE_PERIOD) {
        if (binding_down(BIND_MELEE)) {
            t.melee_timer = 0;
            p.melee_hit_boss = false;
            p.melee_hit_enemies = false;
        }
        return;
    }
    t.melee_timer += dt;
    if (p.arm_sprite) advance_animation(p.animations[ANIM_MELEE], *p.arm_sprite, dt);
    const sf::FloatRect r = melee_rect(player_position(p), p.weapon.aim_facing);
    hit_boxes(r);
    press_elevator_button(r);
    if (!p.melee_hit_boss && hit_boss(MELEE_DAMAGE, r, HIT_MELEE) != 0) p.melee_hit_boss = true;
    if (!p.melee_hit_enemies && hit_enemy(MELEE_DAMAGE, r, HIT_MELEE) != 0) {
        p.melee_hit_enemies = true;
    }
}

}  // namespace fw
