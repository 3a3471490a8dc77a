// Replays: how long --verify takes against the play time of each shipped
// replay, how much recording adds to a steady frame of play (and whether it
// allocates), and how large a minute of play is on disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "allocation_counter.hpp"
#include "benchmark_main.hpp"
#include "combat/player_state.hpp"
#include "core/engine.hpp"
#include "core/frame_input.hpp"
#include "game/attempt_record.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "game/replay_playback.hpp"
#include "level/level.hpp"
#include "scripted_program.hpp"

namespace {

using namespace fw;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The playback that --verify runs, level start included, against the
// attempt's own play time; and the file's size per minute of that play.
void BM_verify_shipped_replay(benchmark::State& state) {
    bench::open_program();
    const char* name = LEVEL_NAMES[static_cast<std::size_t>(state.range(0))];
    const std::string path = std::string("Assets/Replays/") + name + ".replay";
    const ReplayRead read = read_replay_file(path);
    if (!read.replay) {
        state.SkipWithError((path + ": " + read.error).c_str());
        return;
    }
    double play = 0;
    for (const ReplayFrame& f : read.replay->frames) play += f.dt;
    double verify = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Playback playback(*read.replay);
        while (playback.step()) {
        }
        verify += seconds_since(start);
        benchmark::DoNotOptimize(playback.end().frames);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["verify_per_play"] = verify / runs / play;
    state.counters["play_s"] = play;
    state.counters["KB_per_min"] =
        static_cast<double>(encode_replay(*read.replay).size()) / 1024 / (play / 60);
    state.SetLabel(name);
}

BENCHMARK(BM_verify_shipped_replay)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

constexpr float FRAME = 1.0f / 60;
constexpr int STEADY_FRAMES = 900;

void steer(long frame) {
    const bool right = (frame / 150) % 2 == 0;
    bench::hold(BIND_RIGHT, right);
    bench::hold(BIND_LEFT, !right);
    bench::hold(BIND_JUMP, frame % 40 < 2);
    bench::scripted().pointer = {static_cast<int>(300 + frame % 1200), 500};
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Level1 at 60 frames a second with the player walking: frames that record
// and frames that do not, taken in turn, each timed whole (input, update and
// the recorder's steps); the recorder's own steps are also timed alone.
void BM_recording_cost(benchmark::State& state) {
    bench::open_program();
    FrameInput frame_input;
    frame_input.wrap(&bench::scripted());
    set_input_source(&frame_input);
    record_attempts([](const FinishedAttempt&) {});
    current_level = 0;
    player_timers = PlayerTimers{};
    switch_scene(SCENE_GAME);
    const sf::Vector2f feet{5000, 752};
    long frame = 0;
    long recorder_allocations = 0;
    const auto run = [&](bool recorded, double* recorder_seconds) {
        steer(frame++);
        frame_input.new_frame();
        if (recorded) start_recorded_frame(FRAME, &frame_input.answers());
        update_scene(FRAME);
        const long before = bench::allocations.load();
        const Clock::time_point start = Clock::now();
        if (recorded) end_recorded_frame();
        if (recorder_seconds) *recorder_seconds = seconds_since(start);
        recorder_allocations += bench::allocations.load() - before;
    };
    for (int i = 0; i < STEADY_FRAMES; ++i) run(true, nullptr);
    place_player(*player, feet);
    recorder_allocations = 0;
    std::vector<double> plain, recorded, recorder;
    long allocations = 0;
    long recorded_frames = 0;
    for (auto _ : state) {
        if (frame % 300 == 0) place_player(*player, feet);
        const bool records = frame % 2 == 0;
        const long before = bench::allocations.load();
        double recorder_seconds = 0;
        const Clock::time_point start = Clock::now();
        run(records, &recorder_seconds);
        (records ? recorded : plain).push_back(seconds_since(start));
        if (records) {
            recorder.push_back(recorder_seconds);
            allocations += bench::allocations.load() - before;
            ++recorded_frames;
        }
    }
    state.counters["frame_us_recorded"] = median(recorded) * 1e6;
    state.counters["frame_us_plain"] = median(plain) * 1e6;
    state.counters["recorder_us"] = median(recorder) * 1e6;
    state.counters["allocs_per_recorded_frame"] =
        static_cast<double>(allocations) / static_cast<double>(recorded_frames);
    state.counters["recorder_allocs_per_frame"] =
        static_cast<double>(recorder_allocations) / static_cast<double>(recorded_frames);
    record_attempts(nullptr);
    set_input_source(&bench::scripted());
}

BENCHMARK(BM_recording_cost)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks_with_engine(argc, argv);
}
