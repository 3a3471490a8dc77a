// A gamepad plays a level through the scripted joystick seam and the real
// frame: the stick and d-pad walk, A jumps, the right stick aims and keeps
// its aim, the right trigger shoots, Start pauses and the pad picks an entry,
// and unplugging it mid-level hands everything back to keyboard and mouse.
#include "core/gamepad.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/projectiles.hpp"
#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "game/fixture.hpp"
#include "game/pause.hpp"
#include "game/weapons.hpp"
#include "screens/hover.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr float DT = 1.0f / 60;

struct GamepadPlay : ::testing::Test {
    void SetUp() override {
        test::start_fixture_level(test::flat_map(480, 200), 3);
        weapon.main_weapon = MAIN_RAILGUN;
        pad().connected = true;
    }
    void TearDown() override {
        test::scripted_input() = ScriptedInput{};
        test::step_frames(1, DT);  // the pad's aim and presses forget this test
    }
    static ScriptedPad& pad() { return test::scripted_input().pad; }
    static void axis(sf::Joystick::Axis a, float value) { pad().axes[a] = value; }
    static void button(PadButton b, bool down) { pad().buttons[b] = down; }
    // One frame with the button held, then one with it let go.
    static void tap(PadButton b) {
        button(b, true);
        test::step_frames(1, DT);
        button(b, false);
        test::step_frames(1, DT);
    }
    static void tap_axis(sf::Joystick::Axis a, float value) {
        axis(a, value);
        test::step_frames(1, DT);
        axis(a, 0);
        test::step_frames(1, DT);
    }
    static sf::Vector2f gun() { return test::feet() - sf::Vector2f(0, WEAPON_HOLD_DROP); }
};

TEST_F(GamepadPlay, StickAndDpadWalkAJumpsAndUnpluggingLetsGo) {
    const float start = test::feet().x;
    axis(sf::Joystick::X, 100);
    test::step_frames(30, DT);
    EXPECT_GT(test::feet().x, start + 60) << "walked right for half a second";
    axis(sf::Joystick::X, 0);
    axis(sf::Joystick::PovX, -100);
    const float right = test::feet().x;
    test::step_frames(30, DT);
    EXPECT_LT(test::feet().x, right - 60) << "the d-pad walks left";
    axis(sf::Joystick::PovX, 0);
    test::step_frames(10, DT);

    const float ground = test::feet().y;
    button(PAD_A, true);
    test::step_frames(6, DT);
    EXPECT_LT(test::feet().y, ground - 20) << "A jumps";
    button(PAD_A, false);
    test::step_frames(90, DT);
    EXPECT_FLOAT_EQ(test::feet().y, ground);

    // Unplugged while the stick is pushed: the player stops.
    axis(sf::Joystick::X, 100);
    test::step_frames(10, DT);
    pad().connected = false;
    test::step_frames(10, DT);
    const float stopped = test::feet().x;
    test::step_frames(20, DT);
    EXPECT_EQ(test::feet().x, stopped);
    EXPECT_EQ(test::the_player().velocity_x, 0);
}

TEST_F(GamepadPlay, RightStickAimsKeepsItsAimAndTheTriggerShootsAlongIt) {
    axis(sf::Joystick::U, 0);
    axis(sf::Joystick::V, -100);  // up
    test::step_frames(1, DT);
    sf::Vector2f aim = mouse_world_position() - gun();
    EXPECT_NEAR(aim.x, 0, 1e-3);
    EXPECT_NEAR(aim.y, -AIM_REACH, 1e-3);

    axis(sf::Joystick::U, 70);  // up and right, then let go
    axis(sf::Joystick::V, -70);
    test::step_frames(1, DT);
    axis(sf::Joystick::U, 10);  // inside the dead zone counts as centred
    axis(sf::Joystick::V, 0);
    test::step_frames(5, DT);
    aim = mouse_world_position() - gun();
    EXPECT_NEAR(aim.x, AIM_REACH / std::sqrt(2.0f), 1e-2);
    EXPECT_NEAR(aim.y, -AIM_REACH / std::sqrt(2.0f), 1e-2);

    axis(sf::Joystick::R, 100);  // the right trigger fires the railgun
    test::step_frames(1, DT);
    axis(sf::Joystick::R, -100);  // at rest
    ASSERT_EQ(projectiles->player_bullets.count, 1);
    const sf::Vector2f v = projectiles->player_bullets[0].velocity;
    EXPECT_GT(v.x, 0);
    EXPECT_LT(v.y, 0);
    EXPECT_NEAR(std::atan2(-v.y, v.x), std::atan2(1.0f, 1.0f), 0.15) << "along the stick";

    // The mouse moving takes the aim back, and so does unplugging.
    test::scripted_input().pointer = {100, 100};
    route_event(test::move_event(100, 100));
    test::step_frames(1, DT);
    EXPECT_NE(mouse_world_position() - gun(), aim);
    axis(sf::Joystick::V, -100);
    test::step_frames(1, DT);
    // Measured from where the gun was when the frame began: within a pixel.
    EXPECT_NEAR((mouse_world_position() - gun()).y, -AIM_REACH, 1.5);
    pad().connected = false;
    test::step_frames(1, DT);
    EXPECT_FALSE(pad_aim_point().has_value());
}

TEST_F(GamepadPlay, StartPausesThePadPicksAnEntryAndBClosesIt) {
    tap(PAD_START);
    ASSERT_TRUE(pause_menu->paused);
    const auto texts = pause_menu->pause_texts;
    tap_axis(sf::Joystick::PovY, 100);  // down: the first press lights the top entry
    EXPECT_TRUE(is_highlighted(*texts[PAUSE_RESUME]));
    tap(PAD_B);
    EXPECT_FALSE(pause_menu->paused);

    tap(PAD_START);
    ASSERT_TRUE(pause_menu->paused);
    tap_axis(sf::Joystick::PovY, 100);
    tap_axis(sf::Joystick::Y, 100);  // the left stick steps too
    EXPECT_TRUE(is_highlighted(*texts[PAUSE_MENU]));
    EXPECT_FALSE(is_highlighted(*texts[PAUSE_RESUME]));
    tap_axis(sf::Joystick::PovY, -100);  // up again
    tap_axis(sf::Joystick::PovY, 100);
    ASSERT_TRUE(is_highlighted(*texts[PAUSE_MENU]));
    tap(PAD_A);
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
}

TEST_F(GamepadPlay, InPlayOnlyStartReachesTheMenus) {
    const int health = test::the_player().health;
    tap(PAD_B);  // dash, not Escape
    tap(PAD_A);
    tap_axis(sf::Joystick::PovY, 100);
    EXPECT_FALSE(pause_menu->paused);
    EXPECT_EQ(engine().current_scene, SCENE_GAME);
    EXPECT_EQ(test::the_player().health, health);
}

}  // namespace
}  // namespace fw
