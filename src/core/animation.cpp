#include "core/animation.hpp"

namespace fw {

void advance_animation(Animation& a, sf::Sprite& sprite, float dt) {
    a.elapsed += dt;
    const int n = static_cast<int>(a.elapsed / a.frame_time);
    if (n < a.frame_count) {
        sprite.setTextureRect(
            {a.frame.left + n * a.frame.width, a.frame.top, a.frame.width, a.frame.height});
    } else {
        a.elapsed = 0;
    }
}

}  // namespace fw
