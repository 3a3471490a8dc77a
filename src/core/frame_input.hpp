// The input of one frame, held still. The game reads its source through a
// FrameInput: the first answer to each question in a frame is kept, so all
// of the frame's code sees the same keys, buttons, pointer and pad, and the
// kept answers are the frame's record for a replay. A replay answers from
// such a record through ReplayInput.
#pragma once

#include <array>
#include <cstdint>

#include "core/input.hpp"
#include "core/replay_format.hpp"

namespace fw {

class FrameInput final : public InputSource {
  public:
    // The source asked (nullptr: none; every answer is "nothing held").
    void wrap(const InputSource* source) { source_ = source; }
    const InputSource* wrapped() const { return source_; }
    // Forgets the answers of the frame before; the record keeps them until
    // they are asked again, so an unasked value costs nothing to store.
    void new_frame();
    const InputFrame& answers() const { return frame_; }

    bool has_focus() const override;
    bool key_down(int code) const override;
    bool mouse_button_down(int button) const override;
    sf::Vector2i mouse_position() const override;
    sf::Vector2f pointer() const override;
    bool pad_connected(unsigned pad) const override;
    bool pad_button_down(unsigned pad, unsigned button) const override;
    float pad_axis(unsigned pad, sf::Joystick::Axis axis) const override;

  private:
    const InputSource* source_ = nullptr;
    mutable InputFrame frame_;
    mutable std::array<std::uint64_t, 2> asked_keys_{};
    mutable std::uint8_t asked_buttons_ = 0;
    mutable bool asked_focus_ = false;
    mutable bool asked_pointer_ = false;
    mutable std::uint8_t asked_pads_ = 0;
    mutable std::uint32_t asked_pad_buttons_ = 0;
    mutable std::uint8_t asked_axes_ = 0;
};

// Answers from a recorded frame: the pad the game played with is the one
// connected, and the pointer is where the frame had it on the logical screen.
class ReplayInput final : public InputSource {
  public:
    void show(const InputFrame& frame) { frame_ = frame; }

    bool has_focus() const override { return frame_.focus; }
    bool key_down(int code) const override { return frame_.key(code); }
    bool mouse_button_down(int button) const override;
    sf::Vector2i mouse_position() const override;
    sf::Vector2f pointer() const override { return frame_.pointer; }
    bool pad_connected(unsigned pad) const override;
    bool pad_button_down(unsigned pad, unsigned button) const override;
    float pad_axis(unsigned pad, sf::Joystick::Axis axis) const override;

  private:
    InputFrame frame_;
};

}  // namespace fw
