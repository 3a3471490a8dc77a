// Input set by hand: the source every test and benchmark installs, so it
// drives the game's frame code with keys, buttons, focus, pointer and one
// gamepad it holds itself.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Joystick.hpp>
#include <array>

#include "core/input.hpp"

namespace fw {

// One scripted gamepad: its buttons and axes as the joystick library reports them.
struct ScriptedPad {
    bool connected = false;
    std::array<bool, sf::Joystick::ButtonCount> buttons{};
    std::array<float, sf::Joystick::AxisCount> axes{};
};

// Held keys and buttons, focus and pointer set by hand.
class ScriptedInput final : public InputSource {
  public:
    bool focus = true;
    std::array<bool, 101> keys{};
    std::array<bool, 5> buttons{};
    sf::Vector2i pointer{960, 540};
    ScriptedPad pad;  // the pad numbered 0; the others are never connected

    bool has_focus() const override { return focus; }
    bool key_down(int code) const override {
        return code >= 0 && code < static_cast<int>(keys.size()) && keys[code];
    }
    bool mouse_button_down(int button) const override {
        return button >= 0 && button < static_cast<int>(buttons.size()) && buttons[button];
    }
    sf::Vector2i mouse_position() const override { return pointer; }
    bool pad_connected(unsigned id) const override { return id == 0 && pad.connected; }
    bool pad_button_down(unsigned id, unsigned button) const override {
        return pad_connected(id) && button < pad.buttons.size() && pad.buttons[button];
    }
    float pad_axis(unsigned id, sf::Joystick::Axis axis) const override {
        return pad_connected(id) ? pad.axes[axis] : 0.0f;
    }
    void release_all() {
        keys.fill(false);
        buttons.fill(false);
        pad.buttons.fill(false);
        pad.axes.fill(0.0f);
    }
};

}  // namespace fw
