// Pixel art kept as text: a sheet is a size line followed by blocks of rows,
// one palette character per pixel, each block placed at a position:
//
//   sheet 32 16        the picture's width and height
//   at 0 0             the next rows start at pixel (0, 0)
//   ..bbBB..           one row per line; '.' is transparent
//   <blank line>       ends a block
//   copy 0 0 16 16 16 0   copies a rectangle already drawn (x y w h to-x to-y)
//
// '#' starts a comment line.
#pragma once

#include <string>
#include <string_view>

#include "canvas.hpp"
#include "palette.hpp"

namespace fw::forge {

// Throws with the line number on an unknown character, a row outside the
// sheet or a malformed directive.
Canvas parse_sheet(std::string_view text, const Palette& pal, const std::string& name);
Canvas load_sheet(const std::string& path);

}  // namespace fw::forge
