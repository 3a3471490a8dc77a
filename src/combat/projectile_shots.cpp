// Mi-steel shots: a heavy bolt that flies, sticks in walls and comes back to
// the player, who owns only six of them.
#include <cmath>

#include "combat/boxes.hpp"
#include "combat/game_sounds.hpp"
#include "combat/hit_targets.hpp"
#include "combat/player_state.hpp"
#include "combat/projectiles.hpp"
#include "core/render_list.hpp"
#include "level/push_out.hpp"

namespace fw {

namespace {

// The player has the shot back: the reload sound tells him so.
void return_shot(int i) {
    auto& pool = projectiles->mi_steel_shots;
    play_one_shot(SOUND_RELOAD);
    remove_drawable(pool[i].sprite);
    pool.remove_keeping_order(i);
}

bool shot_hits_target(sf::FloatRect tip) {
    if (strike(TARGET_ENEMIES, MI_STEEL_ENEMY_DAMAGE, tip, HIT_HEAVY)) return true;
    if (strike(TARGET_BOSS, MI_STEEL_BOSS_DAMAGE, tip, HIT_HEAVY)) return true;
    if (shoot_down_missile(tip) != 0) return true;
    return detonate_touched_grenade(tip);
}

// After a hit the shot bounces back for one frame and is returned on the next.
// A shot flying exactly vertically is not marked and can hit again.
void bounce_off_target(MiSteelShot& s) {
    if (s.velocity.x == 0) return;
    s.velocity.x = s.velocity.x > 0 ? -MI_STEEL_BOUNCE_SPEED : MI_STEEL_BOUNCE_SPEED;
    s.age = MI_STEEL_STUCK_TIME;
    s.spent = true;
    s.velocity.y = MI_STEEL_HIT_LIFT;
}

void fly_shot(MiSteelShot& s, sf::FloatRect tip, float dt) {
    if (hit_boxes(tip).x != 0) {
        if (s.velocity.x != 0) s.velocity.x = std::copysign(MI_STEEL_BOUNCE_SPEED, s.velocity.x);
        s.velocity.y = MI_STEEL_BOX_LIFT;
        return;
    }
    fly_with_gravity(*s.sprite, s.velocity, dt);
}

void update_flying_shot(int i, float dt) {
    MiSteelShot& s = projectiles->mi_steel_shots[i];
    const sf::Vector2f at = s.sprite->getPosition();
    const sf::FloatRect tip{at.x, at.y, 1, 1};
    const bool wall = touches_colliders(tip);
    // The time limit wins over a wall touched in the same frame.
    if (s.age > MI_STEEL_FLIGHT_TIME) {
        return_shot(i);
        return;
    }
    if (wall) s.stuck = true;  // it still finishes this frame's movement
    if (!s.spent && shot_hits_target(tip)) bounce_off_target(s);
    fly_shot(s, tip, dt);
}

}  // namespace

void update_mi_steel_shots(float dt) {
    auto& pool = projectiles->mi_steel_shots;
    for (int i = pool.count - 1; i >= 0; --i) {
        MiSteelShot& s = pool[i];
        s.age += dt;
        if (!s.stuck) {
            update_flying_shot(i, dt);
            continue;
        }
        if (touches(s.sprite->getGlobalBounds(), player->hit_box) || s.age > MI_STEEL_STUCK_TIME) {
            return_shot(i);
        }
    }
}

}  // namespace fw
