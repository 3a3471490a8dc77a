/*
 * Turns the state of one gamepad into game bindings, menu actions and an aim point. The two layout
 * tables list the controls for each action, and one held control is enough. Questions go through
 * input() to the lowest-numbered connected pad. update_pad_aim stores the direction of the U and V
 * axes in pad_aim, and pad_aim_point gives a point from it until give_aim_to_pointer hands the aim
 * back.
 */
#include "core/gamepad.hpp"

#include <cmath>

#include "core/input.hpp"

namespace fw {

namespace {

// The axis and threshold are only fillers here, since control_held reads just the button number
// for this kind.
constexpr PadControl button(unsigned b, const char* name) {
    return {PadControl::BUTTON, b, sf::Joystick::X, 0, name};
}
constexpr PadControl above(sf::Joystick::Axis axis, float threshold, const char* name) {
    return {PadControl::AXIS_ABOVE, 0, axis, threshold, name};
}
constexpr PadControl below(sf::Joystick::Axis axis, float threshold, const char* name) {
    return {PadControl::AXIS_BELOW, 0, axis, threshold, name};
}

constexpr unsigned PAD_COUNT = sf::Joystick::Count;

bool control_held(unsigned pad, const PadControl& c) {
    const InputSource& in = input();
    switch (c.kind) {
        case PadControl::BUTTON:
            return in.pad_button_down(pad, c.button);
        case PadControl::AXIS_ABOVE:
            return in.pad_axis(pad, c.axis) > c.threshold;
        case PadControl::AXIS_BELOW:
            return in.pad_axis(pad, c.axis) < c.threshold;
        case PadControl::NONE:
            break;
    }
    return false;
}

}  // namespace

// Indexed directly by BindingSlot, so the rows must keep the order of that enum.
const std::array<PadControls, BINDING_SLOT_COUNT> PAD_LAYOUT = {{
    /* BIND_JUMP */ {button(PAD_A, "A")},
    /* BIND_DOWN */
    {above(sf::Joystick::Y, PAD_STICK_PUSH, "Stick down"),
     above(sf::Joystick::PovY, PAD_STICK_PUSH, "Pad down")},
    /* BIND_RIGHT */
    {above(sf::Joystick::X, PAD_STICK_PUSH, "Stick right"),
     above(sf::Joystick::PovX, PAD_STICK_PUSH, "Pad right")},
    /* BIND_LEFT */
    {below(sf::Joystick::X, -PAD_STICK_PUSH, "Stick left"),
     below(sf::Joystick::PovX, -PAD_STICK_PUSH, "Pad left")},
    /* BIND_SHOOT */ {above(sf::Joystick::R, PAD_TRIGGER_PULL, "Right trigger")},
    /* BIND_DASH */ {button(PAD_B, "B")},
    /* BIND_MELEE */ {button(PAD_X, "X")},
    /* BIND_SECOND */
    {above(sf::Joystick::Z, PAD_TRIGGER_PULL, "Left trigger"), button(PAD_LB, "LB")},
}};

// Rows copied from PAD_LAYOUT follow its changes: another jump control also becomes the menu's
// choose control. PAD_LAYOUT must stay defined above this table, so that it is filled first.
const std::array<PadControls, PAD_MENU_ACTION_COUNT> PAD_MENU_LAYOUT = {{
    /* PAD_MENU_UP */
    {below(sf::Joystick::PovY, -PAD_STICK_PUSH, "Pad up"),
     below(sf::Joystick::Y, -PAD_STICK_PUSH, "Stick up")},
    /* PAD_MENU_DOWN */ PAD_LAYOUT[BIND_DOWN],
    /* PAD_MENU_LEFT */ PAD_LAYOUT[BIND_LEFT],
    /* PAD_MENU_RIGHT */ PAD_LAYOUT[BIND_RIGHT],
    /* PAD_MENU_CHOOSE */ PAD_LAYOUT[BIND_JUMP],
    /* PAD_MENU_BACK */ {button(PAD_B, "B")},
    /* PAD_MENU_PAUSE */ {button(PAD_START, "Start")},
}};

PadAim pad_aim;

// The rising order suits FrameInput, which keeps the lowest connected pad asked about in a frame.
// The result is -1 when none is connected.
int active_pad() {
    const InputSource& in = input();
    for (unsigned pad = 0; pad < PAD_COUNT; ++pad)
        if (in.pad_connected(pad)) return static_cast<int>(pad);
    return -1;
}

bool pad_controls_held(const PadControls& controls) {
    const int pad = active_pad();
    if (pad < 0) return false;
    for (const PadControl& c : controls)
        if (control_held(static_cast<unsigned>(pad), c)) return true;
    return false;
}

bool pad_binding_down(BindingSlot slot) {
    // The range check protects the table index. SFML reports pads even while another window has
    // the focus, and pad_controls_held does not ask about it, so it is checked here.
    if (slot < 0 || slot >= BINDING_SLOT_COUNT || !input().has_focus()) return false;
    return pad_controls_held(PAD_LAYOUT[slot]);
}

void update_pad_aim() {
    const int pad = active_pad();
    if (pad < 0) {
        give_aim_to_pointer();  // unplugged: the mouse aims again
        return;
    }
    if (!input().has_focus()) return;
    const sf::Vector2f stick(input().pad_axis(static_cast<unsigned>(pad), sf::Joystick::U),
                             input().pad_axis(static_cast<unsigned>(pad), sf::Joystick::V));
    const float length = std::hypot(stick.x, stick.y);
    // Past the dead zone only the direction counts: a stick at (60, 80) has length 100 and gives
    // (0.6, 0.8). A dead zone above 0 also keeps a zero length out of the division.
    if (length < AIM_DEAD_ZONE) return;  // centred: the aim stays where it was
    pad_aim.direction = stick / length;
    pad_aim.active = true;
}

void give_aim_to_pointer() {
    pad_aim.active = false;
}

std::optional<sf::Vector2f> pad_aim_point() {
    if (!pad_aim.active) return std::nullopt;
    // The direction has length 1 once update_pad_aim has set it, so the point lies AIM_REACH away
    // from the origin however far the stick is pushed.
    return pad_aim.origin + pad_aim.direction * AIM_REACH;
}

}  // namespace fw
