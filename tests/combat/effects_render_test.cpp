// What the effects look like on screen: parked ones leave no trace in the
// map's top-left corner, where they rest, and launched ones show.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bosses/boss.hpp"
#include "combat/effects.hpp"
#include "core/render_list.hpp"
#include "fixture.hpp"
#include "pixels.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// The world around the parking place, magnified four times: world (0, 0)
// lands at window pixel (960, 540).
constexpr float MAGNIFY = 4;
const sf::IntRect CORNER{960 - 40 * 4, 540 - 40 * 4, 80 * 4, 80 * 4};

void look_at_the_parking_place() {
    auto view = std::make_unique<sf::View>(sf::Vector2f(0, 0),
                                           sf::Vector2f(1920 / MAGNIFY, 1080 / MAGNIFY));
    add_drawable(std::move(view), 0);
}

std::vector<SpriteHandle> effect_sprites() {
    EffectState& e = *effects;
    std::vector<SpriteHandle> all{e.cold_breath.sprite, e.unlocating_bomb.sprite};
    for (const KamikazeDrone& d : e.drones) all.push_back(d.sprite);
    for (const BallisticMissile& m : e.missiles) all.push_back(m.sprite);
    for (SpriteHandle marker : e.danger_markers) all.push_back(marker);
    return all;
}

// The window pixels of a world rectangle.
sf::IntRect on_screen(sf::FloatRect world) {
    return {static_cast<int>(960 + world.left * MAGNIFY),
            static_cast<int>(540 + world.top * MAGNIFY), static_cast<int>(world.width * MAGNIFY),
            static_cast<int>(world.height * MAGNIFY)};
}

// Three renders of the same arena: as it is, with the effects pulled out of
// the list, and with them put back at the parking place at full size (as a
// parked effect was once left).
TEST(ParkedEffects, LeaveNoTraceWhereTheyRest) {
    test::start_arena({400, 300}, MAIN_RAILGUN, SECONDARY_DRONE);
    look_at_the_parking_place();
    const sf::Image parked = test::render_frame();
    for (SpriteHandle s : effect_sprites()) s->setScale(1, 1);
    const sf::Image full_size = test::render_frame();
    for (SpriteHandle s : effect_sprites()) remove_drawable(s);
    const sf::Image without = test::render_frame();
    EXPECT_GT(test::differing_pixels(full_size, without, CORNER), 500) << "the check can see them";
    EXPECT_EQ(test::differing_pixels(parked, without, CORNER), 0);
}

TEST(ParkedEffects, ShowAgainWhenLaunched) {
    test::start_arena({400, 300}, MAIN_RAILGUN, SECONDARY_DRONE);
    look_at_the_parking_place();
    const sf::Image before = test::render_frame();
    launch_kamikaze_drone({32, 43.5f}, 0);  // the drone at (44, 20)
    launch_cold_breath({-30, 41.5f}, {100, 20});
    launch_missile({-20, -20}, 20, boss_state->reference_height);
    drop_bomb({20, -10});
    boss_state->reference_height = 40;
    BallisticMissile& m = effects->missiles[1];
    launch_missile({0, 600}, -70, boss_state->reference_height);
    m.state = MISSILE_CLIMB;  // above the turning height: its marker shows at (-70, 40)
    update_missiles(0);
    ASSERT_EQ(m.state, MISSILE_AIM);
    const sf::Image after = test::render_frame();
    struct Shown {
        const char* what;
        sf::FloatRect world;
    };
    const Shown shown[] = {
        {"drone", {38, 16, 12, 8}},           {"cold breath", {-30, 17, 10, 6}},
        {"missile", {-23, -28, 6, 16}},       {"bomb", {12, -26, 16, 16}},
        {"danger marker", {-82, 28, 24, 24}},
    };
    for (const Shown& s : shown) {
        const sf::IntRect r = on_screen(s.world);
        EXPECT_GT(test::differing_pixels(before, after, r), r.width * r.height / 4) << s.what;
    }
}

}  // namespace
}  // namespace fw
