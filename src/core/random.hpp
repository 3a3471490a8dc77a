// The program's one source of random numbers, seedable so tests repeat.
#pragma once

#include <array>
#include <cstddef>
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

// The same state as plain words (the generator's 624 and its position), the
// form a replay stores.
constexpr std::size_t RANDOM_STATE_WORDS = 625;
std::array<std::uint32_t, RANDOM_STATE_WORDS> save_random_words();
void restore_random_words(const std::array<std::uint32_t, RANDOM_STATE_WORDS>& words);

}  // namespace fw
