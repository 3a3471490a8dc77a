// How an effect sprite rests and comes back: a parked effect keeps its place
// at (0, 0), which the effects' rules test, but is scaled to nothing so that
// no heap of effects shows in the map's top-left corner.
#pragma once

#include <SFML/Graphics/Sprite.hpp>

namespace fw {

inline void park_effect(sf::Sprite& sprite) {
    sprite.setPosition(0, 0);
    sprite.setScale(0, 0);
}

inline void show_effect(sf::Sprite& sprite, sf::Vector2f position) {
    sprite.setPosition(position);
    sprite.setScale(1, 1);
}

}  // namespace fw
