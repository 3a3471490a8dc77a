/*
 * Checks that save_random and restore_random rewind the generator: the five numbers drawn after
 * the save come out again, in order, after the restore.
 */
#include "core/random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace fw {
namespace {

TEST(RandomState, ARestoredGeneratorDrawsTheSameNumbersAgain) {
    seed_random(42);
    random_int();
    const RandomState saved = save_random();
    std::vector<int> first, again;
    for (int i = 0; i < 5; ++i) first.push_back(random_int());
    restore_random(saved);
    for (int i = 0; i < 5; ++i) again.push_back(random_int());
    EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace fw
