// The player's weapons: the loadout chosen on the selection screen and the
// live weapon record of the game scene. The record lives for the whole run
// because the loadout must survive scene switches; the game scene clears
// everything else in it (sprites included) when a level starts.
#pragma once

#include <SFML/Graphics/Sprite.hpp>

#include "core/render_list.hpp"

namespace fw {

enum MainWeapon : int { MAIN_NONE = 0, MAIN_RAILGUN = 1, MAIN_AXE = 2, MAIN_MI_STEEL = 3 };
enum SecondaryWeapon : int { SECONDARY_NONE = 0, SECONDARY_DRONE = 1, SECONDARY_COLD_BREATH = 2 };

struct WeaponState {
    SpriteHandle axe_sprite = nullptr;       // "Assets/Sprites/Axe.png", depth 1, origin (5, 6)
    int swing_level = 0;                     // strength of the current axe swing: 2, 3 or 4
    bool can_hit_boss = false;               // the current axe swing may still damage the boss
    SpriteHandle railgun_sprite = nullptr;   // depth 41, origin (4, 6)
    SpriteHandle launcher_sprite = nullptr;  // depth 1, origin (3, 5)
    MainWeapon main_weapon = MAIN_NONE;
    SecondaryWeapon secondary_weapon = SECONDARY_NONE;
    int aim_facing = 0;  // 1 aiming right, 0 left
};

inline WeaponState weapon;

// A new level keeps only the loadout.
inline void reset_weapon_state_keeping_loadout() {
    WeaponState fresh;
    fresh.main_weapon = weapon.main_weapon;
    fresh.secondary_weapon = weapon.secondary_weapon;
    weapon = fresh;
}

}  // namespace fw
