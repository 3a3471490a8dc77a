// Layers behind an opaque picture (the sky and the parallax behind a level's
// back wall) drawn only where the picture lets them show. On a software
// renderer every texel drawn and then painted over costs as much as one that
// shows, and the back wall covers most of the view.
#pragma once

#include <SFML/Graphics.hpp>
#include <vector>

#include "core/chunked_sprite.hpp"

namespace fw {

// The picture hides what lies behind its opaque cells: its cells are known,
// its colour is opaque and it is not turned.
bool hides_what_is_behind(const ChunkedSprite& picture);

// The parts of area (world coordinates) that the picture's opaque cells do
// not cover, as rectangles; out is cleared first.
void uncovered_parts(const ChunkedSprite& picture, sf::FloatRect area,
                     std::vector<sf::FloatRect>& out);

// Draws an unturned sprite only within parts (world rectangles), in colour.
void draw_sprite_within(sf::RenderTarget& target, const sf::Sprite& sprite, sf::Color colour,
                        const std::vector<sf::FloatRect>& parts);

}  // namespace fw
