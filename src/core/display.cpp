#include "core/display.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace fw {

namespace {

// One connection for the process's questions, kept open: an X server resets
// when its last client leaves, and a check that connected and left just
// before the window library connects could catch the server mid-reset.
Display* x_display() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// A property of window of 32-bit items, at least `wanted` of them; empty
// when it is missing or of another type.
std::vector<long> cardinals(Display* display, Window window, const char* name, long wanted,
                            Atom of_type = XA_CARDINAL) {
    const Atom property = XInternAtom(display, name, True);
    if (property == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, wanted, False, of_type, &type, &format,
                           &count, &remaining, &data) == Success &&
        type == of_type && format == 32 && count >= static_cast<unsigned long>(wanted)) {
        const long* v = reinterpret_cast<const long*>(data);
        items.assign(v, v + wanted);
    }
    if (data) XFree(data);
    return items;
}

// A window manager takes its frame a moment after the window shows.
constexpr auto FRAME_WAIT = std::chrono::milliseconds(1000);
constexpr auto FRAME_POLL = std::chrono::milliseconds(20);

}  // namespace

bool display_available() {
    return x_display() != nullptr;
}

sf::IntRect display_work_area() {
    Display* display = x_display();
    if (!display) return {};
    const sf::IntRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                             DisplayHeight(display, DefaultScreen(display)));
    // The first desktop's area: x, y, width, height.
    const std::vector<long> v = cardinals(display, DefaultRootWindow(display), "_NET_WORKAREA", 4);
    if (v.empty() || v[2] <= 0 || v[3] <= 0) return screen;
    return {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
            static_cast<int>(v[3])};
}

bool window_manager_running() {
    Display* display = x_display();
    if (!display) return false;
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    const Atom owned = XInternAtom(display, selection.c_str(), False);
    if (XGetSelectionOwner(display, owned) != None) return true;
    return !cardinals(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", 1, XA_WINDOW)
                .empty();
}

FrameExtents window_frame_extents(sf::WindowHandle window) {
    Display* display = x_display();
    if (!display || !window_manager_running()) return {};
    const auto give_up = std::chrono::steady_clock::now() + FRAME_WAIT;
    while (true) {
        // Left, right, top, bottom.
        const std::vector<long> v = cardinals(display, window, "_NET_FRAME_EXTENTS", 4);
        if (!v.empty())
            return {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                    static_cast<int>(v[3])};
        if (std::chrono::steady_clock::now() >= give_up) return {};
        std::this_thread::sleep_for(FRAME_POLL);
    }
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
