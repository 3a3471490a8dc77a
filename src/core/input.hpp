// The one place frame logic reads the keyboard, the mouse, the gamepads and
// the window focus.
// The game reads SFML's live state; a test installs a scripted source and
// drives the same code frame by frame.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Joystick.hpp>
#include <array>

namespace fw {

class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual bool has_focus() const = 0;
    virtual bool key_down(int key_code) const = 0;
    virtual bool mouse_button_down(int button) const = 0;
    // Mouse position in pixels relative to the window.
    virtual sf::Vector2i mouse_position() const = 0;
    // Gamepads as the joystick library numbers them (0 to 7); axes run from
    // -100 to 100.
    virtual bool pad_connected(unsigned pad) const = 0;
    virtual bool pad_button_down(unsigned pad, unsigned button) const = 0;
    virtual float pad_axis(unsigned pad, sf::Joystick::Axis axis) const = 0;
};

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

const InputSource& input();
// Installs a source (nullptr restores the live one); the caller keeps it alive.
void set_input_source(const InputSource* source);

}  // namespace fw
