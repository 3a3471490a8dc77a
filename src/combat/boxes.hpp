// Breakable boxes: solid 16 x 16 rectangles that anything striking them
// breaks for points.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "level/level.hpp"

namespace fw {

constexpr int BOX_SCORE = 10;

inline sf::FloatRect box_rect(const Box& b) {
    return {b.x, b.y, b.width, b.height};
}

// Breaks the first box rect touches: (1, 1) when one broke, else (0, 0).
sf::Vector2f hit_boxes(sf::FloatRect rect);
// The push-out sums of rect against the boxes; nothing breaks.
sf::Vector2f push_out_boxes(sf::FloatRect rect, int axis);

}  // namespace fw
