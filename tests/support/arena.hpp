// A bare arena for the combat and enemy tests: no map, just the rectangles a
// test places, the player standing where it puts him, the game sounds, the
// three weapon sprites and empty projectile pools.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "combat/weapon_state.hpp"

namespace fw::test {

// Fresh program state, then the arena with the player's feet at feet and the
// loadout given. The player can be hurt at once (no dash, no recent hit).
void start_arena(sf::Vector2f feet, MainWeapon main_weapon = MAIN_RAILGUN,
                 SecondaryWeapon secondary_weapon = SECONDARY_NONE);

void add_wall(sf::FloatRect r);
void add_platform(sf::FloatRect r);
}  // namespace fw::test
