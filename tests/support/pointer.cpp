/*
 * Subtracts the view's top-left corner, divides by the zoom and rounds: 100 units right of the
 * corner at zoom 0.5 gives x 200.
 */
#include "support/pointer.hpp"

#include <cmath>

#include "core/engine.hpp"

namespace fw::test {

sf::Vector2i window_point(sf::Vector2f world) {
    const sf::View& view = *engine().scene_view;
    const sf::Vector2f corner = view.getCenter() - view.getSize() / 2.0f;
    return {static_cast<int>(std::lround((world.x - corner.x) / engine().world_zoom)),
            static_cast<int>(std::lround((world.y - corner.y) / engine().world_zoom))};
}

}  // namespace fw::test
