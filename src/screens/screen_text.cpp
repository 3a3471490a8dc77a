/*
 * Helpers that build texts, move their origins, reset the scene view and format scores for the
 * screens.
 */
#include "screens/screen_text.hpp"

#include <cstdio>
#include <memory>

#include "core/engine.hpp"
#include "core/letterbox.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"

namespace fw {

TextHandle make_text(const std::string& string, unsigned size, sf::Vector2f position, float depth,
                     sf::Color colour) {
    auto text = std::make_unique<sf::Text>();
    if (const sf::Font* font = game_font()) text->setFont(*font);
    text->setString(string);
    text->setCharacterSize(size);
    text->setPosition(position);
    text->setFillColor(colour);
    // Ownership moves to the render list; callers keep only the handle.
    return add_drawable(std::move(text), depth);
}

void anchor_text(sf::Text& text, TextAnchor anchor) {
    // The bounds' own left and top offsets are included, as glyphs needn't start at zero. Call
    // again if a new string must keep its right or middle anchor.
    const sf::FloatRect b = text.getLocalBounds();
    const float bottom = b.top + b.height;
    switch (anchor) {
        case ANCHOR_BOTTOM_MIDDLE:
            text.setOrigin(b.left + b.width / 2, bottom);
            break;
        case ANCHOR_BOTTOM_RIGHT:
            text.setOrigin(b.left + b.width, bottom);
            break;
        case ANCHOR_BOTTOM_LEFT:
            text.setOrigin(b.left, bottom);
            break;
    }
}

void fit_scene_view_to_screen() {
    if (!engine().scene_view) return;
    engine().scene_view->setSize(LOGICAL_SCREEN_SIZE);
    engine().scene_view->setCenter(960, 540);
}

std::string seven_digits(int value) {
    // Pads 42 to "0000042"; longer numbers keep all their digits, and a 32-bit int fits with its
    // sign.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%07d", value);
    return buffer;
}

}  // namespace fw
