// Pointer highlighting shared by the menus: a text turns white while the
// pointer is over it, and click handlers find the chosen entry by that colour.
#pragma once

#include <SFML/Graphics/Text.hpp>

namespace fw {

// Every menu text at rest.
inline const sf::Color NORMAL_COLOUR{255, 165, 0, 255};
// The text under the pointer.
inline const sf::Color HIGHLIGHT_COLOUR{255, 255, 255, 255};
// A setting at its minimum.
inline const sf::Color MINIMUM_COLOUR{255, 0, 0, 255};

// Gives text the hover colour and returns 1 when point lies strictly inside
// its global bounds; otherwise gives it the normal colour and returns 0.
int hover_colour(sf::Text& text, sf::Color normal, sf::Color hover, sf::Vector2f point);

// Whether the text's red, green and blue equal colour's (alpha is ignored,
// so a hidden panel text at alpha 0 still compares by its hue).
bool shows_colour(const sf::Text& text, sf::Color colour);
inline bool is_highlighted(const sf::Text& text) {
    return shows_colour(text, HIGHLIGHT_COLOUR);
}

// Strict containment, the rule every menu uses for its bounds tests.
bool strictly_inside(const sf::FloatRect& bounds, sf::Vector2f point);

}  // namespace fw
