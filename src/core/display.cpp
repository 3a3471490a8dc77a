#include "core/display.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace fw {

namespace {

// One connection for the process's questions, kept open: an X server resets
// when its last client leaves, and a check that connected and left just
// before the window library connects could catch the server mid-reset.
Display* x_display() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

bool display_available() {
    return x_display() != nullptr;
}

double display_refresh_rate() {
    Display* display = x_display();
    if (!display) return 0;
    double rate = 0;
    if (XRRScreenConfiguration* config = XRRGetScreenInfo(display, DefaultRootWindow(display))) {
        rate = XRRConfigCurrentRate(config);
        XRRFreeScreenConfigInfo(config);
    }
    return rate;
}

}  // namespace fw
