/*
 * Takes one health point per accepted hit and restarts the two-second protection.
 */
#include "combat/player_state.hpp"

namespace fw {

void damage_player() {
    PlayerTimers& t = player_timers;
    if (t.dash_timer >= DASH_PERIOD && t.hit_cooldown >= HIT_COOLDOWN) {
        player->health -= 1;
        t.hit_cooldown = 0;
    }
}

}  // namespace fw
