// The menus on a gamepad: the d-pad moves the pointer's highlight from entry
// to entry, A clicks it, B goes back as Escape does.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/gamepad.hpp"
#include "screens/hover.hpp"
#include "screens/main_menu.hpp"
#include "screens/pad_navigation.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/selection.hpp"
#include "screens/slot_files.hpp"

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
    // Steps the highlight towards a target as a player would: the d-pad
    // along the larger distance left, until the highlight rests on it.
    static bool steer_to(const sf::FloatRect& target) {
        for (int step = 0; step < 20; ++step) {
            const auto at = pad_menu_point();
            if (at && target.contains(*at)) return true;
            const sf::Vector2f to =
                sf::Vector2f(target.left + target.width / 2, target.top + target.height / 2) -
                (at ? *at : sf::Vector2f(0, 0));
            if (std::abs(to.x) > std::abs(to.y))
                tap_axis(sf::Joystick::PovX, to.x > 0 ? 100 : -100);
            else
                tap_axis(sf::Joystick::PovY, to.y > 0 ? 100 : -100);
        }
        return false;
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

TEST_F(PadMenus, SelectionFramesAndTabsAreStepsToo) {
    settings.progress = NEW_SLOT_PROGRESS;
    switch_scene(SCENE_SELECTION);
    SelectionScreen& s = *selection_screen;
    ASSERT_TRUE(steer_to(s.forward_text->getGlobalBounds()));
    EXPECT_TRUE(is_highlighted(*s.forward_text));
    tap(PAD_A);
    ASSERT_EQ(s.selection_page, SELECT_MAIN_WEAPON);
    ASSERT_EQ(frame_look(*s.choice_frames[0]), LOOK_AVAILABLE);
    ASSERT_TRUE(steer_to(s.choice_frames[0]->getGlobalBounds()));
    EXPECT_EQ(frame_look(*s.choice_frames[0]), LOOK_HOVER);
    tap(PAD_A);
    EXPECT_EQ(frame_look(*s.choice_frames[0]), LOOK_CHOSEN);
    ASSERT_TRUE(steer_to(s.page_tabs[SELECT_LEVEL]->getGlobalBounds()));
    tap(PAD_A);
    EXPECT_EQ(s.selection_page, SELECT_LEVEL);
    tap(PAD_B);  // Escape: back to the menu
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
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
