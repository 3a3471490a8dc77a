// The special effects made once per level and reused: the player's kamikaze
// drones and cold breath, the steam tank's ballistic missiles with their danger
// markers, and the hover boss's unlocating bomb. A parked effect rests at (0, 0).
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace fw {

// Creation at level start, from inside reset_projectile_pools.
void create_secondary_effects();
void create_boss_attack_effects();

// One step of each effect; the game frame steps the chosen secondary effect
// a second time after update_projectiles.
void update_drones(sf::Vector2f aim, float dt);
void update_cold_breath(float dt);
void update_missiles(float dt);
void update_bomb(float dt);

// 1 when rect touched a missile, which then explodes; else 0.
int shoot_down_missile(sf::FloatRect rect);

// The player's secondary-weapon launches; p is the player's position. A
// launch with nothing free to launch does nothing.
void launch_kamikaze_drone(sf::Vector2f p, int aim_facing);
void launch_cold_breath(sf::Vector2f p, sf::Vector2f aim);

// The boss attacks. The steam tank's missile leaves its launcher for the
// column target_x (the first idle missile; none when all four fly). The hover
// boss's bomb falls from position.
void launch_missile(sf::Vector2f launcher, float target_x);
void drop_bomb(sf::Vector2f position);
// True while the bomb rests parked: never dropped, or exploded since.
bool bomb_parked();

}  // namespace fw
