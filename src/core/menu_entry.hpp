// What a screen offers to stepping input (the gamepad's d-pad): each entry
// where it shows on the logical screen, and what it does. Screens publish
// their lists; the navigation reads them and never the drawing.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>
#include <functional>
#include <vector>

#include "core/render_list.hpp"

namespace fw {

struct MenuEntry {
    sf::FloatRect bounds;  // logical screen pixels
    // Empty: choosing clicks the entry's middle, as the pointer would. Set:
    // a slider, stepped by left (-1) and right (+1); choosing leaves it.
    std::function<void(int step)> slide;
};

using MenuEntries = std::vector<MenuEntry>;

// Adds the text as an entry when it shows: hidden texts are clear or
// scaled to nothing. Menu texts are drawn where the screen shows them.
inline void add_shown_text(MenuEntries& entries, const sf::Text& text,
                           std::function<void(int)> slide = {}) {
    if (text.getFillColor().a == 0) return;
    const sf::FloatRect bounds = text.getGlobalBounds();
    if (bounds.width <= 0 || bounds.height <= 0) return;
    entries.push_back({bounds, std::move(slide)});
}

// A null handle adds nothing; a stale one is refused.
inline void add_shown_text(MenuEntries& entries, TextHandle text,
                           std::function<void(int)> slide = {}) {
    if (text) add_shown_text(entries, *text, std::move(slide));
}

}  // namespace fw
