/*
 * Tests whether the pointer is over a text and records the answer in the text's fill colour, which
 * click and key handlers later read back through shows_colour.
 */
#include "screens/hover.hpp"

namespace fw {

bool strictly_inside(const sf::FloatRect& bounds, sf::Vector2f point) {
    return bounds.left < point.x && point.x < bounds.left + bounds.width && bounds.top < point.y &&
           point.y < bounds.top + bounds.height;
}

int hover_colour(sf::Text& text, sf::Color normal, sf::Color hover, sf::Vector2f point) {
    // A text hidden by a scale of 0 has empty bounds, which contain no point, so it cannot light
    // up.
    if (strictly_inside(text.getGlobalBounds(), point)) {
        text.setFillColor(hover);
        return 1;
    }
    text.setFillColor(normal);
    return 0;
}

bool shows_colour(const sf::Text& text, sf::Color colour) {
    const sf::Color c = text.getFillColor();
    return c.r == colour.r && c.g == colour.g && c.b == colour.b;
}

}  // namespace fw
