#include "reference_flood.hpp"

#include <forward_list>
#include <iterator>

namespace fw::test {

namespace {

using PointList = std::forward_list<GridPoint>;

// Position of the first node with the smallest cost; 0 for one node or none.
std::size_t open_list_min(const PointList& list, const NavGrid<NavCell>& grid) {
    std::size_t best = 0, position = 0;
    int best_cost = 0;
    for (const GridPoint& p : list) {
        const int cost = grid.at(p.x, p.y).cost;
        if (position == 0 || cost < best_cost) {
            best = position;
            best_cost = cost;
        }
        ++position;
    }
    return best;
}

GridPoint point_at(const PointList& list, std::size_t i) {
    return *std::next(list.begin(), static_cast<std::ptrdiff_t>(i));
}

void open_list_remove(PointList& list, std::size_t i) {
    if (i == 0) {
        list.pop_front();
        return;
    }
    list.erase_after(std::next(list.begin(), static_cast<std::ptrdiff_t>(i - 1)));
}

void open_list_append(PointList& list, PointList::iterator& tail, GridPoint p) {
    tail = list.empty() ? (list.push_front(p), list.begin()) : list.insert_after(tail, p);
}

}  // namespace

void reference_flood(int kind, GridPoint target, Footprint footprint) {
    NavState& s = *nav_state;
    NavGrid<NavCell>& grid = s.nav_grids[kind];
    for (NavCell& c : grid.cells) c = {0, 0, 0};
    grid.at(target.x, target.y) = {0, NAV_TARGET, 0};
    s.search_allowed[kind] = 0;
    PointList list;
    PointList::iterator tail;
    open_list_append(list, tail, target);
    TakenCells taken;
    while (!list.empty()) {
        const std::size_t i = open_list_min(list, grid);
        const GridPoint c = point_at(list, i);
        const int n = is_drone(kind) ? expand_flying(grid, c, footprint, taken)
                                     : expand_walking(grid, c, footprint, taken);
        for (int k = 0; k < n; ++k) open_list_append(list, tail, taken[k]);
        // The tail node stays valid unless it is the one removed.
        const bool removing_tail = std::next(list.begin(), static_cast<std::ptrdiff_t>(i)) == tail;
        open_list_remove(list, i);
        if (removing_tail && !list.empty()) {
            tail = list.begin();
            while (std::next(tail) != list.end()) ++tail;
        }
    }
}

}  // namespace fw::test
