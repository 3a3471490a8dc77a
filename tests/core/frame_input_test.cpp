/*
 * Checks that FrameInput answers from its source once a frame and lets one pad through. A test
 * wraps a source, starts a frame and then asks; changing the source between these steps shows when
 * it is read. Each source is declared before the FrameInput that gets its address, so it outlives
 * it.
 */
#include "core/frame_input.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "support/scripted_input.hpp"

namespace fw {
namespace {

// The game reads each value once a frame through FrameInput, which is what a
// replay records: within a frame an answer holds, and each new frame asks
// the source again.
TEST(FrameInput, AnAnswerHoldsForItsFrameAndTheNextFrameAsksAgain) {
    ScriptedInput source;
    source.pad.connected = true;
    FrameInput input;
    input.wrap(&source);
    // In each row "hold" changes the source and "held" asks the FrameInput. Both capture the
    // test's locals by reference, so they must not outlive it.
    const struct {
        const char* what;
        std::function<void(bool)> hold;
        std::function<bool()> held;
    } values[] = {
        {"a key", [&](bool on) { source.keys[5] = on; }, [&] { return input.key_down(5); }},
        {"a mouse button", [&](bool on) { source.buttons[1] = on; },
         [&] { return input.mouse_button_down(1); }},
        {"the focus", [&](bool on) { source.focus = on; }, [&] { return input.has_focus(); }},
        {"a pad button", [&](bool on) { source.pad.buttons[2] = on; },
         [&] { return input.pad_button_down(0, 2); }},
        {"a pad axis", [&](bool on) { source.pad.axes[sf::Joystick::X] = on ? 50.0f : 0.0f; },
         [&] { return input.pad_axis(0, sf::Joystick::X) != 0; }},
    };
    for (const auto& v : values) {
        // Starts the row in a frame where its value has not been asked for yet. The answer true is
        // then taken from the source, outlasts the release, and gives way after the next
        // new_frame().
        input.new_frame();
        v.hold(true);
        EXPECT_TRUE(v.held()) << v.what << " is read from the source";
        v.hold(false);
        EXPECT_TRUE(v.held()) << v.what << " keeps its first answer for the rest of the frame";
        input.new_frame();
        EXPECT_FALSE(v.held()) << v.what << " is read again in the next frame";
    }
}

// Pads 1 and 3 connected: the game plays with the first, and only it.
class TwoPads final : public InputSource {
  public:
    bool has_focus() const override { return true; }
    bool key_down(int) const override { return false; }
    bool mouse_button_down(int) const override { return false; }
    sf::Vector2i mouse_position() const override { return {}; }
    bool pad_connected(unsigned pad) const override { return pad == 1 || pad == 3; }
    bool pad_button_down(unsigned, unsigned) const override { return true; }
    float pad_axis(unsigned, sf::Joystick::Axis) const override { return 0; }
};

TEST(FrameInput, OfTwoConnectedPadsTheFirstIsPlayedWithAndRecorded) {
    const TwoPads source;
    FrameInput input;
    input.wrap(&source);
    input.new_frame();
    int connected = 0;
    // Pad 0 is not connected, so choosing the first connected pad differs from simply taking
    // number 0. Without a choice the count would be 2.
    for (unsigned pad = 0; pad < 8; ++pad) connected += input.pad_connected(pad) ? 1 : 0;
    EXPECT_EQ(connected, 1) << "one pad plays";
    EXPECT_TRUE(input.pad_connected(1)) << "the first connected pad plays";
    EXPECT_FALSE(input.pad_connected(3));
    EXPECT_EQ(input.answers().pad, 1) << "and is the one recorded";
}

}  // namespace
}  // namespace fw
