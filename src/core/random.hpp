// The program's one source of random numbers, seedable so tests repeat.
#pragma once

#include <cstdint>
#include <random>

namespace fw {

constexpr int RANDOM_MAX = 2147483647;

void seed_random(std::uint32_t seed);
// Uniform in 0..RANDOM_MAX, like the C library's rand().
int random_int();

// The generator's whole state: a search that goes back to an earlier moment
// draws the same numbers again from there.
struct RandomState {
    std::mt19937 generator;
};
RandomState save_random();
void restore_random(const RandomState& state);

}  // namespace fw
