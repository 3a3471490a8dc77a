#include "core/random.hpp"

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

}  // namespace fw
