// This test program counts its heap with the benchmarks' counting
// replacement of operator new and delete.
#include "heap_watch.hpp"

#include "../../bench/allocation_counter.hpp"

namespace fw::test {

std::size_t heap_live_bytes() {
    return static_cast<std::size_t>(bench::live_bytes.load());
}

void reset_heap_peak() {
    bench::reset_peak_bytes();
}

std::size_t heap_peak_bytes() {
    return static_cast<std::size_t>(bench::peak_bytes.load());
}

}  // namespace fw::test
