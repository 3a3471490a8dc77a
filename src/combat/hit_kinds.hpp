// What struck an enemy or the boss: the third argument of hit_enemy and
// hit_boss, which decides the armour's answer.
#pragma once

namespace fw {

enum HitKind : int {
    HIT_MISSILE = 0,  // the boss's own missiles
    HIT_FREEZE = 1,   // the cold breath
    HIT_BULLET = 2,   // railgun bullets and the weakest axe swing
    HIT_MELEE = 3,    // the melee attack and the middle axe swing
    HIT_HEAVY = 4,    // mi-steel shots, explosions, drones, the strongest axe swing
};

}  // namespace fw
