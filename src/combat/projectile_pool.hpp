// A fixed-capacity pool: the live records are the first `count` entries. The
// pool never allocates, so spawning and removing cost nothing on the heap.
#pragma once

#include <array>

namespace fw {

template <class T, int N>
struct Pool {
    static constexpr int capacity = N;
    std::array<T, N> items{};
    int count = 0;

    bool full() const { return count >= N; }
    T& operator[](int i) { return items[i]; }
    const T& operator[](int i) const { return items[i]; }
    T* begin() { return items.data(); }
    T* end() { return items.data() + count; }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }

    // False (and nothing stored) when the pool is full.
    bool append(const T& record) {
        if (full()) return false;
        items[count++] = record;
        return true;
    }

    // Removes record i and moves every later one down a place, so the pool
    // keeps its spawn order.
    void remove_keeping_order(int i) {
        for (int j = i; j + 1 < count; ++j) items[j] = items[j + 1];
        items[--count] = T{};
    }

    // Removes record i by moving the last one into its place.
    void remove_by_swap(int i) {
        items[i] = items[count - 1];
        items[--count] = T{};
    }
};

}  // namespace fw
