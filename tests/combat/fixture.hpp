// What the weapon and projectile tests add to the bare arena: boxes,
// elevators, the one-shot count of a sound and single weapon steps.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "combat/game_sounds.hpp"
#include "combat/weapon_state.hpp"
#include "core/settings.hpp"
#include "support/arena.hpp"
#include "support/bindings.hpp"

namespace fw::test {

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
