/*
 * Turns clicks and slider steps on the settings page into new values in the shared settings
 * record. The colour of an option's text carries state between the functions: a right click acts
 * on a highlighted option, a left click on one that is highlighted or red. Light level is written
 * and saved here, while volume goes through set_master_volume. The texts come from main_menu,
 * which has to be built before any of these calls.
 */
#include "screens/settings_page.hpp"

#include <algorithm>

#include "core/engine.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "screens/hover.hpp"
#include "screens/main_menu.hpp"
#include "screens/menu_pages.hpp"

namespace fw {

namespace {

constexpr float LIGHT_RANGE = MAX_LIGHT_LEVEL - MIN_LIGHT_LEVEL;
constexpr float MAX_VOLUME = 100;
constexpr float SLIDER_STEPS = 10;  // a step moves a tenth of the range

sf::Text& option(SettingsOption which) {
    return *main_menu->option_texts[which];
}

// An option at its minimum is painted red by mark_minimum_settings; the second test keeps it open
// to clicks in that colour, so it can be raised again.
bool takes_click(const sf::Text& text) {
    return is_highlighted(text) || shows_colour(text, MINIMUM_COLOUR);
}

// Where along the text's width the point lies, 0 at its left edge.
float fraction_across(const sf::FloatRect& bounds, sf::Vector2f point) {
    return (point.x - bounds.left) / bounds.width;
}

}  // namespace

void mark_minimum_settings() {
    if (settings.light_level <= MIN_LIGHT_LEVEL) option(OPTION_LIGHT).setFillColor(MINIMUM_COLOUR);
    if (settings.master_volume <= 0) option(OPTION_VOLUME).setFillColor(MINIMUM_COLOUR);
}

void settings_right_click() {
    if (is_highlighted(option(OPTION_LIGHT))) {
        settings.light_level = MIN_LIGHT_LEVEL;
        save_settings();
    }
    if (is_highlighted(option(OPTION_VOLUME))) set_master_volume(0);
    // Shown at once rather than on the next pointer move.
    mark_minimum_settings();
}

void settings_left_click(sf::Vector2f point) {
    for (int i = 0; i < SETTINGS_OPTION_COUNT; ++i) {
        sf::Text& text = option(static_cast<SettingsOption>(i));
        const sf::FloatRect bounds = text.getGlobalBounds();
        // Past this test the point lies within the bounds, so the fraction runs from 0 to just
        // under 1: 50 pixels into a 200-pixel text gives 0.25, a volume of 25.
        if (!takes_click(text) || !bounds.contains(point)) continue;
        switch (i) {
            case OPTION_LIGHT:
                settings.light_level =
                    fraction_across(bounds, point) * LIGHT_RANGE + MIN_LIGHT_LEVEL;
                save_settings();
                break;
            case OPTION_VOLUME:
                set_master_volume(fraction_across(bounds, point) * MAX_VOLUME);
                break;
            case OPTION_FULL_SCREEN:
                toggle_window_mode();
                break;
            case OPTION_CONTROLS:
                show_menu_page(PAGE_CONTROLS);
                return;
        }
    }
}

// Reads the sign of step alone, and 0 counts as up. From volume 95 a step up gives 105, which the
// clamp brings back to 100.
void step_setting(int which, int step) {
    const float direction = step < 0 ? -1.0f : 1.0f;
    if (which == OPTION_LIGHT) {
        settings.light_level =
            std::clamp(settings.light_level + direction * LIGHT_RANGE / SLIDER_STEPS,
                       MIN_LIGHT_LEVEL, MAX_LIGHT_LEVEL);
        save_settings();
    }
    if (which == OPTION_VOLUME)
        set_master_volume(std::clamp(settings.master_volume + direction * MAX_VOLUME / SLIDER_STEPS,
                                     0.0f, MAX_VOLUME));
}

void add_settings_entries(MenuEntries& entries) {
    for (int i = 0; i < SETTINGS_OPTION_COUNT; ++i) {
        // The callback copies i, as the loop variable is gone by the time a step arrives.
        const bool slider = i == OPTION_LIGHT || i == OPTION_VOLUME;
        add_shown_text(
            entries, option(static_cast<SettingsOption>(i)),
            slider ? std::function<void(int)>([i](int step) { step_setting(i, step); }) : nullptr);
    }
}

void toggle_window_mode() {
    settings.windowed = settings.windowed ? 0 : 1;
    create_window();  // reads the new mode; installs the cursor and the icon again
    save_settings();
}

}  // namespace fw
