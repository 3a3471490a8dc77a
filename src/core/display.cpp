#include "core/display.hpp"

#include <X11/Xatom.h>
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

sf::IntRect display_work_area() {
    Display* display = x_display();
    if (!display) return {};
    const Window root = DefaultRootWindow(display);
    const sf::IntRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                             DisplayHeight(display, DefaultScreen(display)));
    const Atom property = XInternAtom(display, "_NET_WORKAREA", True);
    if (property == None) return screen;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    sf::IntRect area = screen;
    // The first desktop's area: four longs, x, y, width, height.
    if (XGetWindowProperty(display, root, property, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count >= 4) {
        const long* v = reinterpret_cast<const long*>(data);
        const sf::IntRect reported(static_cast<int>(v[0]), static_cast<int>(v[1]),
                                   static_cast<int>(v[2]), static_cast<int>(v[3]));
        if (reported.width > 0 && reported.height > 0) area = reported;
    }
    if (data) XFree(data);
    return area;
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
