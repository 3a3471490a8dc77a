// The player's weapon steps inside update_player: the main and secondary
// weapons with their shared cooldown, and the melee attack.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace fw {

void update_weapons(float dt);
void update_melee(float dt);
// The melee attack's reach from the feet p, forward by the aim.
sf::FloatRect melee_rect(sf::Vector2f p, int aim_facing);

}  // namespace fw
