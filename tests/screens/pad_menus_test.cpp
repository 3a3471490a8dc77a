// The menus on a gamepad: the d-pad moves the pointer's highlight from entry
// to entry, A clicks it, B goes back as Escape does.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/gamepad.hpp"
#include "core/sounds.hpp"
#include "screens/hover.hpp"
#include "screens/main_menu.hpp"
#include "screens/menu_pages.hpp"
#include "screens/name_keyboard.hpp"
#include "screens/pad_navigation.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/selection.hpp"
#include "screens/slot_files.hpp"
#include "screens/slot_panel.hpp"

namespace fw {
namespace {

// Drives the menus with a scripted gamepad and checks the highlight, the page and the settings
// that result. Each test starts in the menu scene with a connected pad. The tap helpers write into
// the shared scripted input and run one frame with the control held and one with it released.
// steer_to builds on them: it reads the highlight's point, taps towards the target and looks
// again, so a test names a target instead of counting presses. A acts on the lit entry, so
// steering has to come before the tap of A.
class PadMenus : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_screens_state();
        switch_scene(SCENE_MENU);
        pad().connected = true;
        // One frame passes with the pad connected and nothing held, so a test's first tap is a
        // change from rest.
        test::step_frames(1, DT);
    }
    void TearDown() override {
        // The scripted input outlives the fixture, so it goes back to its defaults, and one more
        // frame lets the program take them in.
        test::scripted_input() = ScriptedInput{};
        test::step_frames(1, DT);
    }
    static constexpr float DT = 1.0f / 60;
    static ScriptedPad& pad() { return test::scripted_input().pad; }
    // The second frame, with the axis centred, ends the press; without it two taps the same way
    // would be one long hold.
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
        // The bound turns a target the d-pad cannot reach into a false result instead of an
        // endless loop. A highlight already on the target costs no tap.
        for (int step = 0; step < 20; ++step) {
            const auto at = pad_menu_point();
            if (at && target.contains(*at)) return true;
            // With nothing lit the distance counts from the top-left corner. From a highlight at
            // (100, 50) to a centre at (400, 150) it is (300, 100), so the next tap goes right.
            const sf::Vector2f to =
                sf::Vector2f(target.left + target.width / 2, target.top + target.height / 2) -
                (at ? *at : sf::Vector2f(0, 0));
            // Equal distances go vertical, as the comparison is strict. Window y grows downwards,
            // so a positive to.y is a tap down.
            if (std::abs(to.x) > std::abs(to.y))
                tap_axis(sf::Joystick::PovX, to.x > 0 ? 100 : -100);
            else
                tap_axis(sf::Joystick::PovY, to.y > 0 ? 100 : -100);
        }
        return false;
    }
    static bool steer_to(const sf::Text& text) { return steer_to(text.getGlobalBounds()); }
    // Chooses a top-row entry with the pad.
    static void open_page(int entry) {
        // A failed assertion returns from this helper only, not from the test, so callers check
        // menu_page before they go on.
        ASSERT_TRUE(steer_to(*main_menu->menu_entries[entry]));
        tap(PAD_A);
    }
    sf::Text& entry(int i) { return *main_menu->menu_entries[i]; }
    // Counts the top row alone: 0 means the highlight is on a page's option or nowhere.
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
    // Out to entry 2 and back, which also leaves entry 1 lit for the A below.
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
                            [](TextHandle t) { return is_highlighted(*t); }));
    tap(PAD_B);
    EXPECT_EQ(main_menu->menu_page, PAGE_TITLE);
}

TEST_F(PadMenus, HiddenTextsAreNotEntries) {
    // The title page shows only the top row: nothing hidden can be stepped on.
    const MenuEntries entries = pad_menu_entries();
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(MENU_ENTRY_COUNT));
    // Nothing is lit yet, so the first press may only bring up the highlight; the second one tries
    // to leave the row.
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
    // Fixes the starting look, so the changes to hover and then to chosen are known to come from
    // the highlight and from A.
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

// The navigation steps on what the page offers, whatever colour the page
// draws its texts in: the credits are there to be read.
TEST_F(PadMenus, OnlyWhatAPageOffersIsAnEntry) {
    open_page(2);
    ASSERT_EQ(main_menu->menu_page, PAGE_CREDITS);
    const MenuEntries entries = pad_menu_entries();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(MENU_ENTRY_COUNT));
    // The count alone would still pass if a credit line had taken the place of a top-row entry;
    // comparing bounds by index also fixes the order.
    for (int i = 0; i < MENU_ENTRY_COUNT; ++i)
        EXPECT_EQ(entries[i].bounds, entry(i).getGlobalBounds()) << i;
    // Entry 2 is still lit from opening the page, so a tap with nowhere to go must leave it lit.
    tap_axis(sf::Joystick::PovY, 100);
    EXPECT_TRUE(is_highlighted(entry(2))) << "no credit line to step down to";
}

TEST_F(PadMenus, LeftAndRightStepTheSlidersWhichAKeepsAsTheyAre) {
    // The volume goes from 20 to 30, and four steps of 10 down would end at -10, so the lower
    // limit is really met. The light starts at its upper limit.
    set_master_volume(20);
    settings.light_level = MAX_LIGHT_LEVEL;
    open_page(1);
    ASSERT_EQ(main_menu->menu_page, PAGE_SETTINGS);
    const sf::Text& volume = *main_menu->option_texts[OPTION_VOLUME];
    ASSERT_TRUE(steer_to(volume));
    tap_axis(sf::Joystick::PovX, 100);
    EXPECT_FLOAT_EQ(settings.master_volume, 30);
    for (int i = 0; i < 4; ++i) tap_axis(sf::Joystick::PovX, -100);
    EXPECT_FLOAT_EQ(settings.master_volume, 0) << "held at the bottom";
    EXPECT_TRUE(shows_colour(volume, MINIMUM_COLOUR)) << "shown at its minimum at once";
    tap(PAD_A);
    EXPECT_FLOAT_EQ(settings.master_volume, 0) << "A does not set the middle";
    EXPECT_TRUE(steer_to(volume.getGlobalBounds())) << "the highlight stays on the slider";

    ASSERT_TRUE(steer_to(*main_menu->option_texts[OPTION_LIGHT]));
    tap_axis(sf::Joystick::PovX, -100);
    const float one_step_down = MAX_LIGHT_LEVEL - (MAX_LIGHT_LEVEL - MIN_LIGHT_LEVEL) / 10;
    EXPECT_FLOAT_EQ(settings.light_level, one_step_down);
    // Decodes the file into a separate Settings, so the value in memory cannot hide a missing
    // write.
    const std::vector<unsigned char> bytes = test::read_bytes(SETTINGS_PATH);
    Settings saved;
    decode_settings(bytes.data(), bytes.size(), saved);
    EXPECT_FLOAT_EQ(saved.light_level, one_step_down) << "saved at once";
    // The first tap returns to the maximum and the second would pass it.
    tap_axis(sf::Joystick::PovX, 100);
    tap_axis(sf::Joystick::PovX, 100);
    EXPECT_FLOAT_EQ(settings.light_level, MAX_LIGHT_LEVEL) << "held at the top";
}

// A new slot named with the on-screen keyboard, the pad's d-pad and A only.
TEST_F(PadMenus, ASlotIsNamedWithThePadAlone) {
    open_page(0);
    ASSERT_EQ(main_menu->menu_page, PAGE_PLAY);
    ASSERT_TRUE(steer_to(*slot_panel->new_text));
    tap(PAD_A);
    ASSERT_TRUE(slot_loaded());
    ASSERT_FALSE(name_keyboard->shown);
    ASSERT_TRUE(steer_to(slot_panel->name_box->getGlobalBounds()));
    tap(PAD_A);
    ASSERT_TRUE(slot_panel->naming);
    ASSERT_TRUE(name_keyboard->shown);
    // Finds a key by its label. The return after a press means FAIL is reached only when no key
    // matches. A failure here leaves the lambda, not the test.
    const auto press_key = [](const std::string& label) {
        for (TextHandle key : name_keyboard->keys) {
            if (key->getString() != label) continue;
            ASSERT_TRUE(steer_to(*key)) << label;
            tap(PAD_A);
            return;
        }
        FAIL() << "no key " << label;
    };
    // Erasing as many times as a name can have characters empties it whatever name the new slot
    // was given.
    for (std::size_t i = 0; i < TYPED_NAME_MAX; ++i) press_key("Erase");
    EXPECT_EQ(std::string(slot_panel->name_text->getString()), "");
    for (const char* label : {"P", "A", "D", "Space", "2"}) press_key(label);
    EXPECT_EQ(std::string(slot_panel->name_text->getString()), "PAD 2");
    press_key("Done");
    EXPECT_FALSE(slot_panel->naming);
    EXPECT_FALSE(name_keyboard->shown);
    EXPECT_EQ(settings.slot_name, "PAD 2");
    // The new name must replace the old one in the list, not join it as a second slot.
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{"PAD 2"});
}

TEST_F(PadMenus, AnUnpluggedPadDoesNothing) {
    // The axis and the button still change below, so only the connected flag can keep them from
    // lighting an entry and opening its page.
    pad().connected = false;
    tap_axis(sf::Joystick::PovX, 100);
    tap(PAD_A);
    EXPECT_EQ(lit_entries(), 0);
    EXPECT_EQ(main_menu->menu_page, PAGE_TITLE);
}

}  // namespace
}  // namespace fw
