// Cost of one game-scene frame on the largest levels with the player moving,
// and the heap allocations that frame makes once play is steady.
#include <benchmark/benchmark.h>

#include "allocation_counter.hpp"
#include "core/engine.hpp"
#include "core/input.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/level.hpp"

namespace {

using namespace fw;

constexpr float FRAME = 1.0f / 60;
constexpr int TURN_FRAMES = 150;  // the player turns round every 2.5 s

ScriptedInput& scripted() {
    static ScriptedInput in;
    return in;
}

void open_program() {
    static bool opened = false;
    if (opened) return;
    opened = true;
    silence_library_messages();
    load_settings();
    settings.windowed = 1;
    load_resource(FONT_PATH);
    set_resource_mark();
    create_window();
    set_input_source(&scripted());
}

void hold(BindingSlot slot, bool down) {
    const int code = settings.key_bindings[slot];
    if (code >= MOUSE_CODE_BASE) {
        scripted().buttons[code - MOUSE_CODE_BASE] = down;
    } else {
        scripted().keys[code] = down;
    }
}

// Where the player walks to and fro: a long floor of each level, inside one
// camera zone or none, so the camera settles and every frame is played.
struct Stretch {
    int level;
    sf::Vector2f feet;
};
constexpr int LEVEL_1 = 0;
constexpr int LEVEL_2 = 1;
const Stretch STRETCHES[] = {{LEVEL_1, {5000, 752}}, {LEVEL_2, {5100, 416}}};

// Enters the level, runs it until play runs, and puts the player on its stretch.
void enter_level(int index) {
    current_level = index;
    player_timers = PlayerTimers{};
    scripted().release_all();
    switch_scene(SCENE_GAME);
    for (int i = 0; i < 600 && !(game_scene->intro_done && game_scene->settle_timer >= 0.25f); ++i)
        update_scene(FRAME);
    const sf::Vector2f feet = STRETCHES[index].feet;
    place_player(*player, feet);
    engine.scene_view->setCenter(feet);
}

// Walks right and left in turn, jumping now and then, so the player, the
// camera and the machines keep working.
void steer(long frame) {
    const bool right = (frame / TURN_FRAMES) % 2 == 0;
    hold(BIND_RIGHT, right);
    hold(BIND_LEFT, !right);
    hold(BIND_JUMP, frame % 40 < 2);
    hold(BIND_DASH, frame % 97 == 0);
}

void BM_update_game_scene(benchmark::State& state) {
    open_program();
    const int index = static_cast<int>(state.range(0));
    enter_level(index);
    long frame = 0;
    for (int i = 0; i < 900; ++i) {  // the camera settles; play becomes steady
        steer(frame++);
        update_scene(FRAME);
    }
    const long before = bench::allocations.load();
    long frames = 0;
    long played = 0;
    for (auto _ : state) {
        // Dashes make the walk drift; each round trip starts from the same place.
        if (frame % (2 * TURN_FRAMES) == 0) place_player(*player, STRETCHES[index].feet);
        steer(frame++);
        const sf::Vector2f at = player_position(*player);
        update_scene(FRAME);
        if (player_position(*player) != at) ++played;
        if (engine.current_scene != SCENE_GAME) {
            state.PauseTiming();
            enter_level(index);
            state.ResumeTiming();
        }
        ++frames;
    }
    // Share of frames in which the player moved: 1 means no frame was frozen.
    state.counters["played"] = static_cast<double>(played) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
    state.SetLabel(index == 0 ? "Level1" : "Level2");
}

BENCHMARK(BM_update_game_scene)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fw::final_release();
    return 0;
}
