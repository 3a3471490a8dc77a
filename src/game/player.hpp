// The player's controller: his creation at level start, the per-frame
// update, the reading of the key bindings, walking, jumping and the dash.
#pragma once

#include "combat/player_state.hpp"

namespace fw {

// Mode 0 plays; mode 1 is the level's opening: physics and pictures only.
enum PlayerMode : int { PLAYER_PLAY = 0, PLAYER_OPENING = 1 };

// The eight bindings as read for one frame.
struct PlayerInput {
    bool jump = false;
    bool down = false;
    bool right = false;
    bool left = false;
    bool dash = false;
};

void create_player();
void update_player(int mode, float dt);

// The bindings held now (nothing in the opening).
PlayerInput read_player_input(int mode);
// Steam regained this frame, after the delay that follows a dash.
void regenerate_steam(Player& p, PlayerTimers& t, float dt);
// Walking, the jump window, dropping, gravity and the dash start.
void apply_player_input(Player& p, PlayerTimers& t, const PlayerInput& in, float dt);
// Health 0 when the hit box touches or crosses an edge of the map.
void kill_outside_map(Player& p, int tiles_wide, int tiles_high);

}  // namespace fw
