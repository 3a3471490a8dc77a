/*
 * Drives the controls page through simulated pointer, key and mouse button input, then checks that
 * the bindings in settings, the bytes of the saved file and the texts on the page agree. A key or
 * button goes to the row under the pointer, so the tests place the pointer before they press. The
 * page tests share global menu and settings state, which the fixture resets before each one. The
 * remaining tests check the key name table and the hover colouring directly.
 */
#include <string>

#include "core/resources.hpp"
#include "screens/controls_page.hpp"
#include "screens/hover.hpp"
#include "screens/key_names.hpp"
#include "screens/main_menu.hpp"
#include "screens/menu_pages.hpp"
#include "screens/screens_fixture.hpp"

namespace fw {
namespace {

using test::shown;

class ControlsTest : public ::testing::Test {
  protected:
    // The reset comes first so that bindings changed by an earlier test do not carry over. The
    // page is opened last, once the menu scene is current.
    void SetUp() override {
        test::reset_screens_state();
        switch_scene(SCENE_MENU);
        show_menu_page(PAGE_CONTROLS);
    }
    sf::Text& name(int slot) { return *main_menu->binding_names[slot]; }
    sf::Text& label(int slot) { return *main_menu->binding_labels[slot]; }
};

// The cases sit at the ends of each run of codes: letters from 0 to 25, digits from 26 to 35, F1
// to F15 from 85 to 99. Code 100 is a gap before the mouse buttons, which start at 101.
TEST(KeyNames, TableGivesTheNamesAndRefusesTheRest) {
    struct Case {
        int code;
        const char* name;  // "" when the code cannot be bound
    };
    const Case cases[] = {
        {0, "A"},       {23, "X"},          {25, "Z"},           {26, "0"},
        {35, "9"},      {36, "Escape"},     {37, "LControl"},    {40, "LSystem"},
        {43, "RAlt"},   {44, "RSystem"},    {45, "Menu"},        {46, "LBracket"},
        {56, "Hyphen"}, {57, "Space"},      {58, "Enter"},       {70, "Divide"},
        {71, "Left"},   {74, "Down"},       {75, "Numpad0"},     {84, "Numpad9"},
        {85, "F1"},     {93, "F9"},         {94, "F10"},         {99, "F15"},
        {100, ""},      {101, "MouseLeft"}, {102, "MouseRight"}, {105, "MouseXButton2"},
        {106, ""},      {-1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_name(c.code), c.name) << c.code;
        EXPECT_EQ(key_code_accepted(c.code), c.name[0] != '\0') << c.code;
    }
}

TEST_F(ControlsTest, RowsShowTheDefaultBindings) {
    const char* expected[] = {"Space", "S", "D", "Q", "MouseLeft", "MouseRight", "F", "G"};
    const char* labels[] = {"Jump", "Down", "Right", "Left", "Shoot", "Dash", "Melee", "Second"};
    for (int i = 0; i < BINDING_SLOT_COUNT; ++i) {
        EXPECT_EQ(shown(name(i)), expected[i]);
        EXPECT_EQ(shown(label(i)), labels[i]);
        // Rows are 55 apart, so slot 2 stands at 342 + 110 = 452.
        EXPECT_EQ(label(i).getPosition(), sf::Vector2f(35, 342 + 55.0f * i));
        EXPECT_EQ(name(i).getPosition(), sf::Vector2f(450, 342 + 55.0f * i));
    }
    // Showing each binding at start rewrote the settings file.
    EXPECT_EQ(test::game_sav().size(), 32u);
}

TEST_F(ControlsTest, KeyOverAHoveredRowRebindsIt) {
    test::point_at(test::centre_of(name(BIND_SHOOT)));
    EXPECT_TRUE(is_highlighted(label(BIND_SHOOT)));  // the row lights as a whole
    test::press(sf::Keyboard::X);
    EXPECT_EQ(settings.key_bindings[BIND_SHOOT], 23);
    // Bindings take one byte per slot from byte 8: Jump, slot 0, is at 8, and Shoot, slot 4, is at
    // 12.
    EXPECT_EQ(test::game_sav().at(12), 23);
    EXPECT_EQ(shown(name(BIND_SHOOT)), "X");
}

TEST_F(ControlsTest, MouseButtonOverAHoveredRowRebindsIt) {
    struct Case {
        sf::Mouse::Button button;
        int code;
        const char* name;
    };
    // Left comes last because it is Shoot's default; placed first, it would pass even if the click
    // did nothing.
    const Case cases[] = {{sf::Mouse::Right, 102, "MouseRight"},
                          {sf::Mouse::Middle, 103, "MouseMiddle"},
                          {sf::Mouse::Left, 101, "MouseLeft"}};
    for (const Case& c : cases) {
        test::click_text(label(BIND_SHOOT), c.button);  // hovering the label lights the name too
        EXPECT_EQ(settings.key_bindings[BIND_SHOOT], c.code) << c.name;
        EXPECT_EQ(test::game_sav().at(12), c.code) << c.name;
        EXPECT_EQ(shown(name(BIND_SHOOT)), c.name);
        EXPECT_EQ(main_menu->menu_page, PAGE_CONTROLS);
    }
}

// Pause has code 100, 106 follows the last mouse code, and 255 is the largest value a byte holds.
TEST_F(ControlsTest, CodesWithoutANameChangeNothing) {
    test::point_at(test::centre_of(name(BIND_JUMP)));
    test::press(sf::Keyboard::Pause);
    rebind_key(BIND_JUMP, 106);
    rebind_key(BIND_JUMP, 255);
    EXPECT_EQ(settings.key_bindings[BIND_JUMP], 57);
    EXPECT_EQ(test::game_sav().at(8), 57);
    EXPECT_EQ(shown(name(BIND_JUMP)), "Space");
}

TEST_F(ControlsTest, RebindingWorksOnlyOnTheControlsPage) {
    show_menu_page(PAGE_SETTINGS);
    // Code 0 is A, which can be bound, so the refusal must come from the page being shown.
    rebind_key(BIND_JUMP, 0);
    EXPECT_EQ(settings.key_bindings[BIND_JUMP], 57);
    EXPECT_EQ(shown(name(BIND_JUMP)), "Space");
}

TEST_F(ControlsTest, KeyAwayFromTheRowsRebindsNothing) {
    test::point_at({1000, 1000});
    test::press(sf::Keyboard::X);
    EXPECT_EQ(settings.key_bindings, DEFAULT_KEY_BINDINGS);
}

TEST(HoverColour, StrictlyInsideTheBoundsOnly) {
    test::reset_screens_state();
    // Stops here without a font, because the next line dereferences it.
    ASSERT_NE(game_font(), nullptr);
    sf::Text text("Play", *game_font(), 70);
    text.setPosition(100, 200);
    // Taken after setPosition, since global bounds include the position.
    const sf::FloatRect b = text.getGlobalBounds();
    struct Case {
        float x, y;
        int inside;
    };
    const Case cases[] = {
        {b.left + b.width / 2, b.top + b.height / 2, 1},
        {b.left + 0.5f, b.top + 0.5f, 1},
        {b.left, b.top + b.height / 2, 0},            // on the left edge
        {b.left + b.width, b.top + b.height / 2, 0},  // on the right edge
        {b.left + b.width / 2, b.top + b.height, 0},  // on the bottom edge
        {b.left - 10, b.top - 10, 0},
    };
    // One text serves all cases, so the third also shows the highlight being taken away again.
    // SFML's own contains() counts the left edge as inside; this check must not.
    for (const Case& c : cases) {
        EXPECT_EQ(hover_colour(text, NORMAL_COLOUR, HIGHLIGHT_COLOUR, {c.x, c.y}), c.inside)
            << c.x << "," << c.y;
        EXPECT_EQ(text.getFillColor(), c.inside ? HIGHLIGHT_COLOUR : NORMAL_COLOUR);
    }
}

TEST(HoverColour, ChosenByRedGreenAndBlueOnly) {
    sf::Text text;
    // Alpha is 0 here, yet the white still counts as highlighted, while one step less green below
    // does not.
    text.setFillColor(sf::Color(255, 255, 255, 0));
    EXPECT_TRUE(is_highlighted(text));
    text.setFillColor(sf::Color(255, 254, 255, 255));
    EXPECT_FALSE(is_highlighted(text));
}

}  // namespace
}  // namespace fw
