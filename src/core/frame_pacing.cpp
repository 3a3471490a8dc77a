#include "core/frame_pacing.hpp"

#include <SFML/System/Sleep.hpp>
#include <algorithm>

namespace fw {

FramePacing frame_pacing;

float pacing_sleep(FramePacing& p, float busy_seconds) {
    p.busy[p.next] = busy_seconds;
    p.next = (p.next + 1) % PACING_WINDOW;
    p.recorded = std::min(p.recorded + 1, PACING_WINDOW);
    const float period = 1.0f / p.refresh_hz;
    if (p.recorded == PACING_WINDOW) {
        float total = 0;
        for (float s : p.busy) total += s;
        // The verdict needs a whole window of evidence either way; a working
        // vsync, once it shows, takes the cap off again.
        p.pacing = total / PACING_WINDOW < UNPACED_FRACTION * period;
    }
    return p.pacing ? std::max(0.0f, period - busy_seconds) : 0.0f;
}

void set_pacing_refresh(FramePacing& p, double display_hz) {
    p.refresh_hz = display_hz > 1 ? static_cast<float>(display_hz) : FALLBACK_REFRESH_HZ;
}

void pace_frame() {
    const float sleep = pacing_sleep(frame_pacing, frame_pacing.clock.getElapsedTime().asSeconds());
    if (sleep > 0) sf::sleep(sf::seconds(sleep));
    frame_pacing.clock.restart();
}

}  // namespace fw
