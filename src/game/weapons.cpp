// Weapon and melee steps. The firing rules land with the projectiles they
// spawn; until then the player carries the loadout but fires nothing.
#include "game/weapons.hpp"

namespace fw {

void update_weapons(float) {}

void update_melee(float) {}

}  // namespace fw
