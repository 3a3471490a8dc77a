// Special effects. None is built yet: no drone, breath, missile or bomb
// exists, so nothing launches, flies, or can be shot down.
#include "combat/effects.hpp"

namespace fw {

void create_secondary_effects() {}

void create_boss_attack_effects() {}

void update_drones(sf::Vector2f, float) {}

void update_cold_breath(float) {}

void update_missiles(float) {}

void update_bomb(float) {}

int shoot_down_missile(sf::FloatRect) {
    return 0;
}

void launch_kamikaze_drone(sf::Vector2f, int) {}

void launch_cold_breath(sf::Vector2f, sf::Vector2f) {}

void launch_missile(sf::Vector2f, float) {}

void drop_bomb(sf::Vector2f) {}

bool bomb_parked() {
    return true;
}

}  // namespace fw
