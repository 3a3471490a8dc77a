// The second level's first elevator called through the real game scene: the
// player shoots its up button with the railgun from the floor beside the
// shaft, or punches it with the melee attack while standing on the deck, and
// the elevator then rides up to the next stop.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/projectiles.hpp"
#include "core/engine.hpp"
#include "core/settings.hpp"
#include "fixture.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/elevators.hpp"
#include "level/level.hpp"
#include "level_play.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr float FRAME = PLAY_FRAME;
constexpr int SECOND_LEVEL = 1;
// The shaft of the second level's first elevator, between the lower floors
// (top at y 2400) on either side; its stops are 2400, 1600 and 416. The
// player spawns far to the left on the lower floor, so the elevator is
// waiting at the bottom stop when he arrives.
constexpr float SHAFT_X = 2624;
constexpr float BOTTOM_STOP = 2400;
constexpr float MIDDLE_STOP = 1600;
// Frames enough for a ride of 800 px at 32 px/s, with room to spare.
constexpr int RIDE_FRAMES = 40 * 60;

// Steps frames with the mouse kept on a world point until play runs.
bool settle_aiming_at(sf::Vector2f world, int max_frames = 600) {
    for (int i = 0; i < max_frames; ++i) {
        if (engine().current_scene != SCENE_GAME) return false;
        if (playing()) return true;
        point_mouse_at(world);
        update_scene(FRAME);
    }
    return playing();
}

// The second level with the railgun, stepped until play runs.
bool start_second_level() {
    return start_level_playing(SECOND_LEVEL, MAIN_RAILGUN);
}

sf::Vector2f feet_now() {
    return player_position(*player);
}

Elevator& first_elevator() {
    return elevator_set->elevators[0];
}

float deck_y() {
    return first_elevator().platform->getPosition().y;
}

sf::Vector2f up_button_centre() {
    const sf::FloatRect b = first_elevator().up_button->getGlobalBounds();
    return {b.left + b.width / 2, b.top + b.height / 2};
}

// Puts the player down at feet, aiming at aim, and lets the camera follow.
// The elevator must then be waiting at its bottom stop.
void stand_at(sf::Vector2f feet, sf::Vector2f aim) {
    place_player(*player, feet);
    ASSERT_TRUE(settle_aiming_at(aim));
    for (int i = 0; i < 30; ++i) {
        point_mouse_at(aim);
        update_scene(FRAME);
    }
    ASSERT_TRUE(playing());
    ASSERT_NEAR(feet_now().y, feet.y, 0.5f) << "the player stands where he was put";
    ASSERT_EQ(first_elevator().stop_count, 3);
    ASSERT_FLOAT_EQ(first_elevator().stops[0], BOTTOM_STOP);
    ASSERT_FLOAT_EQ(first_elevator().stops[1], MIDDLE_STOP);
    // Left alone, the elevator stays at the bottom.
    ASSERT_EQ(first_elevator().target_stop, 0);
    ASSERT_FLOAT_EQ(deck_y(), BOTTOM_STOP);
}

// Steps frames until the elevator stands at stop_y; the deck never moves
// down on the way. Returns false if it does not get there.
bool rides_up_to(float stop_y, bool player_aboard) {
    float last = deck_y();
    for (int i = 0; i < RIDE_FRAMES && deck_y() != stop_y; ++i) {
        update_scene(FRAME);
        EXPECT_LE(deck_y(), last) << "the deck went down on its way up";
        last = deck_y();
        if (player_aboard) {
            EXPECT_NEAR(feet_now().y, deck_y(), 1.0f) << "the player stays on the deck";
        }
    }
    return deck_y() == stop_y;
}

TEST(ElevatorButtonScene, ARailgunShotOnTheUpButtonSendsTheElevatorUp) {
    ASSERT_TRUE(start_second_level());
    ASSERT_EQ(engine().current_scene, SCENE_GAME);
    // On the floor left of the shaft, facing it, 64 px from the up button.
    const sf::Vector2f feet{SHAFT_X - 64, BOTTOM_STOP};
    stand_at(feet, up_button_centre());
    if (HasFatalFailure()) return;
    const sf::Vector2f target = up_button_centre();
    ASSERT_FLOAT_EQ(target.y, BOTTOM_STOP - ELEVATOR_BUTTON_RISE + ELEVATOR_BUTTON_SIZE / 2);

    // One shot: the binding is held until a bullet leaves the muzzle.
    test::hold(BIND_SHOOT);
    for (int i = 0; i < 60 && projectiles->player_bullets.count == 0; ++i) {
        point_mouse_at(target);
        update_scene(FRAME);
    }
    test::hold(BIND_SHOOT, false);
    ASSERT_EQ(projectiles->player_bullets.count, 1) << "the railgun fired";

    // The bullet flies the few pixels to the button and is spent on it.
    for (int i = 0; i < 60 && projectiles->player_bullets.count != 0; ++i) {
        point_mouse_at(target);
        update_scene(FRAME);
    }
    EXPECT_EQ(projectiles->player_bullets.count, 0);
    EXPECT_EQ(first_elevator().target_stop, 1) << "the shot pressed the up button";
    EXPECT_LT(deck_y(), BOTTOM_STOP) << "the elevator set off";

    EXPECT_TRUE(rides_up_to(MIDDLE_STOP, false));
    EXPECT_EQ(first_elevator().target_stop, 1);
    // The player stayed on the floor below.
    EXPECT_NEAR(feet_now().y, BOTTOM_STOP, 0.5f);
}

TEST(ElevatorButtonScene, AMeleeAttackFromTheDeckRidesThePlayerUp) {
    ASSERT_TRUE(start_second_level());
    ASSERT_EQ(engine().current_scene, SCENE_GAME);
    // On the deck near its left end, facing right: the arm's swipe in front
    // of the chest reaches the up button above the deck's left end.
    const sf::Vector2f feet{SHAFT_X + 12, BOTTOM_STOP};
    const sf::Vector2f aim{SHAFT_X + 200, BOTTOM_STOP - 16};
    stand_at(feet, aim);
    if (HasFatalFailure()) return;
    ASSERT_GE(player->hit_box.left, SHAFT_X) << "the player stands on the deck";
    ASSERT_LE(player->hit_box.left + player->hit_box.width, SHAFT_X + ELEVATOR_WIDTH);
    ASSERT_EQ(weapon.aim_facing, 1);

    test::hold(BIND_MELEE);
    for (int i = 0; i < 3; ++i) {
        point_mouse_at(aim);
        update_scene(FRAME);
    }
    test::hold(BIND_MELEE, false);
    EXPECT_EQ(first_elevator().target_stop, 1) << "the attack pressed the up button";
    EXPECT_LT(deck_y(), BOTTOM_STOP) << "the elevator set off";

    EXPECT_TRUE(rides_up_to(MIDDLE_STOP, true));
    test::step_frames(10, FRAME);
    EXPECT_FLOAT_EQ(deck_y(), MIDDLE_STOP);
    EXPECT_NEAR(feet_now().y, MIDDLE_STOP, 0.5f) << "the player arrived with the deck";
}

}  // namespace
}  // namespace fw
