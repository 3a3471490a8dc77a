// Cost of one game-scene frame on the largest levels with the player moving,
// and the heap allocations that frame makes once play is steady.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "allocation_counter.hpp"
#include "benchmark_main.hpp"
#include "bosses/boss.hpp"
#include "core/engine.hpp"
#include "core/input.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "enemies/behaviour.hpp"
#include "enemies/roster.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "scripted_program.hpp"

namespace {

using namespace fw;
using bench::hold;
using bench::scripted;

constexpr float FRAME = 1.0f / 60;
constexpr int TURN_FRAMES = 150;  // the player turns round every 2.5 s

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
    engine().scene_view->setCenter(feet);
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
    bench::open_program();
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
        if (engine().current_scene != SCENE_GAME) {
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

// The fight: on the level with the most enemies, every enemy of the level is
// moved into its largest camera zone with the player, so all of them are
// engaged at once and keep searching their paths while he walks to and fro.
constexpr int TEST_LEVEL = 3;  // 11 enemies, more than any other map
const sf::FloatRect ARENA{3616, 272, 320, 224};
constexpr float ARENA_FLOOR = 480;

void gather_enemies_in_the_arena() {
    std::vector<Enemy>& enemies = enemy_state->enemies;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        Enemy& e = enemies[i];
        e.zone = {ARENA.left - ENEMY_ZONE_MARGIN, ARENA.top - ENEMY_ZONE_MARGIN,
                  ARENA.width + 2 * ENEMY_ZONE_MARGIN, ARENA.height + 2 * ENEMY_ZONE_MARGIN};
        const float x = ARENA.left + 24 + 26 * static_cast<float>(i);
        e.sprite->setPosition(x, is_drone(e.kind) ? ARENA.top + 48 : ARENA_FLOOR);
    }
}

const sf::Vector2f ARENA_FEET{ARENA.left + ARENA.width / 2, ARENA_FLOOR};

void enter_the_arena() {
    current_level = TEST_LEVEL;
    player_timers = PlayerTimers{};
    scripted().release_all();
    switch_scene(SCENE_GAME);
    for (int i = 0; i < 600 && !(game_scene->intro_done && game_scene->settle_timer >= 0.25f); ++i)
        update_scene(FRAME);
    place_player(*player, ARENA_FEET);
    engine().scene_view->setCenter(ARENA_FEET);
    gather_enemies_in_the_arena();
}

void fight_frame(long& frame) {
    player->health = player->max_health;  // he only walks; nobody may end the fight
    const bool right = (frame / 60) % 2 == 0;
    hold(BIND_RIGHT, right);
    hold(BIND_LEFT, !right);
    ++frame;
    update_scene(FRAME);
}

void BM_update_game_scene_fight(benchmark::State& state) {
    bench::open_program();
    enter_the_arena();
    long frame = 0;
    for (int i = 0; i < 600; ++i) fight_frame(frame);  // grids, pools and sounds warm up
    const long before = bench::allocations.load();
    long frames = 0, engaged = 0;
    for (auto _ : state) {
        fight_frame(frame);
        engaged += enemy_state->engaged_enemy_count;
        ++frames;
    }
    state.counters["enemies"] = static_cast<double>(enemy_state->enemies.size());
    state.counters["engaged"] = static_cast<double>(engaged) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
    state.SetLabel("LevelTest, every enemy engaged");
}

BENCHMARK(BM_update_game_scene_fight)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same fight at the game's own pace, 60 frames a second: one-shot sounds
// end in real time, so only a paced run shows whether the sounds, too, are
// reused rather than made anew (an unpaced run plays hundreds of frames per
// sound and keeps the sound list at its cap).
constexpr int PACED_FRAMES = 900;  // 15 s after the same warm-up

void BM_update_game_scene_fight_paced(benchmark::State& state) {
    bench::open_program();
    enter_the_arena();
    long frame = 0;
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    auto paced_frame = [&, next = clock::now()]() mutable {
        fight_frame(frame);
        next += period;
        std::this_thread::sleep_until(next);
    };
    for (int i = 0; i < 600; ++i) paced_frame();
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        paced_frame();
        ++frames;
    }
    const long allocations = bench::allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["engaged"] = enemy_state->engaged_enemy_count;
    state.SetLabel("LevelTest, every enemy engaged, 60 fps");
}

BENCHMARK(BM_update_game_scene_fight_paced)
    ->Iterations(PACED_FRAMES)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Each boss fight, with the player inside the arena and every enemy of the
// level engaged (their zones stretched over the whole map), so the boss, the
// enemies' searches and attacks, and every projectile they make all run.
const Stretch ARENAS[] = {{LEVEL_1, {9700, 1104}}, {LEVEL_2, {5189, 416}}};
constexpr int PLAYER_RESERVE = 1000000;  // the fight goes on however often he is hit

void enter_fight(int index) {
    enter_level(index);
    const sf::Vector2f feet = ARENAS[index].feet;
    place_player(*player, feet);
    engine().scene_view->setCenter(feet);
    for (int i = 0; i < 600 && !boss_fight_running(); ++i) update_scene(FRAME);
    const sf::FloatRect everywhere{-1e5f, -1e5f, 2e5f, 2e5f};
    for (Enemy& e : enemy_state->enemies) e.zone = everywhere;
    player->health = PLAYER_RESERVE;
}

// Walks to and fro under the boss, jumping, and keeps the railgun firing.
void fight(long frame) {
    const bool right = (frame / 60) % 2 == 0;
    hold(BIND_RIGHT, right);
    hold(BIND_LEFT, !right);
    hold(BIND_JUMP, frame % 40 < 2);
    hold(BIND_SHOOT, true);
}

void BM_boss_fight(benchmark::State& state) {
    bench::open_program();
    const int index = static_cast<int>(state.range(0));
    enter_fight(index);
    long frame = 0;
    for (int i = 0; i < 300; ++i) {  // the pools and the sound list fill up
        fight(frame++);
        update_scene(FRAME);
    }
    const long before = bench::allocations.load();
    long frames = 0;
    long fighting = 0;
    long refights = 0;
    long setup_allocations = 0;
    for (auto _ : state) {
        fight(frame++);
        update_scene(FRAME);
        if (boss_fight_running()) ++fighting;
        if (engine().current_scene != SCENE_GAME || !boss_fight_running()) {
            // The boss fell (or the level ended): a new fight, whose set-up
            // is not part of a frame.
            state.PauseTiming();
            const long at = bench::allocations.load();
            enter_fight(index);
            refights += 1;
            setup_allocations += bench::allocations.load() - at;
            state.ResumeTiming();
        }
        ++frames;
    }
    // Share of frames with the fight on, and enemies engaged at the end.
    state.counters["fighting"] = static_cast<double>(fighting) / static_cast<double>(frames);
    state.counters["engaged"] = enemy_state->engaged_enemy_count;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before - setup_allocations) /
        static_cast<double>(frames);
    state.counters["refights"] = static_cast<double>(refights);
    state.SetLabel(index == 0 ? "Level1 steam tank" : "Level2 hover boss");
}

BENCHMARK(BM_boss_fight)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks_with_engine(argc, argv);
}
