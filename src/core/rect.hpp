// Rectangle arithmetic every layer shares.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace fw {

inline sf::Vector2f centre_of(const sf::FloatRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

}  // namespace fw
