// A counting replacement of the global allocation functions, so a benchmark
// can report the heap allocations its frames make. The replacements must be
// defined once per program: include this header in one source file of each
// benchmark program only.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

// Every operator new since the program started.
inline std::atomic<long> allocations{0};

}  // namespace bench

// malloc and free are what the default allocator uses, so pairing them here
// is sound; delete frees what this new took from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
