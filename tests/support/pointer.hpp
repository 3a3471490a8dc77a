// The window pixel over which the mouse points at a world point, through the
// scene view and the zoom the pointer maps with.
#pragma once

#include <SFML/System/Vector2.hpp>

namespace fw::test {

sf::Vector2i window_point(sf::Vector2f world);

}  // namespace fw::test
