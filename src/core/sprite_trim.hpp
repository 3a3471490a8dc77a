// Sprites drawn without their see-through margins. A health cog is an
// 11-texel wheel in a 32-texel square shown five times larger: drawn whole it
// costs eight times the fragments that show, and on a software renderer the
// heads-up display cost more than the whole world. Fully transparent texels
// change nothing under alpha blending, so the sprite's fragments are kept to
// the texels that hold something.
#pragma once

#include <SFML/Graphics.hpp>

namespace fw {

// Records which texels of texture hold something, from the pixels it was
// made from (textures of up to TRIM_LARGEST_SIDE a side; larger ones are
// drawn whole). Forget a texture before it is destroyed.
constexpr unsigned TRIM_LARGEST_SIDE = 1024;
void note_texture_pixels(const sf::Texture& texture, const sf::Image& pixels);
void forget_texture_pixels(const sf::Texture& texture);

// The part of a texture rectangle (as a sprite holds it, flipped or not)
// whose texels hold something, with one texel of margin so that which texel a
// pixel on the cut edge samples never matters; as a rectangle of positive
// size, empty when nothing shows. The whole rectangle when the texture's
// pixels are not known, it is smoothed (a sample blends neighbours) or the
// rectangle reaches outside it (a repeated texture).
sf::IntRect shown_part(const sf::Texture& texture, const sf::IntRect& rect);

// Draws sprite with its fragments kept to around the shown part (by the
// scissor, so every pixel it does draw is drawn exactly as the whole sprite
// draws it, and those it leaves out would have sampled see-through texels).
void draw_sprite_trimmed(sf::RenderTarget& target, const sf::Sprite& sprite);

}  // namespace fw
