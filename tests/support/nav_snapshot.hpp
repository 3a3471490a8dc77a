// The path searches' state as a world snapshot keeps it: the few values the
// grids follow from, so a copy is cheap; restoring it rebuilds and re-floods
// only what differs and leaves every grid as it was.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <array>

#include "enemies/pathfinding.hpp"

namespace fw {

struct NavSnapshot {
    bool zone_built = false;
    sf::FloatRect nav_zone;
    std::array<bool, ENEMY_KIND_COUNT> search_allowed{};
    std::array<KindFlood, ENEMY_KIND_COUNT> floods{};
};

NavSnapshot save_nav_state();
void restore_nav_state(const NavSnapshot& snapshot);

}  // namespace fw
