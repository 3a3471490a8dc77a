// The two grid searches that steer enemies: the zone of the enemy is cut into
// 16-pixel cells, classified once, and flooded outward from the player's
// cell, writing into every reached cell the way one step closer to him. One
// flood serves every enemy of the same kind; each kind floods at most once
// per frame.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <array>
#include <cstdint>
#include <vector>

#include "core/scene_state.hpp"
#include "enemies/roster.hpp"

namespace fw {

constexpr int NAV_CELL = 16;  // pixels per side of a grid cell
// A zone beyond this many cells is not searched (its enemies read "not
// reached"): a hand-made map must not make nine grids of gigabytes.
constexpr int NAV_MAX_CELLS = 1 << 18;

enum NavClass : std::uint8_t { NAV_OPEN = 0, NAV_PLATFORM = 1, NAV_SOLID = 2 };

// Keypad layout: 5 is the player's cell, 0 untouched.
enum NavDirection : int {
    NAV_UNTOUCHED = 0,
    NAV_DOWN_LEFT = 1,
    NAV_DOWN = 2,
    NAV_DOWN_RIGHT = 3,
    NAV_LEFT = 4,
    NAV_TARGET = 5,
    NAV_RIGHT = 6,
    NAV_UP_LEFT = 7,
    NAV_UP = 8,
    NAV_UP_RIGHT = 9,
};

struct NavCell {
    int air_count = 0;  // walkers: cells of a jump arc below this one (0 on the ground)
    int direction = 0;  // a NavDirection
    int cost = 0;       // of the path from here to the player

    bool operator==(const NavCell&) const = default;
};

struct GridPoint {
    std::int32_t x = 0;  // column
    std::int32_t y = 0;  // row

    bool operator==(const GridPoint&) const = default;
};

// The cells an enemy covers: the point of a footprint is its bottom-left cell.
struct Footprint {
    int columns = 1;  // wc
    int rows = 1;     // hc

    bool operator==(const Footprint&) const = default;
};

// Cells of one zone, row by row from the top.
template <class Cell>
struct NavGrid {
    int columns = 0;
    int rows = 0;
    std::vector<Cell> cells;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
    Cell& at(int x, int y) { return cells[static_cast<std::size_t>(y) * columns + x]; }
    const Cell& at(int x, int y) const { return cells[static_cast<std::size_t>(y) * columns + x]; }
    // Keeps the storage, so a grid of the same size costs no allocation.
    void reset(int w, int h) {
        columns = w;
        rows = h;
        cells.assign(static_cast<std::size_t>(w) * h, Cell{});
    }
};

// The open list: pops the smallest cost, ties to the earliest insertion,
// exactly as a linear scan for the minimum would. A cell's cost is fixed once
// it is listed and every step costs 1 to 5, so the listed costs lie within
// six of the last one popped: one FIFO per cost modulo eight suffices. A
// cell is listed at most once per flood, so the FIFOs are chained through
// one link per cell and a push or pop touches no allocation.
class OpenList {
  public:
    static constexpr int BUCKETS = 8;
    // Empties the list for a grid of this many cells.
    void clear(std::size_t cells);
    bool empty() const { return size_ == 0; }
    void push(int cell, int cost);  // cell: row * columns + column
    int pop();

  private:
    static constexpr int NONE = -1;
    struct Bucket {
        int head = NONE;
        int tail = NONE;
    };
    std::array<Bucket, BUCKETS> buckets_{};
    std::vector<int> next_;  // per cell: the cell listed after it in its FIFO
    int current_ = 0;        // cost of the last point popped
    std::size_t size_ = 0;
};

// What decides a kind's grid: whether it has flooded since the zone was
// built, and from which target with which footprint.
struct KindFlood {
    bool flooded = false;
    GridPoint target;
    Footprint footprint;

    bool operator==(const KindFlood&) const = default;
};

// Which of its neighbour rules can ever hold at each cell, for one kind's
// footprint: the part of every rule that depends on the zone alone.
struct KindRules {
    bool ready = false;
    Footprint footprint;
    NavGrid<std::uint32_t> masks;
};

struct NavState {
    bool zone_built = false;  // nav_zone is empty until the first search of a level
    sf::FloatRect nav_zone;
    NavGrid<std::uint8_t> nav_map;  // a NavClass per cell, shared by all kinds
    // Counts of solid and of not-open cells above and left of each corner,
    // so the class of any block is two look-ups.
    NavGrid<int> solid_sums;
    NavGrid<int> closed_sums;
    std::array<NavGrid<NavCell>, ENEMY_KIND_COUNT> nav_grids{};
    std::array<bool, ENEMY_KIND_COUNT> search_allowed{};  // set again after each enemy pass
    std::array<KindFlood, ENEMY_KIND_COUNT> floods{};
    std::array<KindRules, ENEMY_KIND_COUNT> rules{};
    OpenList open_list;
};

inline SceneScoped<NavState> nav_state;

// Empties the search state (at every level load).
void init_pathfinding();

// The drones' search (kinds 0..2) and the walkers' (3..8). target is the
// player's hit-box bounds.
Steering search_flying_path(const Enemy& enemy, sf::FloatRect target);
Steering search_walking_path(const Enemy& enemy, sf::FloatRect target);

// The search as an enemy of kind with these bounds in zone asks it: the
// direction read at its cell (0 when unreached or the zone has no grid).
int search_direction(int kind, sf::FloatRect bounds, sf::FloatRect zone, sf::FloatRect target);

// The pieces the searches are made of, for the tools and tests that flood a
// zone without a live enemy.
Footprint footprint_of(sf::FloatRect bounds);
// Classifies the zone's cells again unless the grids already belong to it;
// false when the zone has no cells or too many.
bool build_nav_zone(sf::FloatRect zone);
// Floods kind's grid from target (already clamped into the grid).
void flood_nav_grid(int kind, GridPoint target, Footprint footprint);
// The class of a block of cells (the highest found); outside the grid is solid.
NavClass nav_block(int column0, int column1, int row0, int row1);
// Where the flying search aims: the top of the free space above (tx, ty).
GridPoint flying_target(GridPoint t, Footprint f);
}  // namespace fw
