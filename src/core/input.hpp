// The one place frame logic reads the keyboard, the mouse, the gamepads and
// the window focus: an input source. The game reads SFML's live state; a test
// or a replay installs a source of its own and drives the same code frame by
// frame.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Joystick.hpp>

namespace fw {

class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual bool has_focus() const = 0;
    virtual bool key_down(int key_code) const = 0;
    virtual bool mouse_button_down(int button) const = 0;
    // Mouse position in pixels relative to the window.
    virtual sf::Vector2i mouse_position() const = 0;
    // The pointer on the logical screen (outside it over a bar): by default
    // the mouse position mapped through the window's letterbox. A replay
    // answers with the recorded point, whatever the window's size.
    virtual sf::Vector2f pointer() const;
    // Gamepads as the joystick library numbers them (0 to 7); axes run from
    // -100 to 100.
    virtual bool pad_connected(unsigned pad) const = 0;
    virtual bool pad_button_down(unsigned pad, unsigned button) const = 0;
    virtual float pad_axis(unsigned pad, sf::Joystick::Axis axis) const = 0;
};

const InputSource& input();
// SFML's live state, whatever source is installed.
const InputSource& live_input_source();
// Installs a source (nullptr restores the live one); the caller keeps it alive.
void set_input_source(const InputSource* source);

}  // namespace fw
