/*
 * Passes each strike to the test last entered for its target; while that is null, strike answers
 * false without a call.
 */
#include "combat/hit_targets.hpp"

#include <array>

namespace fw {

namespace {

std::array<HitTest, HIT_TARGET_COUNT> hit_tests{};

}  // namespace

void enter_hit_target(HitTarget target, HitTest test) {
    hit_tests[target] = test;
}

bool strike(HitTarget target, float damage, sf::FloatRect rect, HitKind hit_kind) {
    const HitTest test = hit_tests[target];
    return test && test(damage, rect, hit_kind);
}

}  // namespace fw
