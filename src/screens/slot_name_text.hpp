// Slot names as the panel shows them. A name is a file name: any bytes the
// file system allows, put into Saves/ by the game or by hand. It is shown
// read as UTF-8 in the game font; a byte that is no UTF-8, a control
// character (a newline among them) or a character the font lacks shows as
// one replacement mark, and a name wider than its place is cut short with
// an ellipsis. Only the text on the screen changes: the file keeps its name.
#pragma once

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <string_view>

namespace fw {

// The widths the panel gives a name: the name box, and the list up to the
// jukebox's record.
constexpr float NAME_BOX_TEXT_WIDTH = 390;
constexpr float SLOT_LIST_TEXT_WIDTH = 560;

// The name's characters, one per UTF-8 sequence, marks in place of what the
// font cannot show.
sf::String decoded_slot_name(std::string_view bytes);
// Where the name's last character (as decoded_slot_name counts them) starts,
// so an erase takes it whole.
std::size_t last_character_start(std::string_view bytes);
// The string itself when text, holding it, is no wider than max_width;
// otherwise its longest beginning that fits with an ellipsis after it.
sf::String fitted_to_width(const sf::String& string, const sf::Text& text, float max_width);
// Puts the name into text, decoded and fitted.
void show_slot_name(sf::Text& text, std::string_view name, float max_width);

}  // namespace fw
