// What the game asks the X server before and after it opens its window:
// whether there is a display at all, its work area and window manager, the
// frame put around the window, and how fast the display refreshes.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/WindowHandle.hpp>

#include "core/letterbox.hpp"

namespace fw {

// True when a window can be opened (an X display answers).
bool display_available();
// The desktop's work area (the screen less panels and docks) as the window
// manager reports it; the whole screen when it reports none.
sf::IntRect display_work_area();
// Whether a window manager runs on the display now (one that owns the
// screen's manager selection or announces itself the freedesktop way).
bool window_manager_running();
// The frame the window manager has put around the window; none (all zero)
// when it has not said, within a short wait for one that runs.
FrameExtents window_frame_extents(sf::WindowHandle window);
// The refresh rate of the display's current mode in Hz, or 0 when unknown.
double display_refresh_rate();

}  // namespace fw
