// Which characters the game font can draw. SFML draws a character the font
// lacks as the font's empty box, so text from outside the game (a slot file's
// name) is checked here first and a mark put in place of what is missing.
#pragma once

#include <string>

namespace fw {

// Whether the font at path holds a glyph for the code point. The first call
// for a path reads the font's character map; a font that cannot be read
// covers printable ASCII only.
bool font_has_glyph(const std::string& font_path, char32_t code_point);

}  // namespace fw
