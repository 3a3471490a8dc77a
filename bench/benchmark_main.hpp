#pragma once
#include <benchmark/benchmark.h>

#include "core/engine.hpp"

namespace bench {

// The main of a benchmark program that builds the engine: run the chosen
// cases, then let go of the scene, the resources and the window while the
// display and the audio device still exist, before static destruction.
inline int run_benchmarks_with_engine(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fw::final_release();
    return 0;
}

}  // namespace bench
