// Bullets, mi-steel shots, grenades and explosions of the game scene, and the
// secondary-weapon effects the game frame updates a second time per frame.
#pragma once

#include <SFML/System/Vector2.hpp>

namespace fw {

// Empties every pool at level start and creates the weapon effects.
void reset_projectile_pools();
// Moves every projectile and resolves its hits; aim is the mouse in the world.
void update_projectiles(sf::Vector2f aim, float dt);
// The kamikaze drones and the cold breath (second update of the frame).
void update_drones(sf::Vector2f aim, float dt);
void update_cold_breath(float dt);

}  // namespace fw
