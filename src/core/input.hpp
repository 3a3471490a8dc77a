// The one place frame logic reads the keyboard, the mouse and the window focus.
// The game reads SFML's live state; a test installs a scripted source and
// drives the same code frame by frame.
#pragma once

#include <SFML/System/Vector2.hpp>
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
};

// Held keys and buttons, focus and pointer set by hand.
class ScriptedInput final : public InputSource {
  public:
    bool focus = true;
    std::array<bool, 101> keys{};
    std::array<bool, 5> buttons{};
    sf::Vector2i pointer{960, 540};

    bool has_focus() const override { return focus; }
    bool key_down(int code) const override {
        return code >= 0 && code < static_cast<int>(keys.size()) && keys[code];
    }
    bool mouse_button_down(int button) const override {
        return button >= 0 && button < static_cast<int>(buttons.size()) && buttons[button];
    }
    sf::Vector2i mouse_position() const override { return pointer; }
    void release_all() {
        keys.fill(false);
        buttons.fill(false);
    }
};

const InputSource& input();
// Installs a source (nullptr restores the live one); the caller keeps it alive.
void set_input_source(const InputSource* source);

}  // namespace fw
