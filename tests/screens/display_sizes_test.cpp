// The main menu on windows of common display sizes: the pointer reaches
// the entries through the letterbox, and the bars hit nothing.
#include <array>

#include "core/letterbox.hpp"
#include "screens/hover.hpp"
#include "screens/main_menu.hpp"
#include "screens/screens_fixture.hpp"

namespace fw {
namespace {

class MenuAtDisplaySize : public ::testing::TestWithParam<sf::Vector2u> {
  protected:
    void SetUp() override {
        test::reset_screens_state();
        engine().window.setSize(GetParam());
        ASSERT_EQ(engine().window.getSize(), GetParam());
        switch_scene(SCENE_MENU);
    }
    void TearDown() override { engine().window.setSize({1920, 1080}); }
    // The window pixel over a logical point.
    static sf::Vector2i window_pixel(sf::Vector2f logical) {
        const Letterbox box = letterbox_for(GetParam());
        return {box.offset.x + static_cast<int>(logical.x * box.shown.x / 1920.0f),
                box.offset.y + static_cast<int>(logical.y * box.shown.y / 1080.0f)};
    }
    static sf::Vector2i over(const sf::Text& text) {
        const sf::FloatRect b = text.getGlobalBounds();
        return window_pixel({b.left + b.width / 2, b.top + b.height / 2});
    }
    sf::Text& entry(int i) { return *main_menu->menu_entries[i]; }
};

TEST_P(MenuAtDisplaySize, PointerLightsAndClicksTheEntryUnderIt) {
    const sf::Vector2i p = over(entry(1));  // "Setting"
    route_event(test::move_event(p.x, p.y));
    EXPECT_TRUE(is_highlighted(entry(1)));
    EXPECT_FALSE(is_highlighted(entry(0)));
    route_event(test::click_event(sf::Mouse::Left, p.x, p.y));
    EXPECT_EQ(main_menu->menu_page, PAGE_SETTINGS);
}

// Displays of other aspects, with bars wide enough to click on.
class MenuWithBars : public MenuAtDisplaySize {};

TEST_P(MenuWithBars, ClicksOnTheBarsHitNothing) {
    const Letterbox box = letterbox_for(GetParam());
    ASSERT_TRUE(box.offset.x > 0 || box.offset.y > 0);
    // Light an entry, then click on a bar with no move in between: colour-
    // chosen entries must not act on a click that landed off the screen.
    const sf::Vector2i p = over(entry(1));
    route_event(test::move_event(p.x, p.y));
    ASSERT_TRUE(is_highlighted(entry(1)));
    const sf::Vector2i bar = box.offset.x > 0 ? sf::Vector2i(box.offset.x / 2, p.y)
                                              : sf::Vector2i(p.x, box.offset.y / 2);
    route_event(test::click_event(sf::Mouse::Left, bar.x, bar.y));
    EXPECT_EQ(main_menu->menu_page, PAGE_TITLE);
    // Pointing at the bar lights nothing.
    route_event(test::move_event(bar.x, bar.y));
    for (int i = 0; i < MENU_ENTRY_COUNT; ++i) EXPECT_FALSE(is_highlighted(entry(i))) << i;
}

INSTANTIATE_TEST_SUITE_P(Displays, MenuAtDisplaySize,
                         ::testing::Values(sf::Vector2u(1280, 720), sf::Vector2u(1366, 768),
                                           sf::Vector2u(1920, 1080), sf::Vector2u(2560, 1080),
                                           sf::Vector2u(2560, 1440), sf::Vector2u(3840, 2160),
                                           sf::Vector2u(1920, 1200)));
INSTANTIATE_TEST_SUITE_P(Displays, MenuWithBars,
                         ::testing::Values(sf::Vector2u(2560, 1080), sf::Vector2u(1920, 1200),
                                           sf::Vector2u(1280, 1024)));

}  // namespace
}  // namespace fw
