// Making the texts of the screens: every one uses the program's font and is
// owned by the render list.
#pragma once

#include <SFML/Graphics/Text.hpp>
#include <string>

#include "core/render_list.hpp"

namespace fw {

// A text in the game font added to the render list at depth.
TextHandle make_text(const std::string& string, unsigned size, sf::Vector2f position, float depth,
                     sf::Color colour);

// Where a text's origin sits within its local bounds.
enum TextAnchor : int { ANCHOR_BOTTOM_MIDDLE = 0, ANCHOR_BOTTOM_RIGHT, ANCHOR_BOTTOM_LEFT };
void anchor_text(sf::Text& text, TextAnchor anchor);

// Gives the scene view the logical screen's size, centred on its middle.
void fit_scene_view_to_screen();

// Integer text the way a bounded "%07d" print gives it.
std::string seven_digits(int value);

}  // namespace fw
