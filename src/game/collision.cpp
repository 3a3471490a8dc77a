#include "game/collision.hpp"

#include <algorithm>

#include "bosses/boss.hpp"
#include "combat/boxes.hpp"
#include "enemies/roster.hpp"
#include "game/boss_arena.hpp"
#include "game/player.hpp"
#include "level/elevators.hpp"

namespace fw {

sf::Vector2f push_out_elevators(sf::FloatRect rect, int axis) {
    const ElevatorSet& set = *elevator_set;
    sf::Vector2f sum{0, 0};
    for (int i = 0; i < set.elevator_count; ++i) {
        push_out_step(rect, platform_rect(set.elevators[i]), axis, sum);
    }
    return sum;
}

namespace {

float boss_push(const sf::FloatRect& b, int axis, bool vertical) {
    if (!boss_fight_running()) return 0;
    const sf::Vector2f d = push_out_boss_body(b, axis);
    return vertical ? d.y : d.x;
}

// The horizontal sums that stop the player; a walker passes elevator decks.
float horizontal_block(const sf::FloatRect& b, bool with_elevators) {
    float l = push_out_colliders(b, PUSH_HORIZONTAL).x + push_out_boxes(b, PUSH_HORIZONTAL).x;
    if (with_elevators) l += push_out_elevators(b, PUSH_HORIZONTAL).x;
    return l + boss_push(b, PUSH_HORIZONTAL, false);
}

}  // namespace

void resolve_vertical(Player& p, PlayerTimers& t, float dt, bool down_held) {
    move_player(p, {0, p.velocity_y * VERTICAL_UNIT * dt});
    const sf::FloatRect b = p.hit_box;
    const float s1 = push_out_colliders(b, PUSH_VERTICAL).y;
    const float e = push_up_pass_through(b).y;
    const float s2 = push_out_boxes(b, PUSH_VERTICAL).y;
    const float s3 = push_out_elevators(b, PUSH_VERTICAL).y;
    const float s4 = boss_push(b, PUSH_VERTICAL, true);
    const float f = s1 + s2 + s3 + s4;
    if (e < 0) {
        // A platform lifts the player only on the way down; other pushes
        // wait for the next frame.
        if (p.velocity_y >= 0 && !down_held) {
            p.grounded = true;
            t.coyote_timer = 0;
            p.velocity_y = 0;
            move_player(p, {0, e});
        }
        return;
    }
    if (f < 0) {
        p.grounded = true;
        t.coyote_timer = 0;
    } else {
        p.grounded = false;
        if (t.coyote_timer <= COYOTE_TIME && t.dash_timer >= DASH_LOCK_TIME) t.coyote_timer += dt;
    }
    if (f != 0) p.velocity_y = 0;
    move_player(p, {0, f});
}

void resolve_horizontal(Player& p, const PlayerTimers& t, float dt) {
    if (t.dash_timer <= DASH_LOCK_TIME) {
        const float step = p.velocity_x * HORIZONTAL_UNIT * dt / DASH_SUB_STEPS;
        for (int i = 0; i < DASH_SUB_STEPS; ++i) {
            move_player(p, {step, 0});
            const float l = horizontal_block(p.hit_box, true);
            if (l != 0) {
                move_player(p, {l, 0});
                p.velocity_x = 0;
                return;
            }
        }
        return;
    }
    move_player(p, {p.velocity_x * HORIZONTAL_UNIT * dt, 0});
    const float l = horizontal_block(p.hit_box, false);
    if (l != 0) {
        move_player(p, {l, 0});
        p.velocity_x = 0;
    }
}

void resolve_player_motion(float dt, bool down_held) {
    resolve_vertical(*player, player_timers, dt, down_held);
    resolve_horizontal(*player, player_timers, dt);
}

bool touches_any_trigger(const sf::FloatRect& b) {
    for (const LevelRect& t : level->level_triggers) {
        if (touches(b, level_rect(t))) return true;
    }
    return false;
}

namespace {

bool zone_fought_over() {
    return enemy_state->engaged_enemy_count > 0 || boss_fight_running();
}

void hold_in(Player& p, const sf::FloatRect& area) {
    const sf::FloatRect held = held_inside(p.hit_box, area);
    move_player(p, {held.left - p.hit_box.left, held.top - p.hit_box.top});
}

// The boss's arena while its boss is still to be beaten, else -1: it holds
// the player from his first step in, so the view never settles on him cut
// off at its edge before the fight has begun.
int waiting_arena() {
    if (!boss_present()) return -1;
    return boss_arena_index(level->level_triggers, level->level_points);
}

void show_outline(RectangleHandle outline, const LevelRect& t) {
    if (!outline) return;
    outline->setScale(1, 1);
    outline->setSize({t.width, t.height});
    outline->setPosition(t.x, t.y);
}

void push_back_inside(Player& p, const LevelRect& t, const sf::FloatRect& i) {
    const sf::FloatRect n = p.hit_box;
    const float dx = n.width - i.width;
    move_player(p, {t.x + t.width * 0.5f > n.left ? dx : -dx, 0});
    const float dy = n.height - i.height;
    move_player(p, {0, t.y + t.height * 0.5f > n.top ? dy : -dy});
}

}  // namespace

namespace {

// The lock only sees zones the hit box still touches, but at the longest
// frame a dash moves farther than the box is wide and could clear a zone's
// edge in one frame. A box that touched a fought-over zone (or the arena of a
// boss still to be beaten) before the motion and touches nothing of it after
// is brought back to where it is held, where smaller steps would have held it.
void hold_escaped_box(Player& p, const sf::FloatRect& before, int arena) {
    const std::vector<LevelRect>& triggers = level->level_triggers;
    const bool fought_over = zone_fought_over();
    for (std::size_t k = 0; k < triggers.size(); ++k) {
        const LevelRect& t = triggers[k];
        const sf::FloatRect zone = level_rect(t);
        const bool is_arena = int(k) == arena;
        if (t.type != "Camera" || !(fought_over || is_arena)) continue;
        if (!touches(before, zone) || touches(p.hit_box, zone)) continue;
        hold_in(p, is_arena ? arena_hold_area(t) : zone);
        return;
    }
}

}  // namespace

void apply_arena_lock(const sf::FloatRect& before) {
    Player& p = *player;
    const int arena = waiting_arena();
    hold_escaped_box(p, before, arena);
    const sf::FloatRect b = p.hit_box;
    if (!touches_any_trigger(b)) return;
    const std::vector<LevelRect>& triggers = level->level_triggers;
    const std::size_t count = triggers.size();
    for (std::size_t k = 0; k < count; ++k) {
        const LevelRect& t = triggers[k];
        sf::FloatRect i;
        if (!overlap(b, level_rect(t), i) || t.type != "Camera") continue;
        if (int(k) == arena) {
            show_outline(p.arena_outline, t);
            hold_in(p, arena_hold_area(t));
        } else if (zone_fought_over()) {
            show_outline(p.arena_outline, t);
            push_back_inside(p, t, i);
        } else if (p.arena_outline) {
            p.arena_outline->setScale(0, 0);
        }
    }
}

}  // namespace fw
