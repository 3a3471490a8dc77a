// The player's weapon steps inside update_player: the main and secondary
// weapons with their shared cooldown, the axe's charge and swing, and the
// melee attack with the arm.
//
// The weapon code reads the weapon fields from the player's working copy
// (player->weapon, taken at the start of update_player) and writes the
// swing's level and boss flag into the live record (weapon), so what one
// frame changes is seen by the swing from the next frame on.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>

#include "combat/game_sounds.hpp"
#include "combat/hit_kinds.hpp"
#include "combat/weapon_state.hpp"

namespace fw {

// Seconds the cooldown adds when it runs out, by main weapon (0: none).
constexpr std::array<float, 4> MAIN_WEAPON_PERIODS = {0, 0.45454544f, 0.18181819f, 1.3333334f};
static_assert(MAIN_WEAPON_PERIODS[MAIN_RAILGUN] * 2.2f > 0.9999f &&
                  MAIN_WEAPON_PERIODS[MAIN_RAILGUN] * 2.2f < 1.0001f,
              "the railgun fires 2.2 shots per second");

// The railgun's muzzle, from the player's feet.
constexpr float WEAPON_HOLD_DROP = 21.5f;  // the weapons are held this far above the feet
constexpr float RAILGUN_FORWARD = 10;
constexpr float RAILGUN_SIDE = 7;  // below the aim line when aiming right

// The mi-steel launcher's muzzle.
constexpr float LAUNCHER_FORWARD = 12;
constexpr float LAUNCHER_SIDE = 3;
// The shot sprite's origin, so that its position is the tip.
constexpr float MI_STEEL_TIP_X = 12;
constexpr float MI_STEEL_TIP_Y = 2;

// The axe: a short press swings weakly for nothing; steam buys the stronger
// swings, and holding past the full charge asks for the strongest.
constexpr float AXE_FULL_CHARGE = 0.5f;
constexpr float AXE_MIDDLE_COST = 25;
constexpr float AXE_STRONG_COST = 50;
constexpr float AXE_TURN_FACTOR = 5.5f;  // degrees per second per unit of swing rate

struct SwingRow {
    int level;
    float rate;  // × AXE_TURN_FACTOR degrees per second
    float enemy_damage;
    float boss_damage;
    HitKind hit_kind;
    GameSound sound;
    float wind_up;  // degrees turned back at the release
};

constexpr std::array<SwingRow, 3> AXE_SWINGS = {{
    {2, 120, 1, 5, HIT_BULLET, SOUND_AXE_SWING_2, 60},
    {3, 180, 2, 8, HIT_MELEE, SOUND_AXE_SWING_3, 90},
    {4, 360, 3, 14, HIT_HEAVY, SOUND_AXE_SWING_4, 180},
}};

// A swing turns through twice its wind-up while the axe's period runs.
constexpr bool swing_turns_twice_its_wind_up(const SwingRow& s) {
    const float turned = s.rate * AXE_TURN_FACTOR * MAIN_WEAPON_PERIODS[MAIN_AXE];
    return turned > 2 * s.wind_up - 0.01f && turned < 2 * s.wind_up + 0.01f;
}
static_assert(swing_turns_twice_its_wind_up(AXE_SWINGS[0]) &&
                  swing_turns_twice_its_wind_up(AXE_SWINGS[1]) &&
                  swing_turns_twice_its_wind_up(AXE_SWINGS[2]),
              "each swing ends where it started, mirrored");

// The secondary weapons: strictly more steam than the cost is needed.
constexpr float DRONE_STEAM = 50;
constexpr float COLD_BREATH_STEAM = 40;

// The melee attack: the arm's swipe in front of the chest.
constexpr float MELEE_REACH = 18;
constexpr float MELEE_HEIGHT = 16;
constexpr float MELEE_DAMAGE = 10;

void update_weapons(float dt);
void update_melee(float dt);

// The level and steam cost of an axe released after charge seconds.
struct AxeRelease {
    int level;
    float cost;
};
AxeRelease axe_release(float charge, float steam);

// The melee hit rectangle in front of the player's feet p.
sf::FloatRect melee_rect(sf::Vector2f p, int aim_facing);

}  // namespace fw
