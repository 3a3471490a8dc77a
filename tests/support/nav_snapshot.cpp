/*
 * Saves the values the nav grids follow from and restores them in order: the zone first, then each
 * enemy kind's flood that differs, then the search allowances.
 */
#include "support/nav_snapshot.hpp"

#include <algorithm>

namespace fw {

NavSnapshot save_nav_state() {
    const NavState& s = *nav_state;
    return {s.zone_built, s.nav_zone, s.search_allowed, s.floods};
}

void restore_nav_state(const NavSnapshot& snapshot) {
    NavState& s = *nav_state;
    // Two unbuilt zones count as equal, whatever their rectangles hold.
    const bool zone_differs = snapshot.zone_built != s.zone_built ||
                              (snapshot.zone_built && snapshot.nav_zone != s.nav_zone);
    if (zone_differs) {
        if (snapshot.zone_built) {
            s.zone_built = false;  // forces the classification
            build_nav_zone(snapshot.nav_zone);
        } else {
            init_pathfinding();
        }
    }
    for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
        const KindFlood& want = snapshot.floods[kind];
        if (s.floods[kind] == want) continue;
        if (want.flooded) {
            flood_nav_grid(kind, want.target, want.footprint);
        } else {
            NavGrid<NavCell>& g = s.nav_grids[kind];
            std::fill(g.cells.begin(), g.cells.end(), NavCell{});
            s.floods[kind] = {};
        }
    }
    // Written last, so nothing the rebuild or the floods above do to the allowances survives.
    s.search_allowed = snapshot.search_allowed;
}

}  // namespace fw
