/*
 * Keeps a single Mersenne Twister and its distribution for the whole program, and each function
 * that reseeds or restores the engine also resets the distribution, so nothing it may hold from
 * earlier draws affects the next number.
 */
#include "core/random.hpp"

#include <sstream>

namespace fw {

namespace {
std::mt19937 generator{1};
std::uniform_int_distribution<int> distribution{0, RANDOM_MAX};
}  // namespace

void seed_random(std::uint32_t seed) {
    generator.seed(seed);
    distribution.reset();
}

int random_int() {
    return distribution(generator);
}

RandomState save_random() {
    return {generator};
}

void restore_random(const RandomState& state) {
    generator = state.generator;
    distribution.reset();
}

// The generator's text form is its words in order, its position last.
std::array<std::uint32_t, RANDOM_STATE_WORDS> save_random_words() {
    std::stringstream text;
    text << generator;
    std::array<std::uint32_t, RANDOM_STATE_WORDS> words{};
    for (std::uint32_t& w : words) text >> w;
    return words;
}

void restore_random_words(const std::array<std::uint32_t, RANDOM_STATE_WORDS>& words) {
    std::stringstream text;
    for (std::uint32_t w : words) text << w << ' ';
    // Parsed into a local first: words that do not form a valid state leave the running generator
    // as it was.
    std::mt19937 restored;
    text >> restored;
    if (text) generator = restored;
    distribution.reset();
}

}  // namespace fw
