// The menus on a gamepad: the d-pad (or the left stick) moves the pointer's
// own highlight from entry to entry of the list the screen publishes, A
// clicks the entry it rests on, left and right step a slider, B goes back and
// Start pauses, each as the pointer or the Escape key would, so every menu
// keeps the one set of rules its handlers already follow.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <optional>

#include "core/menu_entry.hpp"

namespace fw {

// Once per frame, before the scene's update.
void steer_menus_with_pad();

// What the pad can point at now: the menu entries on the screen.
MenuEntries pad_menu_entries();
// The logical point the pad's highlight rests on, if it has moved yet.
std::optional<sf::Vector2f> pad_menu_point();

}  // namespace fw
