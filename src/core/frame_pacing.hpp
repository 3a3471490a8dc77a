// Frame pacing for displays whose vertical sync does not pace: a driver
// without it, a virtual display, some laptops. There the loop would run as
// fast as it can and keep every core busy; once that is seen, the loop
// sleeps to the display's refresh. A display whose vsync works is never
// capped: its frames take a whole refresh period each.
#pragma once

#include <SFML/System/Clock.hpp>
#include <array>

namespace fw {

constexpr float FALLBACK_REFRESH_HZ = 60;  // when the display does not say
constexpr int PACING_WINDOW = 60;          // frames looked at
// With vsync pacing, frames take a whole refresh period or more on average
// (a missed refresh costs a second one); well under it, nothing paces them.
constexpr float UNPACED_FRACTION = 0.9f;

struct FramePacing {
    std::array<float, PACING_WINDOW> busy{};  // recent frames' seconds, sleep left out
    int recorded = 0;
    int next = 0;
    bool pacing = false;  // vsync was seen not to pace: the loop sleeps
    float refresh_hz = FALLBACK_REFRESH_HZ;
    sf::Clock clock;  // since the last pacing step ended
};

extern FramePacing frame_pacing;

// Records one frame that took busy_seconds of work and presenting and returns
// how long to sleep before the next: zero unless vsync is seen not to pace.
float pacing_sleep(FramePacing& p, float busy_seconds);
// The refresh to pace to: the display's, or 60 Hz when it is unknown.
void set_pacing_refresh(FramePacing& p, double display_hz);
// The frame loop's step after presenting a frame.
void pace_frame();

}  // namespace fw
