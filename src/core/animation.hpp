// A strip animation: frames laid out left to right from the first frame. The
// player, the enemies, the explosions and the conveyor belts all run one.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>

namespace fw {

struct Animation {
    sf::IntRect frame;     // frame 0 in the texture
    bool loops = false;    // starts again after its last frame
    int frame_count = 0;   // frames in the strip
    float frame_time = 0;  // seconds per frame; 0 means a still picture
    float elapsed = 0;     // seconds into the animation
};

// Shows the frame the animation has reached on sprite; false, showing
// nothing, once it is past its last frame.
bool show_animation_frame(const Animation& a, sf::Sprite& sprite);
// Runs the animation by dt and shows its current frame on sprite; past the
// last frame it starts again and keeps the old frame for this one call, and
// answers false.
bool advance_animation(Animation& a, sf::Sprite& sprite, float dt);

}  // namespace fw
