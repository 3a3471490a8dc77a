// A counting replacement of the global allocation functions, so a benchmark
// can report the heap allocations its frames make and the heap it holds. The
// replacements must be defined once per program: include this header in one
// source file of each program only.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

// Every operator new since the program started.
inline std::atomic<long> allocations{0};
// Blocks and bytes taken through operator new and not yet freed.
inline std::atomic<long> live_blocks{0};
inline std::atomic<long> live_bytes{0};
// The most bytes live at once since the program started or the last reset.
inline std::atomic<long> peak_bytes{0};

inline void reset_peak_bytes() {
    peak_bytes.store(live_bytes.load());
}

}  // namespace bench

// malloc and free are what the default allocator uses, so pairing them here
// is sound; delete frees what this new took from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {

// Every unaligned form below allocates here, so no block taken by one
// allocator is given back to another (the sanitizer build checks that pairing).
inline void* counted_malloc(std::size_t size) noexcept {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(size ? size : 1);
    if (!p) return nullptr;
    bench::live_blocks.fetch_add(1, std::memory_order_relaxed);
    const long size_taken = static_cast<long>(malloc_usable_size(p));
    const long now =
        bench::live_bytes.fetch_add(size_taken, std::memory_order_relaxed) + size_taken;
    long peak = bench::peak_bytes.load(std::memory_order_relaxed);
    while (now > peak && !bench::peak_bytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}

}  // namespace bench

void* operator new(std::size_t size) {
    if (void* p = bench::counted_malloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::counted_malloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::counted_malloc(size);
}
void operator delete(void* p) noexcept {
    if (!p) return;
    bench::live_blocks.fetch_sub(1, std::memory_order_relaxed);
    bench::live_bytes.fetch_sub(static_cast<long>(malloc_usable_size(p)),
                                std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
