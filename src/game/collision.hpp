// The player's movement resolution against everything solid (walls,
// platforms, boxes, elevator decks, the boss), the elevator push and the
// arena lock. The push-out rule itself lives with the level's geometry.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "combat/player_state.hpp"
#include "level/level.hpp"
#include "level/push_out.hpp"

namespace fw {

constexpr int DASH_SUB_STEPS = 10;  // a 450 px/s dash cannot pass a thin wall in tenths

sf::Vector2f push_out_elevators(sf::FloatRect rect, int axis);

// Whether b touches (with positive area) at least one of the level's triggers.
bool touches_any_trigger(const sf::FloatRect& b);

// The player's motion this frame: vertical pass, then horizontal. Holding
// down keeps a platform from catching the player.
void resolve_player_motion(float dt, bool down_held);
// Moves p by its vertical speed and lets what it sinks into push it out.
void resolve_vertical(Player& p, PlayerTimers& t, float dt, bool down_held);
// Moves p by its horizontal speed, in tenths while a dash runs.
void resolve_horizontal(Player& p, const PlayerTimers& t, float dt);
// Holds the player inside a camera zone while it is fought over.
// Keeps the player inside every camera zone that is fought over; before is
// the hit box as the frame's motion found it.
void apply_arena_lock(const sf::FloatRect& before);

}  // namespace fw
