// The gamepad beside the keyboard and mouse: a fixed layout for the eight
// actions and for the menus (the stored key bindings stay as they are), and
// the right stick's aim. Buttons and axes are numbered as the joystick
// library reports an Xbox-style pad on Linux (triggers rest at -100; the
// d-pad is the hat, up and left negative like the sticks).
#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Joystick.hpp>
#include <array>
#include <optional>

#include "core/settings.hpp"

namespace fw {

enum PadButton : unsigned {
    PAD_A = 0,
    PAD_B = 1,
    PAD_X = 2,
    PAD_Y = 3,
    PAD_LB = 4,
    PAD_RB = 5,
    PAD_BACK = 6,
    PAD_START = 7,
};

// One way a pad holds an action: a button, or an axis pushed past a threshold.
struct PadControl {
    enum Kind : int { NONE = 0, BUTTON, AXIS_ABOVE, AXIS_BELOW };
    Kind kind = NONE;
    unsigned button = 0;
    sf::Joystick::Axis axis = sf::Joystick::X;
    float threshold = 0;
    const char* name = "";
};

using PadControls = std::array<PadControl, 2>;  // an action held by either

// Stick travel (of 100) that counts as a push; a trigger counts past halfway.
constexpr float PAD_STICK_PUSH = 50;
constexpr float PAD_TRIGGER_PULL = 0;

// By BindingSlot.
extern const std::array<PadControls, BINDING_SLOT_COUNT> PAD_LAYOUT;

enum PadMenuAction : int {
    PAD_MENU_UP = 0,
    PAD_MENU_DOWN,
    PAD_MENU_LEFT,
    PAD_MENU_RIGHT,
    PAD_MENU_CHOOSE,
    PAD_MENU_BACK,
    PAD_MENU_PAUSE,
    PAD_MENU_ACTION_COUNT
};
extern const std::array<PadControls, PAD_MENU_ACTION_COUNT> PAD_MENU_LAYOUT;

// The first connected pad, or -1 when none is.
int active_pad();
bool pad_controls_held(const PadControls& controls);
// Whether the connected pad holds the action (the window must have focus).
bool pad_binding_down(BindingSlot slot);

// Stick travel below which the right stick counts as centred.
constexpr float AIM_DEAD_ZONE = 30;
// World pixels from the aim's origin to the aim point.
constexpr float AIM_REACH = 200;

// The right stick aims once it leaves the centre and keeps its last direction
// when let go; moving the mouse gives the aim back to the pointer.
struct PadAim {
    bool active = false;
    sf::Vector2f direction{1, 0};  // unit length
    sf::Vector2f origin{0, 0};     // world point the aim is measured from (the gun)
};
extern PadAim pad_aim;

// Once per frame, before the scene's update.
void update_pad_aim();
void give_aim_to_pointer();
// The pad's aim point in the world, when the pad aims.
std::optional<sf::Vector2f> pad_aim_point();

}  // namespace fw
