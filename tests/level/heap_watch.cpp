// Counting replacements of operator new and delete for this test program.
#include "heap_watch.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void count_allocation(void* p) {
    const std::size_t now = live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

}  // namespace

namespace fw::test {

std::size_t heap_live_bytes() {
    return live.load();
}

void reset_heap_peak() {
    peak.store(live.load());
}

std::size_t heap_peak_bytes() {
    return peak.load();
}

}  // namespace fw::test

// The default operator delete frees with free(), so malloc-backed
// replacements pair soundly with it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    count_allocation(p);
    return p;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    live.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
