// The settings page: light level and volume set by where the bar is clicked
// (right click for the minimum), the full-screen toggle, the way to controls.
#pragma once

#include <SFML/System/Vector2.hpp>

#include "core/menu_entry.hpp"

namespace fw {

// Turns "Light Level" and "Sound Volume" red while they sit at their minimum.
void mark_minimum_settings();
// Right click: the highlighted setting drops to its minimum.
void settings_right_click();
// Left click at point on the options of the settings page.
void settings_left_click(sf::Vector2f point);
// Moves light level or volume one tenth of its range (step -1 or +1),
// held within the range; the other options do not slide.
void step_setting(int option, int step);
// The page's options; light level and volume are sliders.
void add_settings_entries(MenuEntries& entries);
// Re-creates the window in the other mode, with its cursor and icon.
void toggle_window_mode();

}  // namespace fw
