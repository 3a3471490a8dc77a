// Reading and loading the largest map, as the game scene does at its start.
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <string>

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

// A generated map of n objects in the proportions the content budget allows
// at its largest (one enemy in 64, a box in 16, a blueprint in 256, a quarter
// conveyor belts, the rest colliders), every actor inside one enemy zone.
std::string generated_map(long n) {
    std::string points, colliders;
    const auto object = [](std::string& to, const char* type, const char* name, long i) {
        if (!to.empty()) to += ',';
        to += R"({"type":")" + std::string(type) + R"(","name":")" + name + R"(","x":)" +
              std::to_string(16 + (i % 4096) * 16) + R"(,"y":)" + std::to_string(16 + i / 4096) +
              R"(,"width":16,"height":16})";
    };
    for (long i = 1; i < n; ++i) {
        if (i % 64 == 0)
            object(points, "Enemy", "3", i);
        else if (i % 256 == 1)
            object(points, "Bonus", "1", i);
        else if (i % 16 == 2)
            object(points, "Box", "", i);
        else if (i % 4 == 3)
            object(points, "Conveyor", "", i);
        else
            object(colliders, "", "", i);
    }
    const auto layer = [](const char* name, const std::string& objects) {
        return R"({"name":")" + std::string(name) + R"(","type":"objectgroup","objects":[)" +
               objects + "]}";
    };
    return R"({"layers":[)" + layer("Point", points) + "," + layer("Collider", colliders) + "," +
           layer("Trigger", R"({"type":"","name":"","x":0,"y":0,"width":70000,"height":70000})") +
           "]}";
}

// Level start on generated maps of 8 k to 256 k objects (the reader, the
// collections, every sprite, enemy and box; the pictures are cached): the
// time per doubling shows whether the start grows faster than its content.
void BM_LevelStartGenerated(benchmark::State& state) {
    sf::RenderTexture context;
    context.create(16, 16);
    fw::current_level = 3;
    fw::load_level();  // fills the resource cache with the level's pictures
    const std::string text = generated_map(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fw::release_render_list();
        fw::release_scene_records();
        state.ResumeTiming();
        const auto map = fw::parse_map(text);
        if (!map) state.SkipWithError("the generated map was not read");
        fw::load_level_from(map ? &*map : nullptr);
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LevelStartGenerated)
    ->RangeMultiplier(2)
    ->Range(8192, 262144)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
