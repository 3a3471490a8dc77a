// Elevators: their motion between stops, the call buttons, the recall of an
// elevator the player is away from, and the ride.
#include "level/elevators.hpp"

#include <gtest/gtest.h>

#include "core/engine.hpp"
#include "fixture.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// One elevator built by hand from shapes the test owns.
struct Shaft {
    sf::Texture texture;
    RectangleHandle platform;
    RectangleHandle up;
    RectangleHandle down;
    SpriteHandle sprite;
    Shaft(float x, float y, int target) {
        test::reset_program_state();
        texture.create(64, 40);
        platform = add_drawable(
            std::make_unique<sf::RectangleShape>(sf::Vector2f{ELEVATOR_WIDTH, ELEVATOR_HEIGHT}),
            70);
        up = add_drawable(std::make_unique<sf::RectangleShape>(sf::Vector2f{16, 16}), 70);
        down = add_drawable(std::make_unique<sf::RectangleShape>(sf::Vector2f{16, 16}), 70);
        sprite = make_sprite(&texture, {0, 0}, 1, 70);
        Elevator& e = elevator_set->elevators[0];
        e = Elevator{sprite, platform, up, down, 2, target, {752, 272}};
        elevator_set->elevator_count = 1;
        platform->setPosition(x, y);
        update_elevators({}, {x + 10, y}, 0);  // places the buttons and the picture
    }
    Elevator& e() { return elevator_set->elevators[0]; }
    float y() const { return platform->getPosition().y; }
};

TEST(Elevator, MovesAt32PixelsPerSecondAndStopsExactlyOnItsStop) {
    Shaft s(1248, 740, 0);
    const sf::Vector2f near{1260, 700};
    update_elevators({}, near, 0.25f);
    EXPECT_FLOAT_EQ(s.y(), 748);
    update_elevators({}, near, 0.25f);
    EXPECT_FLOAT_EQ(s.y(), 752);  // 4 px left, not 8
    EXPECT_EQ(update_elevators({}, near, 0.25f), sf::Vector2f(0, 0));
    EXPECT_EQ(s.up->getPosition(), sf::Vector2f(1248, 728));
    EXPECT_EQ(s.down->getPosition(), sf::Vector2f(1296, 728));
    EXPECT_EQ(s.sprite->getPosition(), sf::Vector2f(1248, 728));
}

TEST(Elevator, ReturnsTheStepOfTheElevatorThePlayerTouches) {
    Shaft s(1248, 700, 1);
    const sf::FloatRect standing{1260, 646, 12, 30};  // inside the picture's bounds
    const sf::Vector2f d = update_elevators(standing, {1266, 676}, 0.05f);
    EXPECT_FLOAT_EQ(d.y, -1.6f);
    const sf::FloatRect away{1100, 646, 12, 30};
    EXPECT_EQ(update_elevators(away, {1106, 676}, 0.05f), sf::Vector2f(0, 0));
}

TEST(Elevator, RecallSnapsOneStopTowardsAPlayerFarToTheSide) {
    struct Case {
        sf::Vector2f player;
        int start_stop;
        int target_after;
    };
    // A two-stop shaft at x 1248 (stops 752 and 272, midpoint 512): the
    // recall acts left of 992 and right of 1568.
    const Case cases[] = {
        {{900, 513}, 1, 0},   // far left, below the midpoint: down
        {{900, 511}, 1, 1},   // above it: stays up
        {{1600, 600}, 1, 0},  // far right
        {{1500, 700}, 1, 1},  // within five widths: no recall
        {{992, 700}, 1, 1},   // exactly four widths left: no recall
        {{900, 400}, 0, 1},   // parked down, player high: up
    };
    for (const Case& c : cases) {
        Shaft s(1248, c.start_stop == 1 ? 272 : 752, c.start_stop);
        update_elevators({}, c.player, 0.05f);
        EXPECT_EQ(s.e().target_stop, c.target_after) << c.player.x << "," << c.player.y;
        EXPECT_FLOAT_EQ(s.y(), c.target_after == 1 ? 272 : 752);
    }
}

TEST(Elevator, CallButtonsWorkOnlyWhileStandingButAlwaysCountAsHit) {
    Shaft s(1248, 752, 0);
    const sf::FloatRect up_button{1250, 730, 4, 4};
    const sf::FloatRect down_button{1298, 730, 4, 4};
    EXPECT_EQ(press_elevator_button(down_button), 1);
    EXPECT_EQ(s.e().target_stop, 0);  // already lowest
    EXPECT_EQ(press_elevator_button(up_button), 1);
    EXPECT_EQ(s.e().target_stop, 1);
    update_elevators({}, {1260, 700}, 0.05f);  // now moving
    EXPECT_EQ(press_elevator_button(s.e().up_button->getGlobalBounds()), 1);
    const sf::FloatRect moved_down = s.down->getGlobalBounds();
    EXPECT_EQ(press_elevator_button(moved_down), 1);
    EXPECT_EQ(s.e().target_stop, 1);
    EXPECT_EQ(press_elevator_button({1200, 700, 4, 4}), 0);
}

// Through the real frame on the first level's layout: a melee punch on the up
// button sends the lower elevator up, and the player rides with it.
TEST(ElevatorScenario, PunchingTheUpButtonRidesThePlayerToTheTopStop) {
    test::FixtureMap map;
    map.width = 120;
    map.height = 60;
    map.colliders = {{1000, 768, 600, 64, "", ""},
                     {1000, 752, 248, 16, "", ""},
                     {1312, 752, 288, 16, "", ""},
                     {1312, 272, 288, 32, "", ""}};
    map.points = {{1230, 752, 0, 0, "SpawnPlayer", ""}};
    test::start_fixture_level(map, 0);
    test::scripted_input().pointer = {1900, 540};  // aim to the right
    Elevator& e = elevator_set->elevators[0];
    // The first level's lower elevator starts at the top on its way down.
    for (int i = 0; i < 400 && e.platform->getPosition().y != 752; ++i) update_scene(0.05f);
    ASSERT_FLOAT_EQ(e.platform->getPosition().y, 752);
    test::hold(BIND_RIGHT);
    while (test::feet().x < 1250) update_scene(0.05f);
    test::release_all_input();
    test::step_frames(4, 0.05f);
    ASSERT_NEAR(test::feet().y, 752, 1.0f);
    test::hold(BIND_MELEE);
    test::step_frames(2, 0.05f);
    test::release_all_input();
    EXPECT_EQ(e.target_stop, 1);
    float last = test::feet().y;
    int rising_frames = 0;
    for (int i = 0; i < 400 && e.platform->getPosition().y != 272; ++i) {
        update_scene(0.05f);
        if (test::feet().y < last) ++rising_frames;
        last = test::feet().y;
        EXPECT_NEAR(test::feet().y, e.platform->getPosition().y, 1.0f);
    }
    EXPECT_FLOAT_EQ(e.platform->getPosition().y, 272);
    EXPECT_GT(rising_frames, 250);  // 480 px at 1.6 px per frame
    test::step_frames(4, 0.05f);
    EXPECT_NEAR(test::feet().y, 272, 1.0f);
    // Walking off onto the upper landing.
    test::hold(BIND_RIGHT);
    test::step_frames(20, 0.05f);
    test::release_all_input();
    EXPECT_FLOAT_EQ(test::feet().y, 272);
    EXPECT_GT(test::feet().x, 1312);
}

}  // namespace
}  // namespace fw
