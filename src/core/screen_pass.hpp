// The screens' pixel art at its own resolution: the menus, the selection and
// the end-of-level screen are 240 x 135 pictures enlarged eight times. Drawn
// into a 240 x 135 pass and scaled onto the window once, they cost one
// window-sized fill instead of one per layer; texts and whatever does not sit
// on that grid (the turning record) are drawn over it at the window's
// resolution, so every pixel of the frame stays what it was.
#pragma once

#include <SFML/Graphics.hpp>
#include <vector>

#include "core/render_list.hpp"

namespace fw {

constexpr float SCREEN_ART_PIXEL = 8;  // logical pixels per pixel of the screens' art
inline const sf::Vector2u SCREEN_PASS_SIZE{240, 135};

// False: every node is drawn at the target's resolution, as before the pass
// (the reference the tests and the benchmark compare with).
extern bool draw_screen_art_in_pass;

// The sprite's texels land on whole pixels of the art's grid, each texel a
// whole number of them, sampled without smoothing: drawn into the pass and
// scaled up it gives exactly the pixels it gives drawn directly.
bool on_screen_art_grid(const sf::Sprite& sprite);

// Every view of the list shows the logical screen as it is, and the
// background is grid art covering it: then the pass's one scaled draw takes
// the place of the background's own, and costs nothing extra.
bool screen_pass_applies(const RenderList& list);

// Marks the nodes the pass takes (in_pass[i] for node i): grid sprites that
// no node drawn at full resolution before them overlaps, so drawing them
// first, under everything else, changes no pixel.
void choose_screen_pass_nodes(const RenderList& list, std::vector<char>& in_pass);

}  // namespace fw
