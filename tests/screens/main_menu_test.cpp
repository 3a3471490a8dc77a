/*
 * Drives the main menu with simulated clicks, pointer moves and key presses, then checks what they
 * changed: the current page, the shown texts, their scales and colours, the settings and the bytes
 * of the save file. The menu, settings, weapons and window are globals that outlive a test, so the
 * fixture resets the state and enters the menu scene before each one. The pages share one top row
 * and one set of option texts, so what a click on an entry does depends on the page it is made
 * from.
 */
#include "screens/main_menu.hpp"

#include <array>
#include <string>

#include "core/sounds.hpp"
#include "screens/hover.hpp"
#include "screens/menu_pages.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/slot_panel.hpp"

namespace fw {
namespace {

using test::click_text;
using test::press;
using test::shown;

class MainMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset has to come before the scene switch, because entering the menu already reads
        // and repairs settings.
        test::reset_screens_state();
        switch_scene(SCENE_MENU);
    }
    // Goes through the global at each call, so the accessors below also serve after a test has
    // entered the scene again.
    MainMenuState& menu() { return *main_menu; }
    sf::Text& entry(int i) { return *menu().menu_entries[i]; }
    sf::Text& option(int i) { return *menu().option_texts[i]; }
    std::array<std::string, MENU_ENTRY_COUNT> top_row() {
        std::array<std::string, MENU_ENTRY_COUNT> row;
        for (int i = 0; i < MENU_ENTRY_COUNT; ++i) row[i] = shown(entry(i));
        return row;
    }
    // Works from a page where entry 1 reads "Setting"; on the settings page that entry reads
    // "Back" and the click would leave it.
    void open_settings() { click_text(entry(1)); }
    // Whether a text lies within the parchment panel behind the pages.
    bool on_panel(const sf::Text& text) {
        const sf::FloatRect panel = menu().panel_sprite->getGlobalBounds();
        const sf::FloatRect b = text.getGlobalBounds();
        // Two opposite corners are enough for upright rectangles. SFML's contains() leaves out the
        // right and bottom edges, so a text ending exactly on them counts as outside.
        return panel.contains(b.left, b.top) && panel.contains(b.left + b.width, b.top + b.height);
    }
    // A left click at a share of the text's width, halfway down.
    void click_across(sf::Text& text, float fraction, sf::Mouse::Button button = sf::Mouse::Left) {
        const sf::FloatRect b = text.getGlobalBounds();
        test::click_at(
            {static_cast<int>(b.left + b.width * fraction), static_cast<int>(b.top + b.height / 2)},
            button);
    }
};

TEST_F(MainMenuTest, StartsOnTheTitlePage) {
    EXPECT_EQ(menu().menu_page, PAGE_TITLE);
    EXPECT_EQ(top_row(), (std::array<std::string, 4>{"Play", "Setting", "Credits", "Quit"}));
    // A scale of zero is how the menu hides a sprite or text, so visibility is checked by scale
    // here and in the tests below.
    EXPECT_EQ(menu().panel_sprite->getScale(), sf::Vector2f(0, 0));
    for (TextHandle t : menu().option_texts) EXPECT_EQ(t->getScale(), sf::Vector2f(0, 0));
    for (TextHandle t : menu().binding_names) EXPECT_EQ(t->getScale(), sf::Vector2f(0, 0));
    EXPECT_EQ(entry(0).getPosition(), sf::Vector2f(24, 8));
    EXPECT_EQ(entry(3).getPosition(), sf::Vector2f(1312, 8));
    EXPECT_EQ(menu().vinyl->getPosition(), sf::Vector2f(1504, 552));
    EXPECT_EQ(settings.current_slot, -1);
    EXPECT_TRUE(std::filesystem::is_directory(test::saves()));
}

TEST_F(MainMenuTest, StartResetsTheLoadout) {
    // Values unlike the expected ones, so that only a reset on entering the scene can satisfy the
    // checks.
    current_level = 2;
    weapon.main_weapon = MAIN_AXE;
    weapon.secondary_weapon = SECONDARY_COLD_BREATH;
    switch_scene(SCENE_MENU);
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(weapon.main_weapon, MAIN_NONE);
    EXPECT_EQ(weapon.secondary_weapon, SECONDARY_NONE);
}

TEST_F(MainMenuTest, LightLevelBelowTheMinimumIsRepairedAtStart) {
    struct Case {
        float stored;
        float expected;
    };
    // A level under 0.25 goes back to full light and is not raised to the minimum: 0.1 becomes
    // 1.0, while 0.25 itself is kept.
    for (const Case c : {Case{0.1f, 1.0f}, Case{0.25f, 0.25f}, Case{0.6f, 0.6f}}) {
        // The fixture has already entered the menu, so each case starts afresh and stores its
        // level before entering again.
        test::reset_screens_state();
        settings.light_level = c.stored;
        switch_scene(SCENE_MENU);
        EXPECT_FLOAT_EQ(settings.light_level, c.expected) << c.stored;
        // The light level is the float at byte 0 of the save file; the repaired value must be
        // written there too.
        EXPECT_FLOAT_EQ(test::float_at(test::game_sav(), 0), c.expected) << c.stored;
    }
}

TEST_F(MainMenuTest, TopRowLeadsToEachPage) {
    struct Case {
        int entry;
        int page;
        // The opened page's own entry turns into "Back"; the other three keep their names.
        std::array<std::string, 4> row;
    };
    const Case cases[] = {
        {0, PAGE_PLAY, {"Back", "Setting", "Credits", "Quit"}},
        {1, PAGE_SETTINGS, {"Play", "Back", "Credits", "Quit"}},
        {2, PAGE_CREDITS, {"Play", "Setting", "Back", "Quit"}},
    };
    for (const Case& c : cases) {
        // From the previous case's page, one of the entries would read "Back".
        show_menu_page(PAGE_TITLE);
        click_text(entry(c.entry));
        EXPECT_EQ(menu().menu_page, c.page) << c.entry;
        EXPECT_EQ(top_row(), c.row) << c.entry;
        EXPECT_EQ(menu().panel_sprite->getScale(), sf::Vector2f(8, 8));
    }
}

TEST_F(MainMenuTest, SettingsAndCreditsLinesAreLaidOut) {
    open_settings();
    const char* expected[] = {"Light Level", "Sound Volume", "Full Sceen", "Controls"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown(option(i)), expected[i]);
        // Lines are 108 apart, so the four stand at y = 352, 460, 568 and 676.
        EXPECT_EQ(option(i).getPosition(), sf::Vector2f(40, 352 + 108.0f * i));
        EXPECT_EQ(option(i).getScale(), sf::Vector2f(1, 1));
        EXPECT_TRUE(on_panel(option(i))) << expected[i];
    }
    // The settings page uses four of the shared texts; the fifth must be hidden.
    EXPECT_EQ(option(4).getScale(), sf::Vector2f(0, 0));
    // Goes straight from settings to credits, so the same texts must take new words and the
    // tighter spacing of 86.
    click_text(entry(2));
    ASSERT_EQ(menu().menu_page, PAGE_CREDITS);
    for (int i = 0; i < CREDIT_LINE_COUNT; ++i) {
        EXPECT_EQ(shown(option(i)), std::string(credit_names[i]));
        EXPECT_FALSE(shown(option(i)).empty());
        EXPECT_EQ(option(i).getPosition(), sf::Vector2f(40, 352 + 86.0f * i));
        EXPECT_TRUE(on_panel(option(i))) << shown(option(i));
    }
}

TEST_F(MainMenuTest, BackAndEscapePaths) {
    struct Case {
        const char* name;
        int page;        // where the test starts
        int back_entry;  // the entry reading "Back" there
        // Applies to the click on "Back" only: from the controls it climbs one page to the
        // settings, whereas Escape leads to the title from each of these pages.
        int back_leads_to;
    };
    const Case cases[] = {
        {"play", PAGE_PLAY, 0, PAGE_TITLE},
        {"settings", PAGE_SETTINGS, 1, PAGE_TITLE},
        {"credits", PAGE_CREDITS, 2, PAGE_TITLE},
        {"controls", PAGE_CONTROLS, 1, PAGE_SETTINGS},
    };
    for (const Case& c : cases) {
        show_menu_page(c.page);
        ASSERT_EQ(shown(entry(c.back_entry)), "Back") << c.name;
        click_text(entry(c.back_entry));
        EXPECT_EQ(menu().menu_page, c.back_leads_to) << c.name;
        // The click has left the page, so it is opened again for Escape.
        show_menu_page(c.page);
        press(sf::Keyboard::Escape);
        EXPECT_EQ(menu().menu_page, PAGE_TITLE) << c.name;
    }
}

TEST_F(MainMenuTest, ControlsOptionOpensTheControlsPage) {
    open_settings();
    click_text(option(OPTION_CONTROLS));
    EXPECT_EQ(menu().menu_page, PAGE_CONTROLS);
    for (TextHandle t : menu().binding_labels) EXPECT_EQ(t->getScale(), sf::Vector2f(1, 1));
    EXPECT_EQ(option(OPTION_CONTROLS).getScale(), sf::Vector2f(0, 0));
}

TEST_F(MainMenuTest, LightLevelFollowsTheClickAlongItsText) {
    open_settings();
    for (const float fraction : {0.02f, 0.5f, 0.98f}) {
        click_across(option(OPTION_LIGHT), fraction);
        // The text's width spans 0.25 to 1.0, so a click halfway gives 0.25 + 0.375 = 0.625. The
        // tolerance leaves room for the click being cut to whole pixels.
        EXPECT_NEAR(settings.light_level, 0.25f + 0.75f * fraction, 0.01f) << fraction;
        EXPECT_FLOAT_EQ(test::float_at(test::game_sav(), 0), settings.light_level);
    }
}

TEST_F(MainMenuTest, VolumeFollowsTheClickAlongItsText) {
    open_settings();
    for (const float fraction : {0.02f, 0.5f, 0.98f}) {
        click_across(option(OPTION_VOLUME), fraction);
        // Volume runs from 0 to 100 with no raised minimum: halfway gives 50. It is saved as the
        // float at byte 4.
        EXPECT_NEAR(settings.master_volume, 100 * fraction, 1.0f) << fraction;
        EXPECT_FLOAT_EQ(test::float_at(test::game_sav(), 4), settings.master_volume);
    }
}

TEST_F(MainMenuTest, RightClicksSetTheMinimumInRed) {
    struct Case {
        int option;
        int file_offset;
        float minimum;
    };
    for (const Case c : {Case{OPTION_LIGHT, 0, 0.25f}, Case{OPTION_VOLUME, 4, 0.0f}}) {
        open_settings();
        // A left click at this spot would give about 0.925 light or 90 volume, so reaching the
        // minimum shows that the button decides and the position does not.
        click_across(option(c.option), 0.9f, sf::Mouse::Right);
        EXPECT_FLOAT_EQ(test::float_at(test::game_sav(), c.file_offset), c.minimum);
        EXPECT_TRUE(shows_colour(option(c.option), MINIMUM_COLOUR)) << c.option;
        // Red stays red under the pointer, and a red text still takes a left click.
        test::point_at(test::centre_of(option(c.option)));
        EXPECT_TRUE(shows_colour(option(c.option), MINIMUM_COLOUR));
        click_across(option(c.option), 0.98f);
        EXPECT_GT(test::float_at(test::game_sav(), c.file_offset), c.minimum);
        // Needed for the next case, since open_settings() on the settings page would click "Back".
        show_menu_page(PAGE_TITLE);
    }
}

TEST_F(MainMenuTest, MutingAppliesToTheMenuMusic) {
    open_settings();
    click_across(option(OPTION_VOLUME), 0.5f, sf::Mouse::Right);
    EXPECT_FLOAT_EQ(settings.master_volume, 0);
    // Slots of the music list may be null and are skipped.
    for (sf::Music* music : menu().menu_musics)
        if (music) {
            EXPECT_FLOAT_EQ(music->getVolume(), 0);
        }
}

TEST_F(MainMenuTest, FullScreenToggledTwiceReturnsToTheStartingMode) {
    open_settings();
    // The checks below assume a windowed start; from full screen the first click would go the
    // other way.
    ASSERT_EQ(settings.windowed, 1);
    click_text(option(OPTION_FULL_SCREEN));
    EXPECT_EQ(settings.windowed, 0);
    // The mode is saved at byte 16 as an integer, unlike the floats at 0 and 4.
    EXPECT_EQ(test::int_at(test::game_sav(), 16), 0);
    EXPECT_TRUE(engine().window.isOpen());
    click_text(option(OPTION_FULL_SCREEN));
    EXPECT_EQ(settings.windowed, 1);
    EXPECT_EQ(test::int_at(test::game_sav(), 16), 1);
    EXPECT_TRUE(engine().window.isOpen());
    // The window must come back at full size, as later tests click in the same one.
    EXPECT_EQ(engine().window.getSize(), sf::Vector2u(1920, 1080));
}

TEST_F(MainMenuTest, QuitClosesTheWindow) {
    click_text(entry(QUIT_ENTRY));
    EXPECT_FALSE(engine().window.isOpen());
    create_window();  // the other tests need it back
}

TEST_F(MainMenuTest, HoverLightsOnlyTheTextUnderThePointer) {
    test::point_at(test::centre_of(entry(2)));
    EXPECT_TRUE(is_highlighted(entry(2)));
    EXPECT_TRUE(shows_colour(entry(0), NORMAL_COLOUR));
    // A point near the bottom left corner, far from the top row. Entry 2 was lit just before, so
    // this also shows that leaving a text puts its light out.
    test::point_at({5, 1070});
    for (TextHandle t : menu().menu_entries) EXPECT_TRUE(shows_colour(*t, NORMAL_COLOUR));
}

}  // namespace
}  // namespace fw
