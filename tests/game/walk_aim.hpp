// What the level walk fights and how it aims: while an enemy holds the
// player in its zone or a boss fight runs, the pointer rests on the target's
// window position and the weapon fires; how much is left to beat tells the
// search how far a fight has come.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <optional>

#include "enemies/roster.hpp"

namespace fw::test {

// The enemy's own engagement test: the player's position inside its zone's
// trigger, edges included.
bool engages(const Enemy& e);
// Where the pointer rests this frame, or none when nothing is fought.
std::optional<sf::Vector2i> fight_pointer();
// Whether an enemy or the boss holds the player in a camera zone now, and
// whether the hit box touches any camera zone at all.
bool fought_over();
bool touches_camera_zone();
// Whether some "EndLevel" lies in a camera zone, where a held player may win.
bool end_in_camera_zone();
// Health of the living enemies, and of the boss until it is beaten.
float enemy_health_left();
float boss_health_left();

}  // namespace fw::test
