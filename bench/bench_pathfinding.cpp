// One full flood of the largest enemy zone of the shipped maps, per kind: the
// game's open list against the plain linear list, in one run, on the same
// zone and target, with the grids checked equal before timing.
#include <benchmark/benchmark.h>

#include <SFML/Graphics/Image.hpp>
#include <filesystem>

#include "enemies/pathfinding.hpp"
#include "enemies/reference_flood.hpp"
#include "level/level_loader.hpp"
#include "level/map_reader.hpp"

namespace {

using namespace fw;

// Until a qualifying zone is found, map stays empty and cells stays 0. state is a full copy of the
// collections, so it outlives the search that built it.
struct LargestZone {
    LevelState state;
    sf::FloatRect zone;
    const char* map = "";
    int cells = 0;
};

// The search runs inside the initialiser of a static, so the maps are read on the first call only
// and later calls return the same result.
const LargestZone& largest_zone() {
    static const LargestZone largest = [] {
        LargestZone best;
        for (const LevelFiles& files : LEVEL_FILES) {
            const std::optional<MapDocument> map = read_map(files.map);
            if (!map) continue;
            LevelState s;
            build_layer_collections(*map, s);
            for (const LevelRect& p : s.level_points) {
                // A point counts only if its type is "Enemy" and a trigger was found for its
                // position; several enemies in one trigger just yield the same zone again.
                const LevelRect* t = enemy_zone_for({p.x, p.y}, s.level_triggers);
                if (p.type != "Enemy" || !t) continue;
                // The margin is added on both sides, hence once in the origin and twice in the
                // size.
                const sf::FloatRect zone{t->x - ENEMY_ZONE_MARGIN, t->y - ENEMY_ZONE_MARGIN,
                                         t->width + 2 * ENEMY_ZONE_MARGIN,
                                         t->height + 2 * ENEMY_ZONE_MARGIN};
                // Each side is cut to whole cells before multiplying: 10.7 by 5.2 cells counts as
                // 50.
                const int cells = static_cast<int>(zone.width / NAV_CELL) *
                                  static_cast<int>(zone.height / NAV_CELL);
                // The strict comparison keeps the first of equal zones and copies the level state
                // only for a new best.
                if (cells > best.cells) best = {s, zone, files.map, cells};
            }
        }
        return best;
    }();
    return largest;
}

Footprint footprint_of_kind(int kind) {
    sf::Image picture;
    picture.loadFromFile(ENEMY_ROWS[kind].texture_path);
    const sf::Vector2f size = enemy_frame_size(kind, picture.getSize());
    return footprint_of({0, 0, size.x, size.y});
}

// Counts what the latest flood of this kind left in its grid, so it must be read before another
// flood overwrites it.
int reached(int kind) {
    int n = 0;
    for (const NavCell& c : nav_state->nav_grids[kind].cells) n += c.direction != 0;
    return n;
}

// The zone built, and the target whose flood reaches the most cells.
GridPoint prepare(int kind, Footprint f) {
    const LargestZone& z = largest_zone();
    *level = z.state;
    // The level state is replaced first because build_nav_zone is given only the rectangle.
    init_pathfinding();
    build_nav_zone(z.zone);
    const NavGrid<std::uint8_t>& map = nav_state->nav_map;
    GridPoint best;
    // Starting at -1 makes the first target tried a valid best even if its flood reaches nothing.
    int most = -1;
    // The outermost ring of cells is left out: a 10 by 6 map gives 8 * 4 = 32 targets. On equal
    // counts the earliest in row order stays.
    for (int y = 1; y + 1 < map.rows; ++y) {
        for (int x = 1; x + 1 < map.columns; ++x) {
            flood_nav_grid(kind, {x, y}, f);
            if (reached(kind) > most) {
                most = reached(kind);
                best = {x, y};
            }
        }
    }
    return best;
}

void BM_flood(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const bool reference = state.range(1) != 0;
    const Footprint f = footprint_of_kind(kind);
    const GridPoint target = prepare(kind, f);
    // prepare leaves the grid of the last target it tried, so the chosen one is flooded again
    // here.
    flood_nav_grid(kind, target, f);
    // This must be a copy, since the reference flood writes into the same grid that the comparison
    // below reads.
    const std::vector<NavCell> fast = nav_state->nav_grids[kind].cells;
    test::reference_flood(kind, target, f);
    if (nav_state->nav_grids[kind].cells != fast) {
        state.SkipWithError("the two floods differ");
        return;
    }
    for (auto _ : state) {
        if (reference) {
            test::reference_flood(kind, target, f);
        } else {
            flood_nav_grid(kind, target, f);
        }
        benchmark::DoNotOptimize(nav_state->nav_grids[kind].cells.data());
    }
    const LargestZone& z = largest_zone();
    state.counters["cells"] = z.cells;
    state.counters["reached"] = reached(kind);
    state.SetLabel(std::string(reference ? "linear list, " : "fast list, ") +
                   std::filesystem::path(z.map).stem().string());
}

// Pairs of the same kind side by side, so each ratio is measured under the
// same load.
void kinds_in_pairs(benchmark::internal::Benchmark* b) {
    // The second argument picks the list in BM_flood, 0 for the fast one and 1 for the linear one,
    // so the order is {0,0}, {0,1}, {1,0} and so on.
    for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
        b->Args({kind, 0});
        b->Args({kind, 1});
    }
}

BENCHMARK(BM_flood)
    ->Apply(kinds_in_pairs)
    ->ArgNames({"kind", "linear"})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
