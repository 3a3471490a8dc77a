// The program's one source of random numbers, seedable so tests repeat.
#pragma once

#include <cstdint>

namespace fw {

constexpr int RANDOM_MAX = 2147483647;

void seed_random(std::uint32_t seed);
// Uniform in 0..RANDOM_MAX, like the C library's rand().
int random_int();

}  // namespace fw
