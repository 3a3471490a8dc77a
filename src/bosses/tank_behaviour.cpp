// The steam tank: it reads where the player stands from its track, drives
// after him or stands and fires the cannon on his side, launches missiles at
// his column, and flees to the far end of its run when he stays on or under
// it too long, or when it is hit while standing.
#include <cmath>

#include "bosses/boss.hpp"
#include "bosses/boss_behaviour.hpp"
#include "combat/effects.hpp"
#include "combat/projectiles.hpp"

namespace fw {

namespace {

constexpr float FAR_RANGE = 300;   // beyond it the tank drives after the player
constexpr float FIRE_RANGE = 80;   // between it and FAR_RANGE the tank stands and fires
constexpr float UNDER_RANGE = 48;  // closer, and not much higher: at the tracks
constexpr float UNDER_HEIGHT = 32;
constexpr float ABOVE_HEIGHT = 80;   // within FAR_RANGE and this much higher: above it
constexpr float ON_TOP_HEIGHT = 30;  // within FIRE_RANGE and this much higher: on top
constexpr float NEAR_TIME = 4;       // seconds close by before the tank retreats
constexpr float DRIVE_SPEED = 120;
constexpr float RETREAT_SPEED = 300;
constexpr float CANNON_PERIOD = 1;
constexpr float MISSILE_PERIOD = 1;
constexpr float CANNON_AIM_RISE = 16;  // shells go for the player's middle
constexpr float SHELL_SCALE = 2;

sf::Vector2f track_position() {
    return boss_state->tank.parts[TANK_TRACK]->getPosition();
}

// Off at full speed toward the far end of the run.
void retreat() {
    BossState& b = *boss_state;
    b.boss_state = track_position().x > TANK_RETREAT_SPLIT ? TANK_DRIVING_LEFT : TANK_DRIVING_RIGHT;
    b.tank.retreating = true;
}

// Counts time spent close; after NEAR_TIME the tank retreats, and the count
// starts again unless keep_count (high above it the count goes on, so the
// tank keeps driving from end to end while the player stays up there).
void count_near(float dt, bool keep_count) {
    SteamTank& tank = boss_state->tank;
    tank.near_timer += dt;
    if (tank.near_timer < NEAR_TIME) return;
    retreat();
    if (!keep_count) tank.near_timer = 0;
}

void read_on_top(const sf::Vector2f t, sf::Vector2f p, float dt) {
    BossState& b = *boss_state;
    if (t.x > p.x) {
        b.tank_mode = TANK_MODE_ON_TOP_LEFT;
        count_near(dt, false);
    }
    if (t.x > p.x) {
        b.tank_mode = TANK_MODE_ON_TOP_LEFT;
    } else if (p.x > t.x) {
        b.tank_mode = TANK_MODE_ON_TOP_RIGHT;
    } else {
        return;
    }
    count_near(dt, false);
}

bool has_launcher_mode(int mode) {
    return mode >= TANK_MODE_CHASE_RIGHT && mode <= TANK_MODE_FIRE_LEFT;
}

void fire_cannon(sf::Vector2f p) {
    BossState& b = *boss_state;
    const int cannon = b.tank_mode == TANK_MODE_FIRE_RIGHT ? TANK_RIGHT_CANNON : TANK_LEFT_CANNON;
    spawn_bullet(b.tank.parts[cannon]->getPosition(), {p.x, p.y - CANNON_AIM_RISE},
                 {.keep_side = true}, SHELL_SCALE);
}

}  // namespace

// The later tests override the earlier ones' mode.
void think_tank(sf::Vector2f p, float dt) {
    BossState& b = *boss_state;
    if (b.tank_mode == TANK_MODE_IDLE && p.x > TANK_FIGHT_LINE) b.tank_mode = TANK_MODE_CHASE_LEFT;
    if (b.tank.retreating || b.tank_mode == TANK_MODE_IDLE) return;
    const sf::Vector2f t = track_position();
    const float dx = std::abs(t.x - p.x);
    const float dy = t.y - p.y;  // positive: the player is higher
    const bool player_left = t.x > p.x;
    if (dx > FAR_RANGE) {
        b.tank_mode = player_left ? TANK_MODE_CHASE_LEFT : TANK_MODE_CHASE_RIGHT;
        b.boss_state = player_left ? TANK_DRIVING_LEFT : TANK_DRIVING_RIGHT;
    }
    if (FIRE_RANGE < dx && dx < FAR_RANGE) {
        b.tank_mode = player_left ? TANK_MODE_FIRE_LEFT : TANK_MODE_FIRE_RIGHT;
        b.boss_state = TANK_STANDING;
    }
    if (dx < UNDER_RANGE && dy < UNDER_HEIGHT) {
        b.tank_mode = TANK_MODE_UNDER;
        count_near(dt, false);
    }
    if (dx < FAR_RANGE && dy > ABOVE_HEIGHT) {
        b.tank_mode = TANK_MODE_ABOVE;
        count_near(dt, true);
    } else if (dx < FIRE_RANGE && dy > ON_TOP_HEIGHT) {
        read_on_top(t, p, dt);
    }
}

void drive_tank(sf::Vector2f, float dt) {
    BossState& b = *boss_state;
    SteamTank& tank = b.tank;
    const float x = track_position().x;
    const float speed = tank.retreating ? RETREAT_SPEED : DRIVE_SPEED;
    if (b.boss_state == TANK_DRIVING_LEFT) {
        if (x > TANK_RUN_LEFT) {
            move_boss({-speed * dt, 0});
        } else {
            b.boss_state = TANK_STANDING;
            tank.retreating = false;
        }
    } else if (b.boss_state == TANK_DRIVING_RIGHT) {
        if (x < TANK_RUN_RIGHT) {
            move_boss({speed * dt, 0});
        } else {
            b.boss_state = TANK_STANDING;
            tank.retreating = false;
        }
    }
    run_tracks_sound(tank.retreating);  // the tracks only rumble on a full-speed retreat
}

void tank_attack(sf::Vector2f p, float dt) {
    BossState& b = *boss_state;
    SteamTank& tank = b.tank;
    if (tank_standing_to_fire(b.tank_mode)) {
        if (tank.cannon_timer <= 0) {
            tank.cannon_timer += CANNON_PERIOD;
            fire_cannon(p);
        } else {
            tank.cannon_timer -= dt;
        }
    }
    if (tank.missile_timer > 0) {
        tank.missile_timer -= dt;
        return;
    }
    if (!has_launcher_mode(b.tank_mode)) return;  // the timer waits, run out
    tank.missile_timer += MISSILE_PERIOD;
    launch_missile(tank.parts[TANK_LAUNCHER]->getPosition(), p.x, boss_state->reference_height);
}

}  // namespace fw
