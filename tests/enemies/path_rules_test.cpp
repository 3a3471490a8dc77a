// What lies around the flood: where an enemy and the player are placed on
// the grid, where a drone aims, which cells a platform marks, how a cell's
// direction becomes a movement wish; and the flood itself on small zones
// laid cell by cell so that every neighbour rule and many ties of equal cost
// occur, against the plain reference flood.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <vector>

#include "enemies/pathfinding.hpp"
#include "enemies/roster.hpp"
#include "level/level.hpp"
#include "level/push_out.hpp"
#include "reference_flood.hpp"
#include "support/arena.hpp"

namespace fw {
namespace {

// The trigger (160, 160, 320, 160) grows into the zone (144, 144, 352, 192):
// 22 x 12 cells.
const sf::FloatRect TRIGGER{160, 160, 320, 160};
const sf::FloatRect ZONE{144, 144, 352, 192};

class PathRules : public ::testing::Test {
  protected:
    void SetUp() override {
        test::start_arena({300, 320});
        init_enemies();
        nav_state->search_allowed.fill(true);
    }
    Enemy& spawn(int kind, sf::Vector2f at) {
        spawn_enemy(at, kind, TRIGGER);
        return enemy_state->enemies.back();
    }
    static Steering search(const Enemy& e, sf::FloatRect target) {
        return is_drone(e.kind) ? search_flying_path(e, target) : search_walking_path(e, target);
    }
    // Every cell of the kind's grid reads d, and the kind may not flood now:
    // the search only reads.
    static void fill_directions(int kind, int d) {
        for (NavCell& c : nav_state->nav_grids[kind].cells) c.direction = d;
        nav_state->search_allowed[kind] = false;
    }
    static void set_row(int kind, int row, int d) {
        NavGrid<NavCell>& g = nav_state->nav_grids[kind];
        for (int x = 0; x < g.columns; ++x) g.at(x, row).direction = d;
    }
};

std::string wish(const Steering& s) {
    std::ostringstream o;
    o << (s.left ? "L" : "") << (s.right ? "R" : "") << (s.up ? "U" : "") << (s.down ? "D" : "");
    return o.str().empty() ? "-" : o.str();
}

TEST_F(PathRules, EveryDirectionReadsAsItsMovementWishForDronesAndWalkers) {
    // By direction 0..9: L left, R right, U up, D down, - nothing.
    const std::array<const char*, 10> flying = {"D", "LD", "D",  "RD", "L",
                                                "-", "R",  "LU", "U",  "RU"};
    const std::array<const char*, 10> walking = {"-", "LD", "D",  "RD", "L",
                                                 "-", "R",  "LU", "U",  "RU"};
    spawn(ENEMY_DRONE_LARGE, {300, 250});
    spawn(ENEMY_SPIDER_LARGE, {400, 320});
    const sf::FloatRect target{294, 290, 12, 30};
    search(enemy_state->enemies[0], target);
    search(enemy_state->enemies[1], target);
    for (int d = 0; d < 10; ++d) {
        fill_directions(ENEMY_DRONE_LARGE, d);
        fill_directions(ENEMY_SPIDER_LARGE, d);
        EXPECT_EQ(wish(search(enemy_state->enemies[0], target)), flying[d])
            << "a drone on a cell of direction " << d;
        EXPECT_EQ(wish(search(enemy_state->enemies[1], target)), walking[d])
            << "a walker on a cell of direction " << d;
    }
}

// An enemy is read at the cell of its bounds: the walker's row counts from
// one pixel above its top, the drone's from its top; the drone on an
// unreached cell reads the cell above it.
TEST_F(PathRules, AnEnemyReadsTheCellItsBoundsLieIn) {
    struct Case {
        const char* what;
        int kind;
        float top;  // of the enemy's bounds; the zone's top is 144
        int row;    // the cell it reads
    };
    const Case cases[] = {
        {"walker, top on a cell line", ENEMY_SPIDER_SMALL, 272, 7},
        {"walker, top a pixel below the line", ENEMY_SPIDER_SMALL, 273, 8},
        {"walker, top a pixel above the next line", ENEMY_SPIDER_SMALL, 287, 8},
        {"tall walker, top on a cell line", ENEMY_SPIDER_LARGE, 272, 8},
        {"drone, top on a cell line", ENEMY_DRONE_LARGE, 272, 8},
        {"drone, top a pixel above the line", ENEMY_DRONE_LARGE, 271, 7},
    };
    const sf::FloatRect target{294, 290, 12, 30};
    for (const Case& c : cases) {
        SetUp();
        Enemy& e = spawn(c.kind, {400, 320});
        search(e, target);
        const float height = e.sprite->getGlobalBounds().height;
        e.sprite->setPosition(400, c.top + height);
        fill_directions(c.kind, NAV_RIGHT);
        set_row(c.kind, c.row, NAV_LEFT);
        EXPECT_EQ(wish(search(e, target)), "L") << c.what << ": reads row " << c.row;
    }
    // A drone whose own cell was never reached takes the cell above it.
    SetUp();
    Enemy& drone = spawn(ENEMY_DRONE_LARGE, {400, 320});
    search(drone, target);
    drone.sprite->setPosition(400, 272 + drone.sprite->getGlobalBounds().height);
    fill_directions(ENEMY_DRONE_LARGE, NAV_LEFT);
    set_row(ENEMY_DRONE_LARGE, 8, NAV_UNTOUCHED);
    set_row(ENEMY_DRONE_LARGE, 7, NAV_RIGHT);
    EXPECT_EQ(wish(search(drone, target)), "R") << "an unreached drone reads the cell above";
}

TEST_F(PathRules, ThePlayersCellForTheWalkersCountsFromAPixelAboveHisTop) {
    struct Case {
        float top, height;  // of the player's hit box; the zone's top is 144
        int row;
    };
    const Case cases[] = {{272, 30, 8}, {273, 30, 9}, {271, 30, 8}, {272, 32, 9}, {288, 16, 9}};
    for (const Case& c : cases) {
        SetUp();
        const Enemy& e = spawn(ENEMY_SPIDER_SMALL, {400, 320});
        search(e, {294, c.top, 12, c.height});
        EXPECT_EQ(nav_state->floods[ENEMY_SPIDER_SMALL].target, (GridPoint{9, c.row}))
            << "player's box from y " << c.top << ", " << c.height << " high";
    }
}

// The drone aims at the top of the free space above the player; when the
// space right above him is closed it climbs along the column to his left
// but keeps his column.
TEST_F(PathRules, TheDroneAimsUnderTheCeilingOrAlongTheColumnLeftOfThePlayer) {
    struct Case {
        const char* what;
        std::vector<sf::FloatRect> walls;
        GridPoint player;
        Footprint footprint;
        GridPoint aim;
    };
    // Columns are 16 px from x 144, rows from y 144; row 0 is the border.
    const Case cases[] = {
        {"open above", {}, {9, 10}, {1, 1}, {9, 1}},
        {"open above, two rows tall", {}, {9, 10}, {1, 2}, {9, 2}},
        {"a ledge higher up", {{288, 208, 16, 16}}, {9, 10}, {1, 1}, {9, 5}},
        {"closed right above him and the next column",
         {{288, 288, 32, 16}},
         {9, 10},
         {1, 1},
         {9, 1}},
        {"closed right above him and both columns beside",
         {{272, 288, 48, 16}},
         {9, 10},
         {1, 1},
         {9, 10}},
        {"closed right above him, the left column higher up",
         {{288, 288, 32, 16}, {272, 208, 16, 16}},
         {9, 10},
         {1, 1},
         {9, 5}},
        {"closed right above him beside the left border",
         {{160, 288, 16, 16}},
         {1, 10},
         {1, 1},
         {1, 10}},
    };
    for (const Case& c : cases) {
        level->level_colliders.clear();
        for (const sf::FloatRect& w : c.walls) test::add_wall(w);
        nav_state->zone_built = false;
        ASSERT_TRUE(build_nav_zone(ZONE));
        EXPECT_EQ(flying_target(c.player, c.footprint), c.aim) << c.what;
    }
}

// A cell is a platform cell when a platform's surface runs through the
// square 13 px above it, above the square's middle.
TEST_F(PathRules, APlatformMarksTheCellsWhoseRaisedProbeItCrosses) {
    struct Case {
        float top;  // of an 8 px platform over columns 7..12; rows start at 144 + 16 r
        std::vector<int> rows;
    };
    const Case cases[] = {
        {240, {6}}, {243, {}}, {248, {}}, {250, {7}}, {256, {7}}, {258, {7}}, {262, {}},
    };
    for (const Case& c : cases) {
        level->level_platforms.clear();
        test::add_platform({256, c.top, 96, 8});
        nav_state->zone_built = false;
        ASSERT_TRUE(build_nav_zone(ZONE));
        std::vector<int> rows;
        for (int r = 0; r < nav_state->nav_map.rows; ++r) {
            if (nav_state->nav_map.at(9, r) == NAV_PLATFORM) rows.push_back(r);
        }
        EXPECT_EQ(rows, c.rows) << "platform from y " << c.top;
    }
}

// --- The flood on small zones laid cell by cell.

// A zone of w x h cells at the origin, each inner cell a wall with the given
// chance, and short platforms along cell tops.
void lay_cell_zone(std::mt19937& rng, int w, int h, int wall_percent) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    level->level_colliders.clear();
    level->level_platforms.clear();
    for (int r = 1; r < h - 1; ++r) {
        for (int c = 1; c < w - 1; ++c) {
            if (pick(0, 99) < wall_percent) {
                test::add_wall({16.0f * c, 16.0f * r, 16, 16});
            }
        }
    }
    for (int i = pick(0, 2); i > 0; --i) {
        test::add_platform({16.0f * pick(1, w - 2), 16.0f * pick(2, h - 2), 16.0f * pick(1, 3), 4});
    }
    nav_state->zone_built = false;
}

// Which rule took each reached cell: its direction names the step from the
// cell that took it, and that cell's support names the table.
enum RuleTable : int { FLYING_TABLE, SUPPORTED_TABLE, AIR_TABLE };
using RuleUse = std::array<std::array<int, 8>, 3>;

int order_of_step(int dx, int dy) {
    // The neighbour orders of both searches: (-1,0) (-1,-1) (-1,1) (1,0) (1,-1) (1,1) (0,-1) (0,1).
    const int steps[8][2] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}};
    for (int i = 0; i < 8; ++i) {
        if (steps[i][0] == dx && steps[i][1] == dy) return i;
    }
    return -1;
}

void count_rule_use(bool flying, Footprint f, RuleUse& use) {
    // The move each direction asks for, by the keypad.
    const int moves[10][2] = {{0, 0}, {-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                              {0, 0}, {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
    const NavGrid<NavCell>& g = nav_state->nav_grids[flying ? 0 : 3];
    const NavGrid<std::uint8_t>& map = nav_state->nav_map;
    for (int y = 0; y < g.rows; ++y) {
        for (int x = 0; x < g.columns; ++x) {
            const int d = g.at(x, y).direction;
            if (d == NAV_UNTOUCHED || d == NAV_TARGET) continue;
            const int px = x + moves[d][0], py = y + moves[d][1];
            const int order = order_of_step(x - px, y - py);
            bool supported = false;
            for (int c = px; c < px + f.columns; ++c) {
                const bool inside = c >= 0 && c < map.columns && py + 1 < map.rows;
                supported |= !inside || map.at(c, py + 1) != NAV_OPEN;
            }
            const RuleTable t = flying ? FLYING_TABLE : supported ? SUPPORTED_TABLE : AIR_TABLE;
            if (order >= 0) use[t][order] += 1;
        }
    }
}

TEST_F(PathRules, OnZonesLaidCellByCellTheFloodTakesEveryRuleAsTheReferenceDoes) {
    std::mt19937 rng(21);
    const Footprint footprints[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {3, 2}};
    RuleUse use{};
    int floods = 0;
    // Zones of 5 to 14 by 5 to 12 cells, walls on 5 % to 50 % of the cells:
    // jump arcs need rows to fall through, ties need open room.
    for (int z = 0; z < 80; ++z) {
        const int w = 5 + z % 10, h = 5 + (z / 10) % 8;
        lay_cell_zone(rng, w, h, 5 + (z * 13) % 46);
        ASSERT_TRUE(build_nav_zone({0, 0, 16.0f * w, 16.0f * h}));
        for (int kind : {ENEMY_DRONE_SMALL, ENEMY_SPIDER_SMALL}) {
            for (const Footprint& f : footprints) {
                for (int ty = 1; ty < h - 1; ++ty) {
                    for (int tx = 1; tx < w - 1; ++tx) {
                        if (nav_state->nav_map.at(tx, ty) == NAV_SOLID) continue;
                        flood_nav_grid(kind, {tx, ty}, f);
                        const NavGrid<NavCell> game = nav_state->nav_grids[kind];
                        test::reference_flood(kind, {tx, ty}, f);
                        ASSERT_EQ(game.cells, nav_state->nav_grids[kind].cells)
                            << "zone " << z << " (" << w << "x" << h << "), "
                            << (is_drone(kind) ? "drone" : "walker") << " footprint " << f.columns
                            << "x" << f.rows << ", player at " << tx << "," << ty;
                        count_rule_use(is_drone(kind), f, use);
                        ++floods;
                    }
                }
            }
        }
    }
    const char* tables[] = {"flying", "walking on ground", "walking in the air"};
    for (int t = 0; t < 3; ++t) {
        for (int order = 0; order < 8; ++order) {
            EXPECT_GT(use[t][order], 0)
                << "the zones never took a cell by rule " << order + 1 << " of " << tables[t];
        }
    }
    EXPECT_GT(floods, 5000);
}

}  // namespace
}  // namespace fw
