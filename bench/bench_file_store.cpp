// What the power-cut promise costs per save: a slot written through the
// temporary file with both flushes (the file before the rename, the folder
// after it) against the same write with the flushes left out. Runs in a
// scratch folder of its own, never beside the game's saves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/file_store.hpp"
#include "core/settings.hpp"

namespace {

namespace fs = std::filesystem;

int no_flush(int) {
    return 0;
}

void save_slots(benchmark::State& state, bool flushed) {
    fw::store_calls() = fw::system_store_calls();
    if (!flushed) fw::store_calls().fsync = no_flush;
    const auto bytes = fw::encode_slot(fw::SlotProgress{3, 7, 3, 0, {100, 200, 300}});
    for (auto _ : state) {
        if (!fw::stored(fw::write_file_atomically("Saves/Mine", bytes.data(), bytes.size())))
            state.SkipWithError("the slot could not be written");
    }
    fw::store_calls() = fw::system_store_calls();
}

void BM_save_slot_flushed(benchmark::State& state) {
    save_slots(state, true);
}
void BM_save_slot_unflushed(benchmark::State& state) {
    save_slots(state, false);
}
BENCHMARK(BM_save_slot_flushed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_save_slot_unflushed)->Unit(benchmark::kMicrosecond);

// The folder the benchmark writes in: FERROWEND_BENCH_STORE (to weigh a
// chosen disk) or a fresh one under the system's temporary folder.
fs::path scratch_folder() {
    if (const char* chosen = std::getenv("FERROWEND_BENCH_STORE")) return chosen;
    std::string pattern = (fs::temp_directory_path() / "ferrowend-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path scratch = scratch_folder();
    std::error_code error;
    fs::create_directories(scratch / "Saves", error);
    fs::current_path(scratch, error);
    if (error) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!std::getenv("FERROWEND_BENCH_STORE")) fs::remove_all(scratch, error);
    return 0;
}
