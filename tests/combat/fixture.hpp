// A bare combat arena for the weapon and projectile tests: no map, just the
// rectangles a test places, the player standing where it puts him, the game
// sounds, the three weapon sprites and empty projectile pools.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "core/settings.hpp"
#include "game/game_sounds.hpp"
#include "game/weapon_state.hpp"
#include "support/bindings.hpp"

namespace fw::test {

// Fresh program state, then the arena with the player's feet at feet and the
// loadout given. The player can be hurt at once (no dash, no recent hit).
void start_arena(sf::Vector2f feet, int main_weapon = MAIN_RAILGUN,
                 int secondary_weapon = SECONDARY_NONE);

void add_wall(sf::FloatRect r);
void add_platform(sf::FloatRect r);
// A 16 x 16 box with its top-left corner at at.
void add_box(sf::Vector2f at);
int box_count();
// An elevator standing at the first of two stops (upper stop 64 px higher),
// its deck's top-left corner at deck; returns its index.
int add_elevator(sf::Vector2f deck);

// The one-shot sounds started on this slot's buffer that are still listed.
int one_shots_of(GameSound slot);

// One weapon step as update_player runs it: the player's copy of the live
// weapon record is refreshed first.
void weapon_frame(float dt);
void melee_frame(float dt);

}  // namespace fw::test
