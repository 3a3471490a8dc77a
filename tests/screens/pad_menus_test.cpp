// The menus on a gamepad: the d-pad moves the pointer's highlight from entry
// to entry, A clicks it, B goes back as Escape does.
#include <array>

#include "core/gamepad.hpp"
#include "screens/hover.hpp"
#include "screens/main_menu.hpp"
#include "screens/pad_navigation.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/selection.hpp"

namespace fw {
namespace {

class PadMenus : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_screens_state();
        switch_scene(SCENE_MENU);
        pad().connected = true;
        test::step_frames(1, DT);
    }
    void TearDown() override {
        test::scripted_input() = ScriptedInput{};
        test::step_frames(1, DT);
    }
    static constexpr float DT = 1.0f / 60;
    static ScriptedPad& pad() { return test::scripted_input().pad; }
    static void tap_axis(sf::Joystick::Axis a, float value) {
        pad().axes[a] = value;
        test::step_frames(1, DT);
        pad().axes[a] = 0;
        test::step_frames(1, DT);
    }
    static void tap(PadButton b) {
        pad().buttons[b] = true;
        test::step_frames(1, DT);
        pad().buttons[b] = false;
        test::step_frames(1, DT);
    }
    sf::Text& entry(int i) { return *main_menu->menu_entries[i]; }
    int lit_entries() {
        int lit = 0;
        for (int i = 0; i < MENU_ENTRY_COUNT; ++i) lit += is_highlighted(entry(i));
        return lit;
    }
};

TEST_F(PadMenus, DpadStepsAlongTheTopRowAndAChoosesTheLitEntry) {
    tap_axis(sf::Joystick::PovX, 100);  // the first press lights the top-left entry
    EXPECT_TRUE(is_highlighted(entry(0)));
    tap_axis(sf::Joystick::PovX, 100);
    EXPECT_TRUE(is_highlighted(entry(1)));
    EXPECT_EQ(lit_entries(), 1);
    tap_axis(sf::Joystick::PovX, 100);
    tap_axis(sf::Joystick::PovX, -100);
    EXPECT_TRUE(is_highlighted(entry(1)));
    tap(PAD_A);
    EXPECT_EQ(main_menu->menu_page, PAGE_SETTINGS);
    // Down leaves the top row for the page's options.
    tap_axis(sf::Joystick::PovY, 100);
    EXPECT_EQ(lit_entries(), 0);
    const auto& options = main_menu->option_texts;
    EXPECT_TRUE(std::any_of(options.begin(), options.end(),
                            [](const sf::Text* t) { return is_highlighted(*t); }));
    tap(PAD_B);
    EXPECT_EQ(main_menu->menu_page, PAGE_TITLE);
}

TEST_F(PadMenus, HiddenTextsAreNotEntries) {
    // The title page shows only the top row: nothing hidden can be stepped on.
    const std::vector<sf::FloatRect> entries = pad_menu_entries();
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(MENU_ENTRY_COUNT));
    tap_axis(sf::Joystick::PovY, 100);
    tap_axis(sf::Joystick::PovY, 100);
    EXPECT_EQ(lit_entries(), 1) << "nothing below the top row on the title page";
}

TEST_F(PadMenus, AnUnpluggedPadDoesNothing) {
    pad().connected = false;
    tap_axis(sf::Joystick::PovX, 100);
    tap(PAD_A);
    EXPECT_EQ(lit_entries(), 0);
    EXPECT_EQ(main_menu->menu_page, PAGE_TITLE);
}

}  // namespace
}  // namespace fw
