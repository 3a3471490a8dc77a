// What the enemies of the roster do each frame (engagement, attacks, path
// requests, movement, staying inside their zone, animation, colours), their
// line of sight, and how the player's weapons and the projectiles hurt them.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include "combat/hit_kinds.hpp"

namespace fw {

// Movement units: an enemy's velocity times these gives pixels per second.
constexpr float ENEMY_HORIZONTAL_UNIT = 70;
constexpr float ENEMY_VERTICAL_UNIT = 50;
constexpr float ENEMY_GRAVITY = 5.81f;  // vertical units per second, walkers only
constexpr float REPATH_PERIOD = 0.5f;   // seconds between two path requests of one enemy
constexpr float HIT_FLASH_TIME = 0.2f;
constexpr float FREEZE_TIME = 4;
constexpr float FREEZE_SLOWDOWN = 2;  // a frozen enemy's clocks and moves run at half rate
constexpr int SIGHT_PROBES = 50;
constexpr float SIGHT_PROBE_SIZE = 10;
constexpr float HIT_SOUND_VOLUME = 0.25f;

const sf::Color FROZEN_FLASH_COLOUR(255, 165, 0, 255);  // orange: frozen and just hit

// Every enemy's step and animation for one frame; then every kind may search again.
void update_enemies(float dt);
// One enemy's step: colours, clocks, engagement, attack or path request, movement.
void update_enemy(float dt, int index);
// Turns the enemy's steer into velocity and moves its sprite.
void move_enemy(float dt, int index);
// Pushes the enemy out of walls and platforms and back inside its trigger.
void settle_enemy(int index);
// 1 when no wall or platform lies between the enemy and the player.
int enemy_sees_player(int index);

// Damages the first enemy whose bounds intersect rect; true when one was hit.
bool hit_enemy(float damage, sf::FloatRect rect, HitKind hit_kind);
// One hit on one enemy: freeze, armour, flash, and death below 0 health.
void damage_enemy(int index, float damage, HitKind hit_kind);

}  // namespace fw
