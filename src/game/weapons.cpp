// Weapon and melee steps. The firing rules land with the projectiles they
// spawn; until then the main and secondary weapons fire nothing. The melee
// attack needs no projectile and works already: it breaks boxes and presses
// elevator buttons.
#include "game/weapons.hpp"

#include "bosses/boss.hpp"
#include "combat/boxes.hpp"
#include "core/settings.hpp"
#include "enemies/behaviour.hpp"
#include "game/elevators.hpp"
#include "game/player.hpp"

namespace fw {

namespace {

constexpr float MELEE_REACH = 18;
constexpr float MELEE_HEIGHT = 16;
constexpr float MELEE_DAMAGE = 10;
constexpr int MELEE_HIT_KIND = 3;

}  // namespace

sf::FloatRect melee_rect(sf::Vector2f p, int aim_facing) {
    const float left = aim_facing == 1 ? p.x : p.x - MELEE_REACH;
    return {left, p.y - MELEE_HEIGHT, MELEE_REACH, MELEE_HEIGHT};
}

void update_weapons(float) {}

void update_melee(float dt) {
    Player& p = *player;
    PlayerTimers& t = player_timers;
    if (t.melee_timer > MELEE_PERIOD) {
        if (!binding_down(BIND_MELEE)) return;
        t.melee_timer = 0;
        p.melee_hit_boss = 0;
        p.melee_hit_enemies = 0;
        return;
    }
    t.melee_timer += dt;
    if (p.arm_sprite) advance_animation(p.animations[ANIM_MELEE], *p.arm_sprite, dt);
    const sf::FloatRect r = melee_rect(player_position(p), p.weapon.aim_facing);
    hit_boxes(r);
    press_elevator_button(r);
    if (p.melee_hit_boss == 0 && hit_boss(MELEE_DAMAGE, r, MELEE_HIT_KIND)) p.melee_hit_boss = 1;
    if (p.melee_hit_enemies == 0 && hit_enemy(MELEE_DAMAGE, r, MELEE_HIT_KIND))
        p.melee_hit_enemies = 1;
}

}  // namespace fw
