/*
 * Finds the camera zone around the boss and works out where the player's hit box is held in it:
 * boss_arena_index picks the zone, arena_hold_area narrows it and held_inside moves a box into the
 * result.
 */
#include "game/boss_arena.hpp"

#include <algorithm>

namespace fw {

namespace {

bool strictly_inside(float x, float y, const LevelRect& t) {
    return t.x < x && x < t.x + t.width && t.y < y && y < t.y + t.height;
}

}  // namespace

int boss_arena_index(const std::vector<LevelRect>& triggers, const std::vector<LevelRect>& points) {
    // A later "Boss" point replaces the boss set up at an earlier one.
    const auto boss = std::find_if(points.rbegin(), points.rend(),
                                   [](const LevelRect& p) { return p.type == "Boss"; });
    if (boss == points.rend()) return -1;
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].type == "Camera" && strictly_inside(boss->x, boss->y, triggers[i]))
            return static_cast<int>(i);
    return -1;
}

sf::FloatRect arena_hold_area(const LevelRect& zone) {
    // Capped at half the width, so a very narrow zone shrinks to zero width at its middle, never
    // below.
    const float inset = std::min(ARENA_SIDE_CLEARANCE, zone.width / 2);
    return {zone.x + inset, zone.y, zone.width - 2 * inset, zone.height};
}

sf::FloatRect held_inside(const sf::FloatRect& b, const sf::FloatRect& area) {
    sf::FloatRect held = b;
    // A box larger than the area would put the upper bound under the lower one, which std::clamp
    // does not allow; max then pins it to the left or top edge.
    held.left =
        std::clamp(b.left, area.left, std::max(area.left, area.left + area.width - b.width));
    held.top = std::clamp(b.top, area.top, std::max(area.top, area.top + area.height - b.height));
    return held;
}

}  // namespace fw
