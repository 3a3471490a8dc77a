// A strip animation: frames laid out left to right from the first frame.
#pragma once

#include <SFML/Graphics/Rect.hpp>

namespace fw {

struct Animation {
    sf::IntRect frame;     // frame 0 in the texture
    int loops = 0;         // 1 when the animation starts again after its last frame
    int frame_count = 0;   // frames in the strip
    float frame_time = 0;  // seconds per frame; 0 means a still picture
    float elapsed = 0;     // seconds into the animation
};

}  // namespace fw
