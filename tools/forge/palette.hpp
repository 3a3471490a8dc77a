// The one palette every picture is drawn with: one character per colour for
// the text sheets, one name per colour for the procedural generators.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "canvas.hpp"

namespace fw::forge {

struct Palette {
    std::array<Rgba, 128> by_char{};  // indexed by the ASCII code
    std::array<bool, 128> defined{};
    std::array<std::string, 128> names{};
};

// Reads lines "<char> <name> #RRGGBB[AA]"; '#' at the start of a line and
// blank lines are comments. '.' is always transparent. Throws on a bad line.
Palette parse_palette(std::string_view text);

// The palette loaded by load_palette; the generators read colours from it.
const Palette& palette();
void load_palette(const std::string& path);
// The colour of a name in the palette; throws when the name is unknown.
Rgba ink(std::string_view name);

}  // namespace fw::forge
