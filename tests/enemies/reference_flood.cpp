// Written straight from the plain design, rule by rule, sharing nothing with
// the game's flood but the zone's cell classes: a singly linked open list of
// heap nodes walked from its head, and every neighbour condition spelled out
// as a scan of its cells.
#include "reference_flood.hpp"

namespace fw::test {

namespace {

// A node owns its payload, which is a heap object of its own; remove() frees both.
struct Node {
    GridPoint* payload;
    Node* next;
};

struct Flood {
    // Refers to the live grid in nav_state, so each write is at once part of the result.
    NavGrid<NavCell>& grid;
    // Width and height of the footprint in cells. A position names its bottom left cell, so the
    // body extends to the right and upwards.
    int wc, hc;
    Node* head = nullptr;

    NavCell& cell(int x, int y) { return grid.at(x, y); }

    // The class of the cell; outside the grid counts as solid.
    int map(int x, int y) const {
        // Counting the outside as solid lets the scans below run past the edges without bounds
        // checks of their own.
        const NavGrid<std::uint8_t>& m = nav_state->nav_map;
        if (x < 0 || y < 0 || x >= m.columns || y >= m.rows) return NAV_SOLID;
        return m.at(x, y);
    }
    // The highest class in rows r0..r1, columns c0..c1.
    int block(int c0, int c1, int r0, int r1) const {
        // Relies on the classes being ordered open, platform, solid. The ranges include both ends,
        // and an empty range gives NAV_OPEN.
        int highest = NAV_OPEN;
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                if (map(c, r) > highest) highest = map(c, r);
            }
        }
        return highest;
    }
    // F(x, y): columns x .. x + wc - 1, rows y - hc + 1 .. y.
    int footprint(int x, int y) const { return block(x, x + wc - 1, y - hc + 1, y); }
    // Lets platforms through. The walking rules use this where the flying rules demand NAV_OPEN,
    // which is why platforms stop drones but not walkers.
    bool not_solid(int c) const { return c < NAV_SOLID; }
    bool any_not_open(int c0, int c1, int r0, int r1) const {
        for (int r = r0; r <= r1; ++r) {
            if (block(c0, c1, r, r) != NAV_OPEN) return true;
        }
        return false;
    }

    void append(GridPoint p) {
        Node* n = new Node{new GridPoint(p), nullptr};
        if (!head) {
            head = n;
            return;
        }
        // Adding at the tail keeps the list in order of arrival, on which the tie rule of
        // list_min() depends.
        Node* tail = head;
        while (tail->next) tail = tail->next;
        tail->next = n;
    }
    // Returns the index of the lowest cost. The strict comparison keeps the earliest of equals:
    // costs 3, 2, 2 give index 1. The list must not be empty.
    int list_min() const {
        int best = 0, i = 0, best_cost = 0;
        for (const Node* n = head; n; n = n->next, ++i) {
            const int c = grid.at(n->payload->x, n->payload->y).cost;
            if (i == 0 || c < best_cost) {
                best = i;
                best_cost = c;
            }
        }
        return best;
    }
    GridPoint at(int index) const {
        const Node* n = head;
        for (int i = 0; i < index; ++i) n = n->next;
        return *n->payload;
    }
    void remove(int index) {
        // Following the links instead of the nodes makes removing the head the same as removing
        // any other node.
        Node** link = &head;
        for (int i = 0; i < index; ++i) link = &(*link)->next;
        Node* gone = *link;
        *link = gone->next;
        delete gone->payload;
        delete gone;
    }

    // Takes (x, y) with the direction and cost when it is still untouched.
    bool take(int x, int y, int direction, int cost) {
        if (x < 0 || y < 0 || x >= grid.columns || y >= grid.rows) return false;
        // The first to arrive keeps the cell, even if a cheaper way turns up later. The target is
        // protected too, as its direction is not 0. Each cell enters the list at most once, so the
        // flood ends.
        if (cell(x, y).direction != 0) return false;
        cell(x, y).direction = direction;
        cell(x, y).cost = cost;
        append({x, y});
        return true;
    }

    // Directions follow a number pad and point back to the current cell: the left neighbour gets
    // 6, right. A diagonal costs as much as its two straight steps, 2 + 3 = 5 upwards and 2 + 1 =
    // 3 downwards.
    void expand_flying(int cx, int cy) {
        const int k = cell(cx, cy).cost;
        if (footprint(cx - 1, cy) == NAV_OPEN) take(cx - 1, cy, 6, k + 2);
        // The scan is one column wider than the new footprint. For a 1 x 1 body at (5, 5) it needs
        // (4, 4) and also (5, 4), so the diagonal cannot cut a corner.
        if (block(cx - 1, cx + wc - 1, cy - hc, cy - 1) == NAV_OPEN) take(cx - 1, cy - 1, 3, k + 5);
        if (block(cx - 1, cx + wc - 2, cy - hc + 1, cy + 1) == NAV_OPEN)
            take(cx - 1, cy + 1, 9, k + 3);
        if (footprint(cx + 1, cy) == NAV_OPEN) take(cx + 1, cy, 4, k + 2);
        if (block(cx, cx + wc, cy - hc, cy - 1) == NAV_OPEN) take(cx + 1, cy - 1, 1, k + 5);
        if (block(cx + 1, cx + wc, cy - hc + 1, cy + 1) == NAV_OPEN) take(cx + 1, cy + 1, 7, k + 3);
        if (footprint(cx, cy - 1) == NAV_OPEN) take(cx, cy - 1, 2, k + 3);
        if (footprint(cx, cy + 1) == NAV_OPEN) take(cx, cy + 1, 8, k + 1);
    }

    // side -1: columns cx - j ..; side +1: columns cx + j ..
    bool landing_probe(int cx, int cy, int side) const {
        // Follows the diagonal downwards for up to five steps, looking for something to land on.
        // Step 1 scans rows cy + 2 to cy + 6 and step 5 only row cy + 2. Rows below the grid count
        // as solid and so as ground.
        int j = 1;
        while (true) {
            const int x = cx + side * j;
            if (any_not_open(x, x + wc - 1, cy + 2, cy + 7 - j)) return true;
            j += 1;
            if (j > 5) return false;
            const int x2 = cx + side * j;
            // Only solid cells end the arc; a platform in its way does not.
            if (block(x2, x2 + wc - 1, cy + j - hc, cy + j) == NAV_SOLID) return false;
        }
    }

    void take_walking(int x, int y, int direction, int cost, int air) {
        // The count is written only after a successful take, so a cell claimed earlier keeps its
        // own.
        if (take(x, y, direction, cost)) cell(x, y).air_count = air;
    }

    void expand_supported(int cx, int cy) {
        const int k = cell(cx, cy).cost;
        if (not_solid(footprint(cx - 1, cy))) take_walking(cx - 1, cy, 6, k + 1, 0);
        if (not_solid(block(cx - 1, cx + wc - 1, cy - hc, cy - 1)) &&
            block(cx, cx + wc, cy, cy) == NAV_OPEN)
            take_walking(cx - 1, cy - 1, 3, k + 2, 0);
        if (not_solid(block(cx - 1, cx + wc - 2, cy - hc + 1, cy + 1)) && landing_probe(cx, cy, -1))
            take_walking(cx - 1, cy + 1, 9, k + 2, 1);
        if (not_solid(footprint(cx + 1, cy))) take_walking(cx + 1, cy, 4, k + 1, 0);
        if (not_solid(block(cx, cx + wc, cy - hc, cy - 1)) &&
            block(cx, cx + wc - 1, cy, cy) == NAV_OPEN)
            take_walking(cx + 1, cy - 1, 1, k + 2, 0);
        if (not_solid(block(cx + 1, cx + wc, cy - hc + 1, cy + 1)) && landing_probe(cx, cy, 1))
            take_walking(cx + 1, cy + 1, 7, k + 2, 1);
        if (not_solid(footprint(cx, cy - 1)) && block(cx, cx + wc - 1, cy, cy) == NAV_OPEN)
            take_walking(cx, cy - 1, 2, k + 1, 0);
        // Goes down through a platform if there is ground again within rows cy + 2 to cy + 6. A
        // walker reading the cell jumps up through it.
        if (footprint(cx, cy + 1) == NAV_PLATFORM && any_not_open(cx, cx + wc - 1, cy + 2, cy + 6))
            take(cx, cy + 1, 8, k + 1);
    }

    void expand_in_air(int cx, int cy) {
        // Must be a reference: clearing air_count further down has to reach the grid and the
        // conditions after it.
        NavCell& cur = cell(cx, cy);
        const int k = cur.cost;
        // Without support under the current cell, a sideways step is allowed only onto a cell that
        // has something beneath it.
        if (not_solid(footprint(cx - 1, cy)) && any_not_open(cx - 1, cx + wc - 2, cy + 1, cy + 1))
            take_walking(cx - 1, cy, 6, k + 1, 0);
        if (not_solid(block(cx - 1, cx + wc - 1, cy - hc, cy - 1)) &&
            block(cx, cx + wc, cy, cy) == NAV_OPEN &&
            (cur.air_count == 0 || map(cx - 1, cy) != NAV_OPEN))
            take_walking(cx - 1, cy - 1, 3, k + 2, 0);
        if (not_solid(block(cx - 1, cx + wc - 2, cy - hc + 1, cy + 1)) && cur.air_count != 0 &&
            cur.direction == 9)
            take_walking(cx - 1, cy + 1, 9, k + 2, cur.air_count + 1);
        if (not_solid(footprint(cx + 1, cy)) && any_not_open(cx + 1, cx + wc, cy + 1, cy + 1))
            take_walking(cx + 1, cy, 4, k + 1, 0);
        if (not_solid(block(cx, cx + wc, cy - hc, cy - 1)) &&
            block(cx, cx + wc - 1, cy, cy) == NAV_OPEN &&
            (cur.air_count == 0 || map(cx + wc, cy) != NAV_OPEN)) {
            if (take(cx + 1, cy - 1, 1, k + 2)) {
                cell(cx + 1, cy - 1).air_count = 0;
                // Affects the rest of this call: the arc to the lower right can no longer
                // continue, the step straight up becomes possible, and the search for ground below
                // starts from 0.
                cur.air_count = 0;
            }
        }
        if (not_solid(block(cx + 1, cx + wc, cy - hc + 1, cy + 1)) && cur.air_count != 0 &&
            cur.direction == 7)
            take_walking(cx + 1, cy + 1, 7, k + 2, cur.air_count + 1);
        if (footprint(cx, cy - 1) == NAV_OPEN && block(cx, cx + wc - 1, cy, cy) == NAV_OPEN &&
            cur.air_count == 0)
            take_walking(cx, cy - 1, 2, k + 1, 0);
        if (not_solid(footprint(cx, cy + 1)) && cur.direction != 1 && cur.direction != 2 &&
            cur.direction != 3) {
            bool ground = false;
            // The longer the arc so far, the fewer rows are searched: a count of 0 looks at cy + 2
            // to cy + 6, a count of 3 only at cy + 2 and cy + 3, and from 5 on no ground is found.
            for (int a = cur.air_count, n = a + 1; n <= 5; ++n) {
                if (any_not_open(cx, cx + wc - 1, cy + 1 + (n - a), cy + 1 + (n - a)))
                    ground = true;
            }
            if (ground) take(cx, cy + 1, 8, k + 1);
        }
    }

    void expand_walking(int cx, int cy) {
        // One closed cell under any column of the footprint is enough support.
        if (any_not_open(cx, cx + wc - 1, cy + 1, cy + 1)) {
            expand_supported(cx, cy);
        } else {
            expand_in_air(cx, cy);
        }
    }
};

}  // namespace

void reference_flood(int kind, GridPoint target, Footprint footprint) {
    NavState& s = *nav_state;
    Flood f{s.nav_grids[kind], footprint.columns, footprint.rows};
    for (int y = 0; y < f.grid.rows; ++y) {
        for (int x = 0; x < f.grid.columns; ++x) f.cell(x, y) = {0, 0, 0};
    }
    // Written without a check of the cell's class, so the flood can start inside a wall. The
    // target must lie within the grid.
    f.cell(target.x, target.y) = {0, NAV_TARGET, 0};
    s.search_allowed[kind] = false;
    f.append(target);
    while (f.head) {
        const int i = f.list_min();
        const GridPoint c = f.at(i);
        if (is_drone(kind)) {
            f.expand_flying(c.x, c.y);
        } else {
            f.expand_walking(c.x, c.y);
        }
        // Removing after expanding is sound because new nodes go to the tail, so index i still
        // names the same node.
        f.remove(i);
    }
}

}  // namespace fw::test
