// What the game asks the X server before and after it opens its window:
// whether there is a display at all, and how fast the display refreshes.
#pragma once

#include <SFML/Graphics/Rect.hpp>

namespace fw {

// True when a window can be opened (an X display answers).
bool display_available();
// The desktop's work area (the screen less panels and docks) as the window
// manager reports it; the whole screen when it reports none.
sf::IntRect display_work_area();
// The refresh rate of the display's current mode in Hz, or 0 when unknown.
double display_refresh_rate();

}  // namespace fw
