/*
 * Measures how far two rectangles overlap and moves the first by that amount. The wall and
 * platform queries do this to their own copy of the mover and return only the summed movement,
 * which the caller has to apply.
 */
#include "level/push_out.hpp"

#include <algorithm>

#include "core/rect.hpp"

namespace fw {

bool overlap(const sf::FloatRect& a, const sf::FloatRect& b, sf::FloatRect& out) {
    const float left = std::max(a.left, b.left);
    const float top = std::max(a.top, b.top);
    const float right = std::min(a.left + a.width, b.left + b.width);
    const float bottom = std::min(a.top + a.height, b.top + b.height);
    // Edges that only meet do not overlap, so a rectangle resting flush against an obstacle is not
    // pushed.
    if (!(left < right && top < bottom)) return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

void push_out_step(sf::FloatRect& c, const sf::FloatRect& o, int axis, sf::Vector2f& sum) {
    sf::FloatRect i;
    if (!overlap(c, o, i)) return;
    bool horizontal = axis == PUSH_HORIZONTAL;
    // A square overlap is resolved vertically.
    if (axis != PUSH_HORIZONTAL && axis != PUSH_VERTICAL) horizontal = i.height > i.width;
    if (horizontal) {
        // A mover from 0 to 10 against an obstacle from 8 to 20 moves by -2; equal centres push
        // right.
        const float d = (centre_of(o).x > centre_of(c).x) ? -i.width : i.width;
        c.left += d;
        sum.x += d;
    } else {
        const float d = (o.top + o.height / 2 > c.top + c.height / 2) ? -i.height : i.height;
        c.top += d;
        sum.y += d;
    }
}

sf::Vector2f push_out_colliders(sf::FloatRect rect, int axis) {
    return push_out(rect, axis, level->level_colliders, level_rect);
}

sf::Vector2f push_up_pass_through(sf::FloatRect rect) {
    float dy = 0;
    for (const LevelRect& p : level->level_platforms) {
        sf::FloatRect i;
        if (!overlap(rect, level_rect(p), i)) continue;
        // A platform at y 100 of height 20 has its line at 105; a rect with top 70 and height 40
        // has its centre at 90, so it rises by 10.
        if (p.y + p.height * PASS_THROUGH_LINE > rect.top + rect.height / 2) {
            rect.top -= i.height;
            dy -= i.height;
        }
    }
    return {0, dy};
}

}  // namespace fw
