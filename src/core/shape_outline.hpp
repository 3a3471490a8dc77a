// A shape's outline drawn without its inside. A frame whose inside is
// see-through (the boss arena's border) would otherwise cover all it frames
// with fragments that change nothing: on a software renderer the arena's
// border costs as much as a whole picture layer.
#pragma once

#include <SFML/Graphics.hpp>

namespace fw {

// Draws the strip the shape draws for its outline, point for point as the
// shape computes it (so its pixels are the same), in colour, with the
// shape's own transform. Nothing for a shape without an outline.
void draw_outline_alone(sf::RenderTarget& target, const sf::Shape& shape, sf::Color colour);

}  // namespace fw
