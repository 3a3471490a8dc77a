// The settings page: light level and volume set by where the bar is clicked
// (right click for the minimum), the full-screen toggle, the way to controls.
#pragma once

#include <SFML/System/Vector2.hpp>

namespace fw {

// Turns "Light Level" and "Sound Volume" red while they sit at their minimum.
void mark_minimum_settings();
// Right click: the highlighted setting drops to its minimum.
void settings_right_click();
// Left click at point on the options of the settings page.
void settings_left_click(sf::Vector2f point);
// Re-creates the window in the other mode, with its cursor and icon.
void toggle_window_mode();

}  // namespace fw
