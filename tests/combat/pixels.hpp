// Looking at rendered frames: which pixels a drawable puts on the screen.
#pragma once

#include <SFML/Graphics.hpp>
#include <initializer_list>

#include "core/render_list.hpp"

namespace fw::test {

int differing_pixels(const sf::Image& a, const sf::Image& b, sf::IntRect region);
// Renders the frame as it is and with these sprites scaled to nothing, and
// counts the pixels of region that differ; the sprites keep their scale.
int pixels_shown_by(std::initializer_list<SpriteHandle> sprites, sf::IntRect region);
// The window pixels that a world rectangle covers through the scene view,
// grown by margin pixels on every side and kept inside the window.
sf::IntRect window_rect(sf::FloatRect world, int margin = 0);

}  // namespace fw::test
