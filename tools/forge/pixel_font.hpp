// A 3x5 pixel font for labels on the review sheet and lettering on a few
// pictures; the forge runs without a display, so it cannot rasterise TTFs.
#pragma once

#include <string_view>

#include "canvas.hpp"

namespace fw::forge {

// Draws text (upper-cased) with its top-left at (x, y), each font pixel a
// scale x scale block; returns the width drawn.
int draw_text(Canvas& c, int x, int y, std::string_view text, Rgba colour, int scale = 1);
int text_width(std::string_view text, int scale = 1);

}  // namespace fw::forge
