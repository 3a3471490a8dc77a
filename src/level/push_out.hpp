// The one push-out rule every mover uses to leave the level's solid
// rectangles, and the two queries against the level's own geometry (walls
// and one-way platforms). The player, the enemies and the projectiles all
// build on these, so they depend on nothing but the level's collections.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "level/level.hpp"

namespace fw {

enum PushAxis : int { PUSH_HORIZONTAL = 0, PUSH_VERTICAL = 1, PUSH_SHORTER = 2 };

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
// (0, dy): lifts rect onto the platforms whose quarter line is below its centre.
sf::Vector2f push_up_pass_through(sf::FloatRect rect);

}  // namespace fw
