/*
 * Turns elapsed time into a strip frame: 0.25 s at 0.1 s per frame gives index 2, two frame widths
 * right of the first.
 */
#include "core/animation.hpp"

namespace fw {

bool show_animation_frame(const Animation& a, sf::Sprite& sprite) {
    const int n = static_cast<int>(a.elapsed / a.frame_time);
    if (n >= a.frame_count) return false;
    sprite.setTextureRect(
        {a.frame.left + n * a.frame.width, a.frame.top, a.frame.width, a.frame.height});
    return true;
}

bool advance_animation(Animation& a, sf::Sprite& sprite, float dt) {
    a.elapsed += dt;
    if (show_animation_frame(a, sprite)) return true;
    // Restarts whatever loops says, dropping any time beyond the end; callers decide whether to go
    // on.
    a.elapsed = 0;
    return false;
}

}  // namespace fw
