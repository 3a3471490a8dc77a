// The controls page: one row per action, its label and the name of the input
// bound to it. Hovering a row and pressing a key or a mouse button rebinds it.
#pragma once

#include <SFML/System/Vector2.hpp>

namespace fw {

// Stores code for the action in slot and shows its name; only on the
// controls page, and only for codes that have a name.
void rebind_key(int slot, int code);
// The first row whose binding name is highlighted, or -1.
int highlighted_binding();
// Lights a row up as a whole when the pointer is over either of its texts.
void controls_hover(sf::Vector2f point);
void show_binding_rows();
// Creates the label and name texts of every row (hidden until shown).
void create_binding_rows();

}  // namespace fw
