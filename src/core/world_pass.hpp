// The world drawn at its own resolution: everything the scene view shows is
// drawn into an off-screen texture one texel per world pixel, then scaled
// onto the window in one draw. On fill-bound renderers (software GL, weak
// integrated GPUs) this replaces several window-sized fills per frame by
// one, and the art shows as the whole pixels it was drawn in.
#pragma once

#include <SFML/Graphics.hpp>
#include <cstdint>
#include <vector>

namespace fw {

// Where the world pass draws for a view: the whole world pixels it covers.
struct WorldPassArea {
    sf::Vector2f origin;  // world position of the texture's top-left texel (whole numbers)
    sf::Vector2u size;    // texels: the view's size rounded up, one spare for the fraction
};

// The view magnifies (shows fewer world pixels than the window has), so the
// world pass pays off; at 1:1 or smaller it would only add a copy.
bool world_pass_applies(const sf::View& view, sf::Vector2u window_size);
WorldPassArea world_pass_area(const sf::View& view);

// Held by the engine: an off-screen texture, like a window, needs a display.
struct WorldPass {
    sf::RenderTexture texture;
    sf::Vector2u capacity{0, 0};  // grows when a view needs more, never shrinks
    // The layers that stood still, kept (see static_layers.hpp).
    sf::Texture kept_layers;
    std::vector<std::uint8_t> kept_key, last_key;
};

// Readies the off-screen texture for area: grows it if it must, sets a view
// that maps area's world pixels one to one onto its top-left texels, clears.
// False when the texture cannot be made (the caller draws directly instead).
bool begin_world_pass(const WorldPassArea& area, sf::Color clear_colour);
// Draws the pass's texels onto target, which must have the scene view set:
// in world coordinates, so the view's fractional position is kept.
void finish_world_pass(sf::RenderTarget& target, const WorldPassArea& area);

// The same texture for any drawing at a lower resolution: shown (a rectangle
// in the drawing's coordinates) lands on the pass's top-left texels, and
// finishing draws those texels back over shown on target, whose view must be
// in the same coordinates. One texture serves the world and the screens.
bool begin_pass(const sf::FloatRect& shown, sf::Vector2u texels, sf::Color clear_colour);
void finish_pass(sf::RenderTarget& target, const sf::FloatRect& shown, sf::Vector2u texels);

}  // namespace fw
