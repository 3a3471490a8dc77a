/*
 * Measures what sprites add to the picture by comparing two renders of the same scene, one of them
 * with the sprites hidden. Whatever else changes between the two renders is counted too, so the
 * region should be tight around the sprite. window_rect supplies such a region from the sprite's
 * world bounds.
 */
#include "pixels.hpp"

#include <algorithm>
#include <vector>

#include "core/engine.hpp"
#include "support/harness.hpp"

namespace fw::test {

// The region must lie inside both images, because getPixel does not check its coordinates. The
// clamping in window_rect ensures this for images of the window's size.
int differing_pixels(const sf::Image& a, const sf::Image& b, sf::IntRect region) {
    int n = 0;
    for (int y = region.top; y < region.top + region.height; ++y) {
        for (int x = region.left; x < region.left + region.width; ++x) {
            if (a.getPixel(x, y) != b.getPixel(x, y)) ++n;
        }
    }
    return n;
}

int pixels_shown_by(std::initializer_list<SpriteHandle> sprites, sf::IntRect region) {
    const sf::Image shown = render_frame();
    std::vector<sf::Vector2f> scales;
    for (SpriteHandle s : sprites) {
        scales.push_back(s->getScale());
        s->setScale(0, 0);
    }
    const sf::Image hidden = render_frame();
    auto scale = scales.begin();
    for (SpriteHandle s : sprites) s->setScale(*scale++);
    return differing_pixels(shown, hidden, region);
}

sf::IntRect window_rect(sf::FloatRect world, int margin) {
    const sf::View& view = *engine().scene_view;
    const sf::Vector2u window = engine().window.getSize();
    const sf::Vector2f corner = view.getCenter() - view.getSize() / 2.0f;
    // World units per window pixel, taken from the width and used for both axes, so view and
    // window need the same proportions. A 640-unit view in a 1280-pixel window gives 0.5, and an
    // edge 10 units from the corner lands on pixel 20.
    const float per_pixel = view.getSize().x / static_cast<float>(window.x);
    const int left = static_cast<int>((world.left - corner.x) / per_pixel) - margin;
    const int top = static_cast<int>((world.top - corner.y) / per_pixel) - margin;
    const int right = static_cast<int>((world.left + world.width - corner.x) / per_pixel) + margin;
    const int bottom = static_cast<int>((world.top + world.height - corner.y) / per_pixel) + margin;
    // Edges are clamped one by one, so a rectangle wholly outside the window collapses to zero
    // size: -30 and -10 both become 0.
    const int x0 = std::clamp(left, 0, static_cast<int>(window.x));
    const int y0 = std::clamp(top, 0, static_cast<int>(window.y));
    const int x1 = std::clamp(right, 0, static_cast<int>(window.x));
    const int y1 = std::clamp(bottom, 0, static_cast<int>(window.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace fw::test
