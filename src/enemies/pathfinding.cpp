// The zone classification, the two neighbour rules, the flood and the
// read-out of both path searches.
#include "enemies/pathfinding.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "level/push_out.hpp"

namespace fw {

namespace {

// Probes 13 px above a cell find the platform surfaces running through it.
constexpr float PLATFORM_PROBE_RISE = 13;
// Whole-cell arithmetic stays far inside int even for absurd coordinates.
constexpr float CELL_INDEX_LIMIT = 1e7f;

int whole_cells(float pixels) {
    const float cells = std::clamp(pixels / NAV_CELL, -CELL_INDEX_LIMIT, CELL_INDEX_LIMIT);
    return static_cast<int>(cells);  // towards zero
}

NavClass classify_cell(const sf::FloatRect& z, int c, int r, int w, int h) {
    if (r == 0 || c == 0 || r == h - 1 || c == w - 1) return NAV_SOLID;
    const float x = z.left + NAV_CELL * c;
    const float y = z.top + NAV_CELL * r;
    const sf::Vector2f walls = push_out_colliders({x, y, NAV_CELL, NAV_CELL}, PUSH_SHORTER);
    if (walls.x != 0 || walls.y != 0) return NAV_SOLID;
    const sf::FloatRect q{x, y - PLATFORM_PROBE_RISE, NAV_CELL, NAV_CELL};
    return push_up_pass_through(q).y != 0 ? NAV_PLATFORM : NAV_OPEN;
}

// One edge of a block relative to the expanded cell: cell + offset + per_size
// times the footprint's side.
struct Edge {
    int offset;
    int per_size;
};

struct Block {
    Edge column0, column1, row0, row1;
};

// F(c + dx, c + dy): columns x..x+wc-1, rows y-hc+1..y.
constexpr Block footprint_at(int dx, int dy) {
    return {{dx, 0}, {dx - 1, 1}, {dy + 1, -1}, {dy, 0}};
}

NavClass block_class(const Block& b, GridPoint c, Footprint f) {
    return nav_block(c.x + b.column0.offset + b.column0.per_size * f.columns,
                     c.x + b.column1.offset + b.column1.per_size * f.columns,
                     c.y + b.row0.offset + b.row0.per_size * f.rows,
                     c.y + b.row1.offset + b.row1.per_size * f.rows);
}

NavClass cell_class(int x, int y) {
    return nav_block(x, x, y, y);
}

// Any cell of the rows that is not open, columns x0..x1.
bool ground_in_rows(int x0, int x1, int row0, int row1) {
    return row0 <= row1 && nav_block(x0, x1, row0, row1) != NAV_OPEN;
}

// --- Drones: free space only; climbing is cheapest, diagonals are swept.

struct FlyRule {
    GridPoint step;
    int direction;
    int cost;
    Block open_block;
};

constexpr FlyRule FLY_RULES[] = {
    {{-1, 0}, NAV_RIGHT, 2, footprint_at(-1, 0)},
    {{-1, -1}, NAV_DOWN_RIGHT, 5, {{-1, 0}, {-1, 1}, {0, -1}, {-1, 0}}},
    {{-1, 1}, NAV_UP_RIGHT, 3, {{-1, 0}, {-2, 1}, {1, -1}, {1, 0}}},
    {{1, 0}, NAV_LEFT, 2, footprint_at(1, 0)},
    {{1, -1}, NAV_DOWN_LEFT, 5, {{0, 0}, {0, 1}, {0, -1}, {-1, 0}}},
    {{1, 1}, NAV_UP_LEFT, 3, {{1, 0}, {0, 1}, {1, -1}, {1, 0}}},
    {{0, -1}, NAV_DOWN, 3, footprint_at(0, -1)},
    {{0, 1}, NAV_UP, 1, footprint_at(0, 1)},
};

// --- Walkers: ground, steps, ledges, jump arcs and one-way platforms.

enum BlockTest : int { NOT_SOLID, ALL_OPEN, EXACTLY_PLATFORM };
// What the taken cell's air count becomes: 0, 1 (the first cell of a step
// down), unchanged, or one more than the current cell's (a jump arc goes on).
enum AirRule : int { AIR_ZERO, AIR_ONE, AIR_KEEP, AIR_ARC };

struct WalkContext {
    GridPoint c;
    Footprint f;
};

// The conditions that follow from the zone alone; worked out once per zone
// and footprint, then read as bits of the cell's rule mask.
using StaticTest = bool (*)(const WalkContext&);

// Mask bits of a walker's cell.
constexpr std::uint32_t SUPPORTED_BIT = 1u << 0;
constexpr int SUPPORTED_RULE_BIT = 1;                 // + rule index
constexpr int AIR_RULE_BIT = 9;                       // + rule index
constexpr std::uint32_t LEFT_CLOSED_BIT = 1u << 17;   // cell (cx - 1, cy) is not open
constexpr std::uint32_t RIGHT_CLOSED_BIT = 1u << 18;  // cell (cx + wc, cy) is not open
constexpr int GROUND_ROW_SHIFT = 19;  // first row cy + 2 .. cy + 6 with ground, as 2..6; 7: none
constexpr std::uint32_t GROUND_ROW_MASK = 7;
constexpr int NO_GROUND_ROW = 7;

// The conditions on the current cell's flood state, checked as the flood runs.
enum LiveTest : int {
    LIVE_ALWAYS,
    LIVE_UP_LEFT,     // on the ground, or the cell left of the footprint is not open
    LIVE_UP_RIGHT,    // on the ground, or the cell right of the footprint is not open
    LIVE_ARC_LEFT,    // a jump arc going up-left goes on
    LIVE_ARC_RIGHT,   // a jump arc going up-right goes on
    LIVE_GROUNDED,    // air count 0
    LIVE_FALLS_ONTO,  // ground within 5 - air count rows, not right after a move down
};

struct WalkRule {
    GridPoint step;
    int direction;
    int cost;
    AirRule air;
    Block block;
    BlockTest test;
    StaticTest extra;  // null: none
    LiveTest live;
    bool resets_current_air = false;
};

// Row cy, columns cx .. cx + wc - 1 + extra_column, all open.
template <int extra_column>
bool row_open(const WalkContext& k) {
    return nav_block(k.c.x, k.c.x + k.f.columns - 1 + extra_column, k.c.y, k.c.y) == NAV_OPEN;
}

// The landing probe: ground within reach below a diagonal step down,
// looking further out (and less deep) the further it goes.
template <int side>
bool landing_probe(const WalkContext& k) {
    const int cx = k.c.x, cy = k.c.y, wc = k.f.columns, hc = k.f.rows;
    for (int j = 1;;) {
        const int x0 = cx + side * j;
        if (ground_in_rows(x0, x0 + wc - 1, cy + 2, cy + 7 - j)) return true;
        ++j;
        if (j > 5) return false;
        const int x1 = cx + side * j;
        if (nav_block(x1, x1 + wc - 1, cy + j - hc, cy + j) == NAV_SOLID) return false;
    }
}

bool ground_within_five(const WalkContext& k) {
    return ground_in_rows(k.c.x, k.c.x + k.f.columns - 1, k.c.y + 2, k.c.y + 6);
}

template <int side>
bool lands_beside(const WalkContext& k) {
    const int x0 = side < 0 ? k.c.x - 1 : k.c.x + 1;
    return ground_in_rows(x0, x0 + k.f.columns - 1, k.c.y + 1, k.c.y + 1);
}

int first_ground_row(const WalkContext& k) {
    for (int m = 2; m <= 6; ++m) {
        if (ground_in_rows(k.c.x, k.c.x + k.f.columns - 1, k.c.y + m, k.c.y + m)) return m;
    }
    return NO_GROUND_ROW;
}

// Falling: ground within 5 - air_count rows below the row under the footprint.
bool falls_onto_ground(const NavCell& current, std::uint32_t mask) {
    const int d = current.direction;
    if (d == NAV_DOWN_LEFT || d == NAV_DOWN || d == NAV_DOWN_RIGHT) return false;
    const int first = static_cast<int>((mask >> GROUND_ROW_SHIFT) & GROUND_ROW_MASK);
    return first <= 6 - current.air_count;
}

bool live_holds(LiveTest test, const NavCell& current, std::uint32_t mask) {
    switch (test) {
        case LIVE_ALWAYS:
            return true;
        case LIVE_UP_LEFT:
            return current.air_count == 0 || (mask & LEFT_CLOSED_BIT) != 0;
        case LIVE_UP_RIGHT:
            return current.air_count == 0 || (mask & RIGHT_CLOSED_BIT) != 0;
        case LIVE_ARC_LEFT:
            return current.air_count != 0 && current.direction == NAV_UP_LEFT;
        case LIVE_ARC_RIGHT:
            return current.air_count != 0 && current.direction == NAV_UP_RIGHT;
        case LIVE_GROUNDED:
            return current.air_count == 0;
        case LIVE_FALLS_ONTO:
            return falls_onto_ground(current, mask);
    }
    return false;
}

constexpr Block UP_LEFT_SWEEP{{-1, 0}, {-1, 1}, {0, -1}, {-1, 0}};
constexpr Block DOWN_LEFT_SWEEP{{-1, 0}, {-2, 1}, {1, -1}, {1, 0}};
constexpr Block UP_RIGHT_SWEEP{{0, 0}, {0, 1}, {0, -1}, {-1, 0}};
constexpr Block DOWN_RIGHT_SWEEP{{1, 0}, {0, 1}, {1, -1}, {1, 0}};

constexpr WalkRule SUPPORTED_RULES[] = {
    {{-1, 0}, NAV_RIGHT, 1, AIR_ZERO, footprint_at(-1, 0), NOT_SOLID, nullptr, LIVE_ALWAYS},
    {{-1, -1}, NAV_DOWN_RIGHT, 2, AIR_ZERO, UP_LEFT_SWEEP, NOT_SOLID, row_open<1>, LIVE_ALWAYS},
    {{-1, 1}, NAV_UP_RIGHT, 2, AIR_ONE, DOWN_LEFT_SWEEP, NOT_SOLID, landing_probe<-1>, LIVE_ALWAYS},
    {{1, 0}, NAV_LEFT, 1, AIR_ZERO, footprint_at(1, 0), NOT_SOLID, nullptr, LIVE_ALWAYS},
    {{1, -1}, NAV_DOWN_LEFT, 2, AIR_ZERO, UP_RIGHT_SWEEP, NOT_SOLID, row_open<0>, LIVE_ALWAYS},
    {{1, 1}, NAV_UP_LEFT, 2, AIR_ONE, DOWN_RIGHT_SWEEP, NOT_SOLID, landing_probe<1>, LIVE_ALWAYS},
    {{0, -1}, NAV_DOWN, 1, AIR_ZERO, footprint_at(0, -1), NOT_SOLID, row_open<0>, LIVE_ALWAYS},
    {{0, 1},
     NAV_UP,
     1,
     AIR_KEEP,
     footprint_at(0, 1),
     EXACTLY_PLATFORM,
     ground_within_five,
     LIVE_ALWAYS},
};

constexpr WalkRule AIR_RULES[] = {
    {{-1, 0},
     NAV_RIGHT,
     1,
     AIR_ZERO,
     footprint_at(-1, 0),
     NOT_SOLID,
     lands_beside<-1>,
     LIVE_ALWAYS},
    {{-1, -1}, NAV_DOWN_RIGHT, 2, AIR_ZERO, UP_LEFT_SWEEP, NOT_SOLID, row_open<1>, LIVE_UP_LEFT},
    {{-1, 1}, NAV_UP_RIGHT, 2, AIR_ARC, DOWN_LEFT_SWEEP, NOT_SOLID, nullptr, LIVE_ARC_RIGHT},
    {{1, 0}, NAV_LEFT, 1, AIR_ZERO, footprint_at(1, 0), NOT_SOLID, lands_beside<1>, LIVE_ALWAYS},
    {{1, -1},
     NAV_DOWN_LEFT,
     2,
     AIR_ZERO,
     UP_RIGHT_SWEEP,
     NOT_SOLID,
     row_open<0>,
     LIVE_UP_RIGHT,
     true},
    {{1, 1}, NAV_UP_LEFT, 2, AIR_ARC, DOWN_RIGHT_SWEEP, NOT_SOLID, nullptr, LIVE_ARC_LEFT},
    {{0, -1}, NAV_DOWN, 1, AIR_ZERO, footprint_at(0, -1), ALL_OPEN, row_open<0>, LIVE_GROUNDED},
    {{0, 1}, NAV_UP, 1, AIR_KEEP, footprint_at(0, 1), NOT_SOLID, nullptr, LIVE_FALLS_ONTO},
};

bool passes(BlockTest test, NavClass c) {
    switch (test) {
        case NOT_SOLID:
            return c != NAV_SOLID;
        case ALL_OPEN:
            return c == NAV_OPEN;
        case EXACTLY_PLATFORM:
            return c == NAV_PLATFORM;
    }
    return false;
}

bool static_part_holds(const WalkRule& rule, const WalkContext& k) {
    return passes(rule.test, block_class(rule.block, k.c, k.f)) && (!rule.extra || rule.extra(k));
}

std::uint32_t walking_mask(GridPoint c, Footprint f) {
    const WalkContext k{c, f};
    std::uint32_t m = 0;
    if (ground_in_rows(c.x, c.x + f.columns - 1, c.y + 1, c.y + 1)) m |= SUPPORTED_BIT;
    for (int i = 0; i < 8; ++i) {
        if (static_part_holds(SUPPORTED_RULES[i], k)) m |= 1u << (SUPPORTED_RULE_BIT + i);
        if (static_part_holds(AIR_RULES[i], k)) m |= 1u << (AIR_RULE_BIT + i);
    }
    if (cell_class(c.x - 1, c.y) != NAV_OPEN) m |= LEFT_CLOSED_BIT;
    if (cell_class(c.x + f.columns, c.y) != NAV_OPEN) m |= RIGHT_CLOSED_BIT;
    m |= static_cast<std::uint32_t>(first_ground_row(k)) << GROUND_ROW_SHIFT;
    return m;
}

std::uint32_t flying_mask(GridPoint c, Footprint f) {
    std::uint32_t m = 0;
    for (int i = 0; i < 8; ++i) {
        if (block_class(FLY_RULES[i].open_block, c, f) == NAV_OPEN) m |= 1u << i;
    }
    return m;
}

// The rule masks of every cell for this kind's family and footprint, kept
// until the zone is classified again.
const NavGrid<std::uint32_t>& rule_masks(int kind, Footprint f) {
    KindRules& r = nav_state->rules[kind];
    if (r.ready && r.footprint == f) return r.masks;
    const NavGrid<std::uint8_t>& map = nav_state->nav_map;
    r.masks.reset(map.columns, map.rows);
    for (int y = 0; y < map.rows; ++y) {
        for (int x = 0; x < map.columns; ++x) {
            r.masks.at(x, y) = is_drone(kind) ? flying_mask({x, y}, f) : walking_mask({x, y}, f);
        }
    }
    r.ready = true;
    r.footprint = f;
    return r.masks;
}

// --- Reading a cell as a movement wish.

constexpr Steering NONE{};
constexpr Steering LEFT{.left = true};
constexpr Steering RIGHT{.right = true};
constexpr Steering UP{.up = true};
constexpr Steering DOWN{.down = true};
constexpr Steering LEFT_DOWN{.left = true, .down = true};
constexpr Steering RIGHT_DOWN{.right = true, .down = true};
constexpr Steering LEFT_UP{.left = true, .up = true};
constexpr Steering RIGHT_UP{.right = true, .up = true};

// By direction 0..9; only an unreached cell reads differently: drones sink.
constexpr std::array<Steering, 10> FLYING_STEERING = {
    DOWN, LEFT_DOWN, DOWN, RIGHT_DOWN, LEFT, NONE, RIGHT, LEFT_UP, UP, RIGHT_UP};
constexpr std::array<Steering, 10> WALKING_STEERING = {
    NONE, LEFT_DOWN, DOWN, RIGHT_DOWN, LEFT, NONE, RIGHT, LEFT_UP, UP, RIGHT_UP};

struct Located {
    GridPoint enemy;
    GridPoint target;
    Footprint footprint;
};

// The two searches place the enemy and the player on different rows.
enum SearchKind : int { FLYING, WALKING };

Located locate(SearchKind search, const sf::FloatRect& b, sf::FloatRect t, const sf::FloatRect& z,
               int w, int h) {
    Located l;
    l.footprint = footprint_of(b);
    l.enemy.x = whole_cells(b.left - z.left);
    l.target.x = whole_cells(t.left - z.left);
    if (search == FLYING) {
        l.enemy.y = whole_cells(b.top - z.top) + whole_cells(b.height) - 1;
        l.target.y = whole_cells(t.top - z.top) + whole_cells(t.height);
    } else {
        l.enemy.y = whole_cells(b.top - z.top - 1) + whole_cells(b.height);
        l.target.y = whole_cells(t.top - z.top - 1) + whole_cells(t.height);
    }
    const Footprint f = l.footprint;
    l.target.y = std::max(l.target.y, f.rows + 1);
    l.target.x = std::min(l.target.x, w - 1 - f.columns);
    // A player or an enemy past an edge of the zone is taken as standing on
    // the nearest cell inside it: no cell outside the grid is read or written.
    for (GridPoint* p : {&l.enemy, &l.target}) {
        p->x = std::clamp(p->x, 0, w - 1);
        p->y = std::clamp(p->y, 0, h - 1);
    }
    return l;
}

// sums(x, y) = the cells of columns < x and rows < y whose class is at least least.
void sum_cells(const NavGrid<std::uint8_t>& map, int least, NavGrid<int>& sums) {
    sums.reset(map.columns + 1, map.rows + 1);
    for (int r = 0; r < map.rows; ++r) {
        for (int c = 0; c < map.columns; ++c) {
            const int here = map.at(c, r) >= least ? 1 : 0;
            sums.at(c + 1, r + 1) = here + sums.at(c, r + 1) + sums.at(c + 1, r) - sums.at(c, r);
        }
    }
}

void mark_target(NavGrid<NavCell>& grid, GridPoint t) {
    grid.at(t.x, t.y) = {0, NAV_TARGET, 0};
}

// Cells are numbered row by row; a rule's step is a fixed offset in that order.
struct Steps {
    std::array<int, 8> offsets;
};

template <class Rules>
Steps steps_of(const Rules& rules, int columns) {
    Steps s{};
    for (int i = 0; i < 8; ++i) s.offsets[i] = rules[i].step.x + rules[i].step.y * columns;
    return s;
}

// A rule's block holds only where the neighbour's own footprint is free, so
// the neighbour of a set bit always lies inside the grid. The rules are tried
// in their order, each unrolled with its constants, since this is the
// innermost loop of every search.
template <std::size_t I>
void try_flying_rule(NavCell* cells, std::uint32_t mask, int c, int base, const Steps& steps,
                     OpenList& open) {
    constexpr FlyRule rule = FLY_RULES[I];
    if ((mask & (1u << I)) == 0) return;
    const int n = c + steps.offsets[I];
    if (cells[n].direction != NAV_UNTOUCHED) return;
    cells[n] = {0, rule.direction, base + rule.cost};
    open.push(n, base + rule.cost);
}

void expand_flying(NavCell* cells, std::uint32_t mask, int c, const Steps& steps, OpenList& open) {
    const int base = cells[c].cost;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (try_flying_rule<I>(cells, mask, c, base, steps, open), ...);
    }
    (std::make_index_sequence<8>{});
}

template <const WalkRule (&RULES)[8], std::size_t I>
void try_walking_rule(NavCell* cells, std::uint32_t rule_bits, std::uint32_t mask, int c,
                      const Steps& steps, OpenList& open) {
    constexpr WalkRule rule = RULES[I];
    if ((rule_bits & (1u << I)) == 0) return;
    NavCell& current = cells[c];
    const int n = c + steps.offsets[I];
    NavCell& next = cells[n];
    if (next.direction != NAV_UNTOUCHED || !live_holds(rule.live, current, mask)) return;
    next.direction = rule.direction;
    next.cost = current.cost + rule.cost;
    if constexpr (rule.air == AIR_ZERO) next.air_count = 0;
    if constexpr (rule.air == AIR_ONE) next.air_count = 1;
    if constexpr (rule.air == AIR_ARC) next.air_count = current.air_count + 1;
    open.push(n, next.cost);
    if constexpr (rule.resets_current_air) current.air_count = 0;
}

template <const WalkRule (&RULES)[8]>
void expand_walking_by(NavCell* cells, std::uint32_t rule_bits, std::uint32_t mask, int c,
                       const Steps& steps, OpenList& open) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (try_walking_rule<RULES, I>(cells, rule_bits, mask, c, steps, open), ...);
    }
    (std::make_index_sequence<8>{});
}

void expand_walking(NavCell* cells, std::uint32_t mask, int c, const Steps& ground_steps,
                    const Steps& air_steps, OpenList& open) {
    if ((mask & SUPPORTED_BIT) != 0) {
        expand_walking_by<SUPPORTED_RULES>(cells, (mask >> SUPPORTED_RULE_BIT) & 0xFFu, mask, c,
                                           ground_steps, open);
    } else {
        expand_walking_by<AIR_RULES>(cells, (mask >> AIR_RULE_BIT) & 0xFFu, mask, c, air_steps,
                                     open);
    }
}

void run_flood(bool flying, NavGrid<NavCell>& grid, const NavGrid<std::uint32_t>& masks,
               GridPoint target) {
    OpenList& open = nav_state->open_list;
    open.clear(grid.cells.size());
    // An untouched cell is all zero bytes; clearing is part of every search.
    static_assert(std::is_trivially_copyable_v<NavCell>);
    std::memset(static_cast<void*>(grid.cells.data()), 0, grid.cells.size() * sizeof(NavCell));
    mark_target(grid, target);
    open.push(target.y * grid.columns + target.x, 0);
    NavCell* cells = grid.cells.data();
    const std::uint32_t* rule_bits = masks.cells.data();
    if (flying) {
        const Steps steps = steps_of(FLY_RULES, grid.columns);
        while (!open.empty()) {
            const int c = open.pop();
            expand_flying(cells, rule_bits[c], c, steps, open);
        }
        return;
    }
    const Steps ground = steps_of(SUPPORTED_RULES, grid.columns);
    const Steps air = steps_of(AIR_RULES, grid.columns);
    while (!open.empty()) {
        const int c = open.pop();
        expand_walking(cells, rule_bits[c], c, ground, air, open);
    }
}

// The direction read at the enemy's cell after the flood (if its kind may
// flood now); 0 when the zone cannot be searched.
int search(int kind, const sf::FloatRect& b, const sf::FloatRect& zone, sf::FloatRect target) {
    NavState& s = *nav_state;
    if (kind < 0 || kind >= ENEMY_KIND_COUNT || !build_nav_zone(zone)) return NAV_UNTOUCHED;
    const SearchKind kind_of_search = is_drone(kind) ? FLYING : WALKING;
    NavGrid<NavCell>& grid = s.nav_grids[kind];
    const Located l = locate(kind_of_search, b, target, zone, grid.columns, grid.rows);
    if (s.search_allowed[kind]) {
        const GridPoint t =
            kind_of_search == FLYING ? flying_target(l.target, l.footprint) : l.target;
        flood_nav_grid(kind, t, l.footprint);
    }
    GridPoint at = l.enemy;
    if (kind_of_search == FLYING && at.y > 0 && grid.at(at.x, at.y).direction == 0) at.y -= 1;
    return grid.at(at.x, at.y).direction;
}

Steering steering_of(const std::array<Steering, 10>& table, int direction) {
    return direction >= 0 && direction < 10 ? table[direction] : NONE;
}

}  // namespace

void OpenList::clear(std::size_t cells) {
    buckets_.fill(Bucket{});
    if (next_.size() < cells) next_.resize(cells);
    current_ = 0;
    size_ = 0;
}

void OpenList::push(int cell, int cost) {
    Bucket& b = buckets_[cost & (BUCKETS - 1)];
    next_[cell] = NONE;
    if (b.tail == NONE) {
        b.head = cell;
    } else {
        next_[b.tail] = cell;
    }
    b.tail = cell;
    ++size_;
}

int OpenList::pop() {
    Bucket* b = &buckets_[current_ & (BUCKETS - 1)];
    while (b->head == NONE) {
        ++current_;
        b = &buckets_[current_ & (BUCKETS - 1)];
    }
    const int cell = b->head;
    b->head = next_[cell];
    if (b->head == NONE) b->tail = NONE;
    --size_;
    return cell;
}

void init_pathfinding() {
    *nav_state = NavState{};
}

Footprint footprint_of(sf::FloatRect bounds) {
    return {1 + whole_cells(bounds.width), 1 + whole_cells(bounds.height)};
}

NavClass nav_block(int column0, int column1, int row0, int row1) {
    const NavState& s = *nav_state;
    const NavGrid<std::uint8_t>& map = s.nav_map;
    if (column0 < 0 || row0 < 0 || column1 >= map.columns || row1 >= map.rows) return NAV_SOLID;
    auto count = [&](const NavGrid<int>& sums) {
        return sums.at(column1 + 1, row1 + 1) - sums.at(column0, row1 + 1) -
               sums.at(column1 + 1, row0) + sums.at(column0, row0);
    };
    if (count(s.solid_sums) > 0) return NAV_SOLID;
    return count(s.closed_sums) > 0 ? NAV_PLATFORM : NAV_OPEN;
}

bool build_nav_zone(sf::FloatRect zone) {
    NavState& s = *nav_state;
    const int w = whole_cells(zone.width);
    const int h = whole_cells(zone.height);
    if (w < 1 || h < 1 || static_cast<long long>(w) * h > NAV_MAX_CELLS) return false;
    // A zone of another size at the same corner needs grids of its own size.
    const bool same = s.zone_built && zone.left == s.nav_zone.left && zone.top == s.nav_zone.top &&
                      w == s.nav_map.columns && h == s.nav_map.rows;
    if (same) return true;
    s.zone_built = true;
    s.nav_zone = zone;
    for (NavGrid<NavCell>& g : s.nav_grids) g.reset(w, h);
    s.floods.fill(KindFlood{});
    for (KindRules& r : s.rules) r.ready = false;
    s.nav_map.reset(w, h);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) s.nav_map.at(c, r) = classify_cell(zone, c, r, w, h);
    }
    sum_cells(s.nav_map, NAV_SOLID, s.solid_sums);
    sum_cells(s.nav_map, NAV_PLATFORM, s.closed_sums);
    return true;
}

GridPoint flying_target(GridPoint t, Footprint f) {
    auto open_above = [&](int x, int y) {
        return block_class(footprint_at(0, -1), {x, y}, f) == NAV_OPEN;
    };
    if (open_above(t.x, t.y)) {
        while (open_above(t.x, t.y)) t.y -= 1;
    } else if (t.x >= 1) {
        while (open_above(t.x - 1, t.y)) t.y -= 1;
    }
    return t;
}

void flood_nav_grid(int kind, GridPoint target, Footprint footprint) {
    NavState& s = *nav_state;
    NavGrid<NavCell>& grid = s.nav_grids[kind];
    s.search_allowed[kind] = false;
    s.floods[kind] = {true, target, footprint};
    run_flood(is_drone(kind), grid, rule_masks(kind, footprint), target);
}

int search_direction(int kind, sf::FloatRect bounds, sf::FloatRect zone, sf::FloatRect target) {
    return search(kind, bounds, zone, target);
}

Steering search_flying_path(const Enemy& enemy, sf::FloatRect target) {
    const int d = search(enemy.kind, enemy.sprite->getGlobalBounds(), enemy.zone, target);
    return steering_of(FLYING_STEERING, d);
}

Steering search_walking_path(const Enemy& enemy, sf::FloatRect target) {
    const int d = search(enemy.kind, enemy.sprite->getGlobalBounds(), enemy.zone, target);
    return steering_of(WALKING_STEERING, d);
}

}  // namespace fw
