// The flood as the plain design writes it: a linked open list searched from
// its head for the smallest cost (ties to the earlier node) and unlinked by
// position. Slow on purpose; the fast open list must give the same grids.
#pragma once

#include "enemies/pathfinding.hpp"

namespace fw::test {

// Floods kind's grid of the current zone from target, as flood_nav_grid does.
void reference_flood(int kind, GridPoint target, Footprint footprint);

}  // namespace fw::test
