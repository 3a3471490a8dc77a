// The player's weapon steps inside update_player: the main and secondary
// weapons with their shared cooldown, and the melee attack.
#pragma once

namespace fw {

void update_weapons(float dt);
void update_melee(float dt);

}  // namespace fw
