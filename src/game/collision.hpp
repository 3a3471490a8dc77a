// The one push-out rule every mover uses to leave the level's solid
// rectangles, the queries built on it, the player's movement resolution and
// the arena lock.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "game/player.hpp"
#include "level/level.hpp"

namespace fw {

enum PushAxis : int { PUSH_HORIZONTAL = 0, PUSH_VERTICAL = 1, PUSH_SHORTER = 2 };

constexpr int DASH_SUB_STEPS = 10;          // a 450 px/s dash cannot pass a thin wall in tenths
constexpr float PASS_THROUGH_LINE = 0.25f;  // fraction of a platform's height

inline sf::FloatRect level_rect(const LevelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Overlap of two rectangles; false unless it has positive width and height.
bool overlap(const sf::FloatRect& a, const sf::FloatRect& b, sf::FloatRect& out);
inline bool touches(const sf::FloatRect& a, const sf::FloatRect& b) {
    sf::FloatRect unused;
    return overlap(a, b, unused);
}

// One obstacle's push on a moving copy c: applied to c, added to sum.
void push_out_step(sf::FloatRect& c, const sf::FloatRect& obstacle, int axis, sf::Vector2f& sum);

// The push-out sums of rect against each rectangle of obstacles in order;
// later obstacles see the copy moved by the earlier ones.
template <class Range, class ToRect>
sf::Vector2f push_out(sf::FloatRect rect, int axis, const Range& obstacles, ToRect to_rect) {
    sf::Vector2f sum{0, 0};
    for (const auto& o : obstacles) push_out_step(rect, to_rect(o), axis, sum);
    return sum;
}

sf::Vector2f push_out_colliders(sf::FloatRect rect, int axis);
sf::Vector2f push_out_elevators(sf::FloatRect rect, int axis);
// (0, dy): lifts rect onto the platforms whose quarter line is below its centre.
sf::Vector2f push_up_pass_through(sf::FloatRect rect);

// Whether b touches (with positive area) at least one of the level's triggers.
bool touches_any_trigger(const sf::FloatRect& b);

// The player's motion this frame: vertical pass, then horizontal. Holding
// down keeps a platform from catching the player.
void resolve_player_motion(float dt, bool down_held);
// Moves p by its vertical speed and lets what it sinks into push it out.
void resolve_vertical(Player& p, PlayerTimers& t, float dt, bool down_held);
// Moves p by its horizontal speed, in tenths while a dash runs.
void resolve_horizontal(Player& p, const PlayerTimers& t, float dt);
// Holds the player inside a camera zone while it is fought over.
void apply_arena_lock();

}  // namespace fw
