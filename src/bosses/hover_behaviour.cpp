// The hover boss: it unfolds, then hovers at two heights in turn, following
// the player across its arena and shooting, drops grenades on a player right
// below it, and flies a bomb run over the edge where a player lingers. Broken
// armour plates slow all of it.
#include <cmath>

#include "bosses/boss.hpp"
#include "bosses/boss_behaviour.hpp"
#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "core/input.hpp"

namespace fw {

namespace {

// Unfolding: the stack on the hull slides down until it sits this close.
constexpr std::array<int, 3> UNFOLDING_PARTS = {3, 4, 5};
constexpr std::array<int, 3> UNFOLDING_BOXES = {2, 1, 8};  // the same parts' boxes
constexpr float UNFOLDED_GAP = 16;
constexpr float UNFOLD_SPEED = 14;
constexpr float FIRST_PHASE_EXTRA = 3;  // the first phase lasts 2 + 3 s

constexpr float LOW_HEIGHT = 180;
constexpr float HIGH_HEIGHT = 100;
constexpr float CLIMB_SPEED = 140;
constexpr float FOLLOW_SPEED = 110;
constexpr float FOLLOW_DEADBAND = 10;

constexpr float EDGE_TIME = 2.5f;  // beyond an edge this long: bomb run
constexpr float RIGHT_STATION = 5339;
constexpr float LEFT_STATION = 5039;
constexpr float RUN_SPEED = 110;
constexpr float RUN_DEPTH = 285;
constexpr float SINK_SPEED = 100;
constexpr float BOMB_DELAY = 2.5f;  // over the station this long: the bomb falls

constexpr float GRENADE_WINDOW = 15;  // half-width under the body that draws a grenade
constexpr float GRENADE_PERIOD = 2;
constexpr float GRENADE_SCALE = 2;
constexpr float GRENADE_BLAST_SCALE = 5;
constexpr float BULLET_SCALE = 2;

// Seconds between shots at full speed, by movement state.
float shot_period(int state) {
    if (state == HOVER_HIGH) return 1.5f;
    if (state == HOVER_BOMB_RUN) return 2;
    return 1;
}

sf::Vector2f part_position(int part) {
    return boss_state->hover.parts[part]->getPosition();
}

bool beyond_arena(float x) {
    return x > HOVER_ARENA_RIGHT || x < HOVER_ARENA_LEFT;
}

// A key acts when it goes down, not while it is held; bit marks it among
// the keys held last frame.
bool pressed_now(int key_code, int bit) {
    int& held = boss_state->hover.developer_keys_down;
    const bool was_down = (held & bit) != 0;
    const bool down = input().key_down(key_code);
    held = down ? held | bit : held & ~bit;
    return down && !was_down;
}

void read_developer_keys() {
    if (pressed_now(BOMB_RUN_KEY, 1)) boss_state->boss_state = HOVER_BOMB_RUN;
    if (pressed_now(DROP_BOMB_KEY, 2)) drop_bomb(part_position(HOVER_DROP_POINT));
}

void unfold(float dt) {
    BossState& b = *boss_state;
    HoverBoss& hover = b.hover;
    if (part_position(HOVER_BODY).y - part_position(UNFOLDING_PARTS[0]).y <= UNFOLDED_GAP) {
        b.boss_state = HOVER_LOW;
        hover.phase_timer += FIRST_PHASE_EXTRA;
        return;
    }
    const float step = UNFOLD_SPEED * dt;
    for (const int part : UNFOLDING_PARTS) hover.parts[part]->move(0, step);
    for (const int box : UNFOLDING_BOXES) hover.hit_boxes[box].top += step;
}

// Climbs or sinks toward height h; within one step of it (but not on it)
// the boss follows the player instead.
void hover_toward(float h, float d, float dt, float s) {
    const float y = part_position(HOVER_BODY).y;
    if (y > h) {
        const float step = -CLIMB_SPEED * dt * s;
        if (h - y <= step) {
            move_boss({0, step});
            return;
        }
    }
    if (y < h) {
        const float step = CLIMB_SPEED * dt * s;
        if (step <= h - y) {
            move_boss({0, step});
            return;
        }
    }
    if (y == h) return;
    if (d >= FOLLOW_DEADBAND) move_boss({FOLLOW_SPEED * dt * s, 0});
    if (d <= -FOLLOW_DEADBAND) move_boss({-FOLLOW_SPEED * dt * s, 0});
}

void fly_to_station(float station, float dt, float s) {
    const sf::Vector2f body = part_position(HOVER_BODY);
    const float step = (body.x >= station ? -RUN_SPEED : RUN_SPEED) * dt * s;
    if (std::abs(station - body.x) >= std::abs(step)) move_boss({step, 0});
    const float sink = SINK_SPEED * dt * s;
    if (body.y <= RUN_DEPTH && RUN_DEPTH - body.y >= sink) move_boss({0, sink});
}

// The bomb run; false when the bomb fell this frame, which ends the move.
bool bomb_run(sf::Vector2f p, float dt) {
    BossState& b = *boss_state;
    HoverBoss& hover = b.hover;
    const bool beyond = beyond_arena(p.x);
    if (beyond) {
        fly_to_station(p.x > HOVER_ARENA_RIGHT ? RIGHT_STATION : LEFT_STATION, dt,
                       hover.speed_factor);
    } else {
        b.boss_state = HOVER_LOW;  // the player came back in
    }
    if (hover.bomb_out) {
        if (bomb_parked()) hover.bomb_out = false;  // the last bomb has burst
        return true;
    }
    if (!beyond) {
        hover.phase_timer = 0;
        return true;
    }
    hover.phase_timer += dt;
    if (hover.phase_timer < BOMB_DELAY) return true;
    drop_bomb(part_position(HOVER_DROP_POINT));
    hover.phase_timer = 0;
    hover.bomb_out = true;
    return false;
}

void count_edge_time(sf::Vector2f p, float dt) {
    BossState& b = *boss_state;
    HoverBoss& hover = b.hover;
    if (!beyond_arena(p.x)) {
        hover.edge_timer = 0;
        return;
    }
    hover.edge_timer += dt;
    if (hover.edge_timer < EDGE_TIME) return;
    b.boss_state = HOVER_BOMB_RUN;
    hover.edge_timer = 0;
    hover.phase_timer = 0;
}

}  // namespace

void drive_hover(sf::Vector2f p, float dt) {
    BossState& b = *boss_state;
    read_developer_keys();
    const float s = b.hover.speed_factor;
    const sf::Vector2f body = part_position(HOVER_BODY);
    const float d = p.x - body.x;
    // At an edge of its arena with the player beyond it, the boss holds.
    const bool held =
        (body.x < HOVER_ARENA_LEFT && d <= 0) || (body.x > HOVER_ARENA_RIGHT && d >= 0);
    if (!held) {
        if (b.boss_state == HOVER_UNFOLDING) unfold(dt);
        if (b.boss_state == HOVER_HIGH) hover_toward(HIGH_HEIGHT, d, dt, s);
        if (b.boss_state == HOVER_LOW) hover_toward(LOW_HEIGHT, d, dt, s);
    }
    if (b.boss_state == HOVER_BOMB_RUN) {
        if (!bomb_run(p, dt)) return;
    } else {
        count_edge_time(p, dt);
    }
    run_tracks_sound(true);  // the hover boss is never at rest: its engine runs all fight
}

void hover_attack(sf::Vector2f p, float dt) {
    BossState& b = *boss_state;
    HoverBoss& hover = b.hover;
    const float s = hover.speed_factor;
    if (b.boss_state == HOVER_HIGH) {
        hover.bomb_timer -= dt;
        const float x = part_position(HOVER_BODY).x;
        // Run out, the timer waits for the player to pass right below.
        if (hover.bomb_timer < 0 && x - GRENADE_WINDOW < p.x && p.x < x + GRENADE_WINDOW) {
            spawn_grenade(part_position(HOVER_DROP_POINT), GRENADE_SCALE, GRENADE_BLAST_SCALE);
            hover.bomb_timer = GRENADE_PERIOD / s;
        }
    }
    if (b.boss_state == HOVER_UNFOLDING) return;
    hover.shot_timer -= dt;
    if (hover.shot_timer >= 0) return;
    spawn_bullet(part_position(HOVER_GUN), p, {.fast = true}, BULLET_SCALE);
    hover.shot_timer = shot_period(b.boss_state) / s;
}

}  // namespace fw
