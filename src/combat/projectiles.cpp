// Projectile pools. Nothing spawns projectiles yet (the weapons, enemies and
// bosses do that once they exist), so the pools stay empty and the updates
// have nothing to move.
#include "combat/projectiles.hpp"

namespace fw {

void reset_projectile_pools() {}

void update_projectiles(sf::Vector2f, float) {}

void update_drones(sf::Vector2f, float) {}

void update_cold_breath(float) {}

}  // namespace fw
