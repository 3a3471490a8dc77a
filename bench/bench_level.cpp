// Reading and loading the largest map, as the game scene does at its start.
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"
#include "game/level_start.hpp"
#include "level/level_loader.hpp"

namespace {

// The largest of the four maps (by tiles and by file size).
constexpr int LARGEST_LEVEL = 1;

void BM_ReadMap(benchmark::State& state) {
    const char* path = fw::LEVEL_FILES[LARGEST_LEVEL].map;
    for (auto _ : state) {
        auto doc = fw::read_map(path);
        if (!doc) state.SkipWithError("map missing: run from the build directory");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ReadMap)->Unit(benchmark::kMillisecond);

// One object layer of n small objects (about 30 bytes each): reading time
// must grow with n, not with n squared, so 4x the objects take about 4x.
void BM_ParseObjectArray(benchmark::State& state) {
    std::string text = R"({"layers":[{"name":"Collider","objects":[)";
    for (long i = 0; i < state.range(0); ++i) text += R"({"x":16,"y":32,"width":8},)";
    text += "{}]}]}";
    for (auto _ : state) {
        auto doc = fw::parse_map(text);
        if (!doc) state.SkipWithError("not read");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseObjectArray)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

// A level start with the level's pictures already decoded: the map read, the
// collections, the sprites, the enemies and the elevators.
void BM_ReadAndLoadLevel(benchmark::State& state) {
    sf::RenderTexture context;  // textures need a GL context
    context.create(16, 16);
    fw::current_level = LARGEST_LEVEL;
    fw::load_level();  // fills the resource cache
    for (auto _ : state) {
        state.PauseTiming();
        fw::release_render_list();
        fw::release_scene_records();
        state.ResumeTiming();
        fw::load_level();
    }
}
BENCHMARK(BM_ReadAndLoadLevel)->Unit(benchmark::kMillisecond);

// The same with the pictures decoded and uploaded each time, as after a
// scene switch.
void BM_ReadAndLoadLevelCold(benchmark::State& state) {
    sf::RenderTexture context;
    context.create(16, 16);
    fw::current_level = LARGEST_LEVEL;
    for (auto _ : state) {
        fw::load_level();
        state.PauseTiming();
        fw::release_scene();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadAndLoadLevelCold)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
