/*
 * Holds a frame's input still while the game reads it. The first question about a key, button,
 * axis, pad, the focus or the pointer goes to the source, sets a mark and stores the answer in
 * frame_, where later questions and the replay record find it. new_frame clears the marks and has
 * to run between frames, or old answers stay in force. ReplayInput answers the same questions from
 * a stored frame, without a source.
 */
#include "core/frame_input.hpp"

namespace fw {

namespace {

// Marks bit in asked and says whether it was marked before.
template <class Mask>
bool ask(Mask& asked, unsigned bit) {
    // The shift starts from Mask{1} because a plain int 1 cannot be shifted as far as bit 40 of a
    // 64-bit key mask.
    const Mask flag = static_cast<Mask>(Mask{1} << bit);
    const bool before = (asked & flag) != 0;
    asked = static_cast<Mask>(asked | flag);
    return before;
}

template <class Mask>
void set_bit(Mask& bits, unsigned bit, bool on) {
    const Mask flag = static_cast<Mask>(Mask{1} << bit);
    bits = static_cast<Mask>(on ? bits | flag : bits & ~flag);
}

}  // namespace

void FrameInput::new_frame() {
    asked_keys_ = {};
    asked_buttons_ = 0;
    asked_focus_ = false;
    asked_pointer_ = false;
    asked_pads_ = 0;
    asked_pad_buttons_ = 0;
    asked_axes_ = 0;
    // The pad cannot wait to be asked again like the other answers: pad_connected only replaces it
    // with a lower number, so an old 0 would hide a pad 1 that is now the only one connected.
    frame_.pad = -1;
}

bool FrameInput::has_focus() const {
    if (!asked_focus_) {
        frame_.focus = source_ && source_->has_focus();
        asked_focus_ = true;
    }
    return frame_.focus;
}

bool FrameInput::key_down(int code) const {
    if (code < 0 || code >= REPLAY_KEY_COUNT) return false;
    // Key 70 is bit 6 of the second word (70 / 64 = 1, 70 % 64 = 6). Two words hold 128 marks, so
    // REPLAY_KEY_COUNT must not exceed that.
    auto& asked = asked_keys_[static_cast<std::size_t>(code / 64)];
    if (!ask(asked, static_cast<unsigned>(code % 64)))
        frame_.set_key(code, source_ && source_->key_down(code));
    return frame_.key(code);
}

bool FrameInput::mouse_button_down(int button) const {
    if (button < 0 || button >= REPLAY_MOUSE_BUTTONS) return false;
    const auto b = static_cast<unsigned>(button);
    if (!ask(asked_buttons_, b))
        set_bit(frame_.mouse_buttons, b, source_ && source_->mouse_button_down(button));
    return (frame_.mouse_buttons >> b) & 1u;
}

sf::Vector2i FrameInput::mouse_position() const {
    // This one is not held for the frame: each call asks the source afresh, and nothing goes into
    // the record.
    return source_ ? source_->mouse_position() : sf::Vector2i{};
}

sf::Vector2f FrameInput::pointer() const {
    if (!asked_pointer_) {
        frame_.pointer = source_ ? source_->pointer() : sf::Vector2f{};
        asked_pointer_ = true;
    }
    return frame_.pointer;
}

// The game asks for pads in order and plays with the first connected one,
// which is all the record keeps.
bool FrameInput::pad_connected(unsigned pad) const {
    if (pad >= 8) return false;
    // With pads 1 and 3 connected, asking in rising order keeps 1, and 3 then answers false.
    // Asking 3 first would make it true until 1 is asked and takes its place.
    if (!ask(asked_pads_, pad) && source_ && source_->pad_connected(pad) &&
        (frame_.pad < 0 || static_cast<int>(pad) < frame_.pad))
        frame_.pad = static_cast<std::int8_t>(pad);
    return frame_.pad == static_cast<int>(pad);
}

bool FrameInput::pad_button_down(unsigned pad, unsigned button) const {
    if (button >= REPLAY_PAD_BUTTONS || !pad_connected(pad)) return false;
    // The mark carries no pad number, as the frame stores the buttons of one pad. source_ needs no
    // null check while the source that reported the pad stays wrapped.
    if (!ask(asked_pad_buttons_, button))
        set_bit(frame_.pad_buttons, button, source_->pad_button_down(pad, button));
    return (frame_.pad_buttons >> button) & 1u;
}

float FrameInput::pad_axis(unsigned pad, sf::Joystick::Axis axis) const {
    const auto a = static_cast<unsigned>(axis);
    if (a >= REPLAY_PAD_AXES || !pad_connected(pad)) return 0;
    if (!ask(asked_axes_, a)) frame_.pad_axes[a] = source_->pad_axis(pad, axis);
    return frame_.pad_axes[a];
}

bool ReplayInput::mouse_button_down(int button) const {
    return button >= 0 && button < REPLAY_MOUSE_BUTTONS && ((frame_.mouse_buttons >> button) & 1u);
}

// Nothing of the game reads the window position when the pointer is known;
// this is the logical point rounded down, for a reader that still asks.
sf::Vector2i ReplayInput::mouse_position() const {
    return {static_cast<int>(frame_.pointer.x), static_cast<int>(frame_.pointer.y)};
}

bool ReplayInput::pad_connected(unsigned pad) const {
    // The sign is tested before the cast, which would turn a recorded -1 (no pad) into the largest
    // unsigned number.
    return frame_.pad >= 0 && static_cast<unsigned>(frame_.pad) == pad;
}

bool ReplayInput::pad_button_down(unsigned pad, unsigned button) const {
    return pad_connected(pad) && button < REPLAY_PAD_BUTTONS &&
           ((frame_.pad_buttons >> button) & 1u);
}

float ReplayInput::pad_axis(unsigned pad, sf::Joystick::Axis axis) const {
    const auto a = static_cast<unsigned>(axis);
    return pad_connected(pad) && a < REPLAY_PAD_AXES ? frame_.pad_axes[a] : 0.0f;
}

}  // namespace fw
