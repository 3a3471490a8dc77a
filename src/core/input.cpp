/*
 * Answers input queries through one replaceable pointer: input() returns the installed source, at
 * first the live one, which asks SFML and the engine's window. The default pointer() turns that
 * source's mouse pixels into logical coordinates through the letterbox.
 */
#include "core/input.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include "core/engine.hpp"
#include "core/letterbox.hpp"

namespace fw {

namespace {

class LiveInput final : public InputSource {
  public:
    bool has_focus() const override {
        return engine().window.isOpen() && engine().window.hasFocus();
    }
    bool key_down(int code) const override {
        // The range check comes first, so a code outside SFML's keys, such as -1 for an unknown
        // key, answers false without reaching the cast.
        return code >= 0 && code < sf::Keyboard::KeyCount &&
               sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(code));
    }
    bool mouse_button_down(int button) const override {
        return button >= 0 && button < sf::Mouse::ButtonCount &&
               sf::Mouse::isButtonPressed(static_cast<sf::Mouse::Button>(button));
    }
    sf::Vector2i mouse_position() const override { return sf::Mouse::getPosition(engine().window); }
    // The joystick states are refreshed, hot-plugging included, while the
    // window's events are polled.
    bool pad_connected(unsigned pad) const override { return sf::Joystick::isConnected(pad); }
    bool pad_button_down(unsigned pad, unsigned button) const override {
        return sf::Joystick::isButtonPressed(pad, button);
    }
    float pad_axis(unsigned pad, sf::Joystick::Axis axis) const override {
        return sf::Joystick::getAxisPosition(pad, axis);
    }
};

const LiveInput live_input;
const InputSource* current_source = &live_input;

}  // namespace

sf::Vector2f InputSource::pointer() const {
    // The box is rebuilt from the window's current size on each call, so a resize needs no
    // notification.
    return logical_point(letterbox_for(engine().window.getSize()), mouse_position());
}

const InputSource& input() {
    return *current_source;
}

const InputSource& live_input_source() {
    return live_input;
}

void set_input_source(const InputSource* source) {
    // Null falls back to the live source, which keeps current_source non-null for input() to
    // dereference.
    current_source = source ? source : &live_input;
}

}  // namespace fw
