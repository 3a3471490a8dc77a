// Nodes that would change no pixel of the frame are not drawn. On a software
// renderer a fully transparent sprite costs every fragment it covers all the
// same (the hidden pause panel spans a fifth of the window), and every draw
// call costs its set-up even when all it covers lies off the target.
#pragma once

#include <SFML/Graphics/Rect.hpp>

#include "core/render_list.hpp"

namespace fw {

// Drawn with alpha blending, the node leaves every pixel as it was: its
// colours are fully transparent or its scale flattens it.
bool leaves_no_pixel(const RenderNode& node);

// The node's bounds miss area (world coordinates of the target's view):
// nothing it draws can land there. Only nodes whose bounds hold all they
// draw are judged; the others are never called outside.
bool lies_outside(const RenderNode& node, const sf::FloatRect& area);

}  // namespace fw
