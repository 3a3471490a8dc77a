// The two grid searches: the open list against the plain linear one on many
// generated zones, the zone rules on small hand-made zones, the clamping of
// cells outside the grid, and the snapshot that restores every grid.
#include "enemies/pathfinding.hpp"

#include <gtest/gtest.h>

#include <random>

#include "combat/player_state.hpp"
#include "enemies/roster.hpp"
#include "level/level.hpp"
#include "reference_flood.hpp"
#include "support/arena.hpp"
#include "support/nav_snapshot.hpp"

namespace fw {
namespace {

// The trigger (160, 160, 320, 160) grows into the zone (144, 144, 352, 192):
// 22 x 12 cells. Its floor is the wall whose top is the trigger's bottom.
const sf::FloatRect TRIGGER{160, 160, 320, 160};
// In cells, the floor's top at y 320 is row (320 - 144) / 16 = 11, the last row of the zone, so
// feet on the floor belong to row 10 (y 304..320). The tests below name their cells in these
// units.
const sf::FloatRect ZONE{144, 144, 352, 192};
constexpr float FLOOR_Y = 320;

class PathSearch : public ::testing::Test {
  protected:
    // The test framework calls this before each test, and the table-driven tests call it again
    // inside their loops so that each case starts over from a new arena.
    void SetUp() override {
        test::start_arena({300, FLOOR_Y});
        init_enemies();
        test::add_wall({0, FLOOR_Y, 800, 64});
        // A flood turns its kind's flag off, and while it is off a search of that kind reads the
        // grid already there. A test that needs a second flood of one kind has to turn the flag on
        // again.
        nav_state->search_allowed.fill(true);
    }
    // The reference points into the roster, which later spawns and SetUp() change. The tests keep
    // a copy of the enemy instead of holding on to the reference.
    Enemy& spawn(int kind, sf::Vector2f at, sf::FloatRect trigger = TRIGGER) {
        spawn_enemy(at, kind, trigger);
        return enemy_state->enemies.back();
    }
    // (x, y) is the middle of the player's feet: player_at(300, 320) is the rectangle {294, 290,
    // 12, 30}. Its left edge gives the target column, here (294 - 144) / 16 = 9.
    static sf::FloatRect player_at(float x, float y) { return {x - 6, y - 30, 12, 30}; }
    // Returns a copy on purpose: a later flood of the same kind writes into the live grid, and a
    // reference would then compare that grid with itself.
    static NavGrid<NavCell> grid(int kind) { return nav_state->nav_grids[kind]; }
    // The target cell counts too, since NAV_TARGET is not 0. A flood that cannot leave its target
    // gives 1 and a cleared grid gives 0.
    static int reached_cells(int kind) {
        int n = 0;
        for (const NavCell& c : nav_state->nav_grids[kind].cells) n += c.direction != 0;
        return n;
    }
    // The direction an enemy standing with its feet at (x, y) reads.
    static int direction_at_cell(int kind, int column, int row) {
        return nav_state->nav_grids[kind].at(column, row).direction;
    }
};

TEST_F(PathSearch, TwoDronesOfOneKindShareTheFloodOfTheFirst) {
    const Enemy a = spawn(ENEMY_DRONE_MEDIUM, {200, 220});
    const Enemy b = spawn(ENEMY_DRONE_MEDIUM, {440, 220});
    search_flying_path(a, player_at(300, FLOOR_Y));
    EXPECT_FALSE(nav_state->search_allowed[ENEMY_DRONE_MEDIUM]);
    const NavGrid<NavCell> first = grid(ENEMY_DRONE_MEDIUM);
    // The player has moved, but the second drone reads the first flood.
    const Steering s = search_flying_path(b, player_at(200, FLOOR_Y));
    EXPECT_EQ(grid(ENEMY_DRONE_MEDIUM).cells, first.cells);
    // The column still comes from the first player position, 150 / 16 = 9. A new flood for the
    // player at 200 would have put it at (194 - 144) / 16 = 3.
    EXPECT_EQ(nav_state->floods[ENEMY_DRONE_MEDIUM].target.x, (294 - 144) / 16);
    EXPECT_EQ(s.left, 1) << "the drone right of the player flies left";
}

TEST_F(PathSearch, MediumAndLargeDronesFloodSeparately) {
    const Enemy medium = spawn(ENEMY_DRONE_MEDIUM, {200, 220});
    const Enemy large = spawn(ENEMY_DRONE_LARGE, {440, 220});
    search_flying_path(medium, player_at(300, FLOOR_Y));
    search_flying_path(large, player_at(300, FLOOR_Y));
    const NavState& s = *nav_state;
    EXPECT_TRUE(s.floods[ENEMY_DRONE_MEDIUM].flooded);
    EXPECT_TRUE(s.floods[ENEMY_DRONE_LARGE].flooded);
    // Each kind floods with its own footprint over the one shared zone map. The large drone needs
    // one row more than the medium one, so cells that are free for one can be closed to the other,
    // and the two grids must differ.
    EXPECT_EQ(s.floods[ENEMY_DRONE_MEDIUM].footprint, (Footprint{2, 1}));
    EXPECT_EQ(s.floods[ENEMY_DRONE_LARGE].footprint, (Footprint{2, 2}));
    EXPECT_NE(grid(ENEMY_DRONE_MEDIUM).cells, grid(ENEMY_DRONE_LARGE).cells);
}

TEST_F(PathSearch, ADroneAimsUnderTheCeilingAboveThePlayerAndClimbsThere) {
    const Enemy drone = spawn(ENEMY_DRONE_LARGE, {420, 300});  // low, beside the player
    const Steering s = search_flying_path(drone, player_at(300, FLOOR_Y));
    // The large drone is two rows high and its cell is the lowest row of its footprint. At row 2
    // it covers rows 1 and 2; at row 1 it would cover row 0, which is border.
    const KindFlood& f = nav_state->floods[ENEMY_DRONE_LARGE];
    // The highest point whose footprint one row higher touches the top border.
    EXPECT_EQ(f.target.y, 2);
    EXPECT_EQ(direction_at_cell(ENEMY_DRONE_LARGE, f.target.x, f.target.y), NAV_TARGET);
    EXPECT_EQ(s.up, 1);
    EXPECT_EQ(s.down, 0);
}

// The platform covers columns 7 to 12 of row 6, which includes the player's column 9. It is only 8
// pixels high, but that is enough to close the whole 16-pixel row to a drone.
TEST_F(PathSearch, AUnderPlatformCeilingStopsTheClimb) {
    test::add_platform({256, 240, 96, 8});
    const Enemy drone = spawn(ENEMY_DRONE_SMALL, {420, 300});
    search_flying_path(drone, player_at(300, FLOOR_Y));
    // Row 7 (y 256..272) is the first free row under the platform's cells.
    EXPECT_EQ(nav_state->floods[ENEMY_DRONE_SMALL].target.y, 7);
}

// The walls leave a hollow of columns 17 to 19 and rows 3 to 6 with the drone inside it. The flood
// starts at the player outside, so no cell of the hollow gets a direction.
TEST_F(PathSearch, ADroneBoxedInWhereTheFloodCannotReachSinks) {
    // A closed box of walls around the drone.
    for (sf::FloatRect w : {sf::FloatRect{400, 176, 80, 16}, sf::FloatRect{400, 256, 80, 16},
                            sf::FloatRect{400, 176, 16, 96}, sf::FloatRect{464, 176, 16, 96}}) {
        test::add_wall(w);
    }
    const Enemy drone = spawn(ENEMY_DRONE_SMALL, {440, 240});
    const Steering s = search_flying_path(drone, player_at(200, FLOOR_Y));
    // Shows that the flood did spread through the rest of the zone, so the sinking below comes
    // from the drone's own cell being unreached and not from an empty grid.
    EXPECT_GT(reached_cells(ENEMY_DRONE_SMALL), 50);
    EXPECT_EQ(s.down, 1);
    EXPECT_EQ(s.left + s.right + s.up, 0);
}

// A wall across the zone with one opening; which enemies' floods get through.
struct GapCase {
    const char* what;
    sf::FloatRect opening_wall_above;  // the wall above the opening
    sf::FloatRect opening_wall_below;  // and below it
    int kind;
    // Whether the flood, which starts left of the wall, is expected to reach cells on its right.
    bool passes;
};

// The wall fills column 10. Ending it at y 304 leaves row 10 open, and ending it at y 288 leaves
// rows 9 and 10. The drone window is row 6 (y 240..256): a footprint of 2 x 1 slips through it,
// one of 2 x 2 does not.
TEST_F(PathSearch, GapsLetThroughOnlyWhatFitsThem) {
    // Wall at x 304..320 from the top to the floor, cut by an opening.
    const GapCase cases[] = {
        {"walker under a one-cell gap, small",
         {304, 144, 16, 160},
         {304, 320, 0, 0},
         ENEMY_SPIDER_SMALL,
         true},
        {"walker under a one-cell gap, large",
         {304, 144, 16, 160},
         {304, 320, 0, 0},
         ENEMY_SPIDER_LARGE,
         false},
        {"walker under a two-cell gap, large",
         {304, 144, 16, 144},
         {304, 320, 0, 0},
         ENEMY_SPIDER_LARGE,
         true},
        {"drone through a one-cell window, small",
         {304, 144, 16, 96},
         {304, 256, 16, 64},
         ENEMY_DRONE_SMALL,
         true},
        {"drone through a one-cell window, medium",
         {304, 144, 16, 96},
         {304, 256, 16, 64},
         ENEMY_DRONE_MEDIUM,
         true},
        {"drone through a one-cell window, large",
         {304, 144, 16, 96},
         {304, 256, 16, 64},
         ENEMY_DRONE_LARGE,
         false},
    };
    for (const GapCase& c : cases) {
        // Without a new arena the walls of the earlier cases would stay and close the opening of
        // this one.
        SetUp();
        test::add_wall(c.opening_wall_above);
        // A width of 0 means that there is no lower wall and the opening reaches down to the
        // floor.
        if (c.opening_wall_below.width > 0) test::add_wall(c.opening_wall_below);
        const Enemy e = spawn(c.kind, {440, FLOOR_Y});
        const sf::FloatRect target = player_at(200, FLOOR_Y);
        if (is_drone(c.kind)) {
            search_flying_path(e, target);
        } else {
            search_walking_path(e, target);
        }
        // Right of the wall, in the row just above the floor.
        bool any_right = false;
        // One reached cell is proof enough, since the opening is the only way across. The scan
        // stops at column 19 because a footprint two columns wide would touch border column 21 if
        // it stood at column 20.
        for (int x = 12; x < 20; ++x) any_right |= direction_at_cell(c.kind, x, 10) != 0;
        EXPECT_EQ(any_right, c.passes) << c.what;
    }
}

// The block fills rows 8 to 10 from column 10 rightwards, so the player on top stands in row 7.
// The flood leaves the ledge at (10, 7) and has to come down to the floor on the left, where the
// spider is.
TEST_F(PathSearch, AWalkerReachesALedgeByAJumpArc) {
    test::add_wall({304, 272, 192, 48});  // a block three cells high
    const Enemy spider = spawn(ENEMY_SPIDER_SMALL, {200, FLOOR_Y});
    const Steering s = search_walking_path(spider, player_at(400, 272));
    EXPECT_EQ(s.right, 1);
    int arc_cells = 0, highest_arc = 0;
    // Cells that are part of a jump arc carry a count above 0, which grows by one for each further
    // cell of the arc.
    for (const NavCell& c : nav_state->nav_grids[ENEMY_SPIDER_SMALL].cells) {
        arc_cells += c.air_count > 0;
        highest_arc = std::max(highest_arc, c.air_count);
    }
    EXPECT_GT(arc_cells, 0);
    EXPECT_LE(highest_arc, 5) << "jump arcs are at most five cells";
    // Stepping down off the ledge starts an arc of one cell.
    EXPECT_EQ(nav_state->nav_grids[ENEMY_SPIDER_SMALL].at(9, 8).air_count, 1);
    // The flood went down and left from (10, 7) to (9, 8), but a cell stores the way back towards
    // the target, so a walker that reads it goes up and right.
    EXPECT_EQ(nav_state->nav_grids[ENEMY_SPIDER_SMALL].at(9, 8).direction, NAV_UP_RIGHT);
}

TEST_F(PathSearch, PlatformsCarryWalkersAndStopDrones) {
    // The player stands on a platform; the floor below is reached only through it.
    test::add_platform({144, 256, 352, 8});
    const sf::FloatRect target = player_at(300, 256);
    const Enemy spider = spawn(ENEMY_SPIDER_SMALL, {400, FLOOR_Y});
    const Enemy drone = spawn(ENEMY_DRONE_SMALL, {400, FLOOR_Y});
    search_walking_path(spider, target);
    search_flying_path(drone, target);
    EXPECT_NE(direction_at_cell(ENEMY_SPIDER_SMALL, 16, 10), 0) << "the spider jumps up through";
    // The platform spans the zone in row 7, and to a drone's flood it is as closed as a wall.
    // Columns 0 and 21 are border and are left out.
    for (int x = 1; x < 21; ++x) {
        EXPECT_EQ(direction_at_cell(ENEMY_DRONE_SMALL, x, 10), 0) << "column " << x;
    }
}

// The zone adds 16 pixels on each side of the trigger. A trigger of width 0 gives a zone 32 pixels
// wide, two columns, and one of height 8 gives 40 pixels, less than three rows. Neither has a cell
// that is not on an edge.
TEST_F(PathSearch, AZoneUnderThreeCellsIsAllBorder) {
    for (sf::FloatRect trigger :
         {sf::FloatRect{160, 160, 0, 160}, sf::FloatRect{160, 160, 320, 8}}) {
        SetUp();
        const Enemy e = spawn(ENEMY_SPIDER_SMALL, {170, 200}, trigger);
        const Steering s = search_walking_path(e, player_at(170, 200));
        EXPECT_EQ(reached_cells(ENEMY_SPIDER_SMALL), 1) << "only the target cell";
        EXPECT_EQ(s.left + s.right + s.up + s.down, 0);
    }
}

// There is one zone map and one set of grids for all enemies, so building the shooter's zone also
// throws away the spider's flood. Two different kinds are used so that the loss cannot come from
// the shooter's flood overwriting the same grid.
TEST_F(PathSearch, ASearchInAnotherZoneRebuildsTheGrids) {
    const sf::FloatRect other{560, 160, 160, 160};
    const Enemy here = spawn(ENEMY_SPIDER_SMALL, {400, FLOOR_Y});
    const Enemy there = spawn(ENEMY_SHOOTER_SMALL, {600, FLOOR_Y}, other);
    search_walking_path(here, player_at(300, FLOOR_Y));
    EXPECT_EQ(nav_state->nav_zone, ZONE);
    search_walking_path(there, player_at(620, FLOOR_Y));
    EXPECT_EQ(nav_state->nav_zone.left, 544);
    EXPECT_FALSE(nav_state->floods[ENEMY_SPIDER_SMALL].flooded) << "the first zone's flood is gone";
    EXPECT_EQ(reached_cells(ENEMY_SPIDER_SMALL), 0);
    // The spider's first search has used up its permission, so it is given back before the return
    // to the first zone.
    nav_state->search_allowed.fill(true);
    search_walking_path(here, player_at(300, FLOOR_Y));
    EXPECT_EQ(nav_state->nav_zone, ZONE);
}

// Both zones start at (144, 144), but the narrow one is 96 + 32 = 128 pixels wide, 8 columns
// against 22. Comparing the corners alone would take them for the same zone and keep the wide
// grid.
TEST_F(PathSearch, ZonesOfOneCornerButOtherSizesGetGridsOfTheirOwnSize) {
    const Enemy wide = spawn(ENEMY_SPIDER_SMALL, {400, FLOOR_Y});
    const Enemy narrow = spawn(ENEMY_SPIDER_SMALL, {200, FLOOR_Y}, {160, 160, 96, 160});
    search_walking_path(wide, player_at(300, FLOOR_Y));
    nav_state->search_allowed.fill(true);
    search_walking_path(narrow, player_at(200, FLOOR_Y));
    EXPECT_EQ(nav_state->nav_map.columns, 8);
    EXPECT_EQ(nav_state->nav_grids[ENEMY_SPIDER_SMALL].columns, 8);
}

TEST_F(PathSearch, CellsOutsideTheGridAreTakenAsTheNearestInside) {
    struct Case {
        const char* what;
        sf::FloatRect target;
        GridPoint expected_target;  // walking search; W 22, H 12, small spider
    };
    // The row and the column are limited separately: the far right gives column 20, the height
    // above the zone gives row 2, and the huge coordinates give both. A value such as 3e30 does
    // not fit in an int, and converting it directly is undefined in C++.
    const Case cases[] = {
        {"player below the last row", player_at(300, 900), {9, 11}},
        {"player left of the zone", player_at(-200, FLOOR_Y), {0, 10}},
        {"player far right", player_at(4000, FLOOR_Y), {20, 10}},
        {"player above the zone", player_at(300, -500), {9, 2}},
        {"player at huge coordinates", player_at(3e30f, -3e30f), {20, 2}},
    };
    for (const Case& c : cases) {
        SetUp();
        Enemy e = spawn(ENEMY_SPIDER_SMALL, {400, FLOOR_Y});
        search_walking_path(e, c.target);
        EXPECT_EQ(nav_state->floods[ENEMY_SPIDER_SMALL].target, c.expected_target) << c.what;
    }
    // An enemy pushed far outside reads the nearest cell's direction.
    SetUp();
    Enemy e = spawn(ENEMY_SPIDER_SMALL, {400, FLOOR_Y});
    // The sprite is moved after the spawn, so the enemy keeps its zone while its position lies
    // outside. (5000 - 144) / 16 is 303, far past the last column 21, and the row is past 11 as
    // well.
    e.sprite->setPosition(5000, 5000);
    const Steering s = search_walking_path(e, player_at(300, FLOOR_Y));
    EXPECT_EQ(s.left + s.right + s.up + s.down, 0) << "the corner cell is solid and unreached";
}

// A trigger of width -100 still has a negative width after growing by 32, so the zone holds no
// cells. The other trigger would need more than 62 million columns and as many rows.
TEST_F(PathSearch, ZonesWithoutCellsOrWithTooManyAreNotSearched) {
    for (sf::FloatRect trigger :
         {sf::FloatRect{160, 160, -100, 160}, sf::FloatRect{0, 0, 1e9f, 1e9f}}) {
        SetUp();
        const Enemy walker = spawn(ENEMY_SPIDER_SMALL, {170, 200}, trigger);
        const Enemy drone = spawn(ENEMY_DRONE_SMALL, {170, 200}, trigger);
        const Steering w = search_walking_path(walker, player_at(170, 200));
        // With no grid to read, the two searches fall back differently: the walker gets no
        // direction at all, while the drone is told to go down.
        const Steering d = search_flying_path(drone, player_at(170, 200));
        EXPECT_EQ(w.left + w.right + w.up + w.down, 0);
        EXPECT_EQ(d.down, 1) << "an unreached drone sinks";
        EXPECT_FALSE(nav_state->zone_built);
    }
}

// --- The fast open list against the linear one.

struct GeneratedZone {
    // Already the full zone, handed to build_nav_zone() as it is, not a trigger that still has to
    // grow.
    sf::FloatRect zone;
    std::vector<sf::FloatRect> walls;
    std::vector<sf::FloatRect> platforms;
};

GeneratedZone generate_zone(std::mt19937& rng) {
    // Both bounds are included. Each call advances the shared generator, so adding, removing or
    // reordering a call changes every zone generated after it.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    GeneratedZone g;
    const float left = static_cast<float>(pick(0, 40) * 8),
                top = static_cast<float>(pick(0, 40) * 8);
    const int w = pick(3, 26), h = pick(3, 18);
    // The width may have up to 15 pixels left over, which is less than one more column. The
    // smallest zone, 3 x 3 cells, has a single cell inside its border.
    g.zone = {left, top, static_cast<float>(w * 16 + pick(0, 15)), static_cast<float>(h * 16)};
    for (int i = pick(0, 14); i > 0; --i) {
        // Positions and sizes are in single pixels, so walls often cover cells only in part. They
        // may start up to one cell outside the left and top edges and may run out on the right and
        // bottom.
        g.walls.push_back({left + pick(-16, w * 16), top + pick(-16, h * 16),
                           static_cast<float>(pick(4, 96)), static_cast<float>(pick(4, 64))});
    }
    for (int i = pick(0, 5); i > 0; --i) {
        g.platforms.push_back({left + pick(-16, w * 16), top + pick(0, h * 16),
                               static_cast<float>(pick(16, 128)), static_cast<float>(pick(4, 16))});
    }
    return g;
}

TEST_F(PathSearch, TheFastOpenListFloodsExactlyAsTheLinearList) {
    // The fixed seed repeats the same zones on each run with one standard library. Another library
    // may turn the same generator output into other numbers, so a zone number from a failure
    // message need not carry over.
    std::mt19937 rng(2024);
    const Footprint footprints[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {3, 3}};
    int floods = 0, largest = 0, with_air = 0;
    for (int z = 0; z < 120; ++z) {
        const GeneratedZone g = generate_zone(rng);
        level->level_colliders.clear();
        level->level_platforms.clear();
        for (const sf::FloatRect& r : g.walls) test::add_wall(r);
        for (const sf::FloatRect& r : g.platforms) test::add_platform(r);
        // The colliders have just been replaced, so the map built from the previous ones must not
        // be reused.
        nav_state->zone_built = false;
        ASSERT_TRUE(build_nav_zone(g.zone));
        const int w = nav_state->nav_map.columns, h = nav_state->nav_map.rows;
        // Two opposite border corners, two opposite corners just inside the border, and one random
        // cell. A flood may start on a closed cell, so the targets are not filtered.
        const std::vector<GridPoint> targets = {
            {0, 0},
            {w - 1, h - 1},
            {1, h - 2},
            {w - 2, 1},
            {std::uniform_int_distribution<int>(0, w - 1)(rng),
             std::uniform_int_distribution<int>(0, h - 1)(rng)}};
        // One drone and one walker are enough to run both sets of movement rules, because the
        // footprint is passed in separately and does not depend on the kind.
        for (int kind : {ENEMY_DRONE_SMALL, ENEMY_SPIDER_SMALL}) {
            for (const Footprint& f : footprints) {
                for (const GridPoint& t : targets) {
                    flood_nav_grid(kind, t, f);
                    // Both floods write to the same grid of the same kind, so the first result
                    // must be copied before the reference flood clears it.
                    const NavGrid<NavCell> fast = nav_state->nav_grids[kind];
                    test::reference_flood(kind, t, f);
                    const NavGrid<NavCell>& slow = nav_state->nav_grids[kind];
                    // Equal results need the same order among cells of equal cost, not just the
                    // same costs, because the first neighbour to reach a cell decides its
                    // direction.
                    ASSERT_EQ(fast.cells, slow.cells)
                        << "zone " << z << " kind " << kind << " footprint " << f.columns << "x"
                        << f.rows << " target " << t.x << "," << t.y;
                    int reached = 0;
                    for (const NavCell& c : fast.cells) {
                        reached += c.direction != 0;
                        with_air += c.air_count != 0;
                    }
                    largest = std::max(largest, reached);
                    ++floods;
                }
            }
        }
    }
    EXPECT_EQ(floods, 120 * 2 * 5 * 5);
    EXPECT_GT(largest, 200) << "the generated zones must hold real floods";
    EXPECT_GT(with_air, 0) << "and jump arcs";
}

// --- The snapshot.

struct AllGrids {
    NavGrid<std::uint8_t> map;
    std::array<NavGrid<NavCell>, ENEMY_KIND_COUNT> grids;
    // The column count is compared as well because the same run of cells laid out in another width
    // is a different map.
    bool operator==(const AllGrids& o) const {
        if (map.cells != o.map.cells || map.columns != o.map.columns) return false;
        for (int k = 0; k < ENEMY_KIND_COUNT; ++k) {
            if (grids[k].cells != o.grids[k].cells) return false;
        }
        return true;
    }
};

// Copies the live grids, so the result stays as it was while searches and restores change
// nav_state.
AllGrids all_grids() {
    return {nav_state->nav_map, nav_state->nav_grids};
}

// The two searches before the snapshot fill the grids of the large drone and the medium spider.
// The far enemy and the large shooter have not searched yet, so restoring also has to empty grids
// that a change has filled.
TEST_F(PathSearch, RestoringASnapshotLeavesEveryGridAsItWas) {
    const sf::FloatRect other{560, 160, 160, 160};
    const Enemy drone = spawn(ENEMY_DRONE_LARGE, {200, 220});
    const Enemy spider = spawn(ENEMY_SPIDER_MEDIUM, {400, FLOOR_Y});
    const Enemy far = spawn(ENEMY_SHOOTER_SMALL, {600, FLOOR_Y}, other);
    const Enemy shooter = spawn(ENEMY_SHOOTER_LARGE, {420, FLOOR_Y});

    search_flying_path(drone, player_at(300, FLOOR_Y));
    search_walking_path(spider, player_at(300, FLOOR_Y));
    const NavSnapshot saved = save_nav_state();
    const AllGrids before = all_grids();
    EXPECT_LT(sizeof(NavSnapshot), 256u) << "kept per search node: no grids inside";

    struct Change {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, so the enemies are
        // passed in, in the order drone, spider, far, shooter.
        void (*apply)(const Enemy&, const Enemy&, const Enemy&, const Enemy&);
    };
    const Change changes[] = {
        {"same zone, other targets and another kind",
         [](const Enemy& d, const Enemy& s, const Enemy&, const Enemy& sh) {
             nav_state->search_allowed.fill(true);
             search_flying_path(d, player_at(200, FLOOR_Y));
             search_walking_path(s, player_at(450, FLOOR_Y));
             search_walking_path(sh, player_at(450, FLOOR_Y));
         }},
        {"another zone searched",
         [](const Enemy&, const Enemy&, const Enemy& f, const Enemy&) {
             nav_state->search_allowed.fill(true);
             search_walking_path(f, player_at(620, FLOOR_Y));
         }},
        {"a new level",
         [](const Enemy&, const Enemy&, const Enemy&, const Enemy&) { init_pathfinding(); }},
    };
    for (const Change& c : changes) {
        c.apply(drone, spider, far, shooter);
        // Without this check a change that did nothing would let the restore pass unnoticed. Each
        // round begins from the state restored by the round before.
        EXPECT_FALSE(all_grids() == before) << c.what << ": the change must show";
        restore_nav_state(saved);
        EXPECT_TRUE(all_grids() == before) << c.what;
        EXPECT_EQ(nav_state->search_allowed, saved.search_allowed) << c.what;
        EXPECT_EQ(nav_state->nav_zone, saved.nav_zone) << c.what;
    }
    // And back to before the first search of the level.
    init_pathfinding();
    // Taken while no zone is built. Restoring it must therefore undo the zone as well as the flood
    // that the next search makes.
    const NavSnapshot empty = save_nav_state();
    search_flying_path(drone, player_at(300, FLOOR_Y));
    restore_nav_state(empty);
    EXPECT_FALSE(nav_state->zone_built);
    EXPECT_EQ(reached_cells(ENEMY_DRONE_LARGE), 0);
}

}  // namespace
}  // namespace fw
