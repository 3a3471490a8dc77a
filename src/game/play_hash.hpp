// The hash of the game scene's play state that a replay stores every 60
// frames: what decides how play goes on (the player, the enemies, the boss,
// projectiles and effects, elevators, boxes, pickups and machines, the score
// and progress, the random generator) and where every object stands. Sounds
// and how the frame is drawn are left out.
#pragma once

#include <cstdint>

namespace fw {

std::uint64_t play_state_hash();

}  // namespace fw
