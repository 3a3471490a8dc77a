// The level's boss: its kind, its health as the rest of the game reads it,
// and the operations the game frame, the weapons and the player's motion call.
// Until the bosses are assembled no level has a working boss: the kind is 0
// and the health −1, so no fight runs.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "core/scene_state.hpp"

namespace fw {

enum BossKind : int { BOSS_NONE = 0, BOSS_STEAM_TANK = 1, BOSS_HOVER = 2 };

constexpr float NO_FIGHT = -1;  // boss_health while no fight runs

struct BossState {
    int boss_kind = BOSS_NONE;
    float boss_health = NO_FIGHT;  // −1: before the fight, after the death, or no boss
    float reference_height = 0;    // y of part 2 when the level started; 0 without a boss
};

inline SceneScoped<BossState> boss_state;

inline bool boss_fight_running() {
    return boss_state->boss_health != NO_FIGHT;
}

// One frame of the boss's behaviour; p is the player's position.
void update_boss(sf::Vector2f p, float dt);
// Damages the boss where rect touches a vulnerable box; non-zero when it hit.
int hit_boss(float damage, sf::FloatRect rect, int hit_kind);
// Push-out sums of rect against the boss's body boxes (axis 0 horizontal,
// 1 vertical, other values by the shorter overlap).
sf::Vector2f push_out_boss_body(sf::FloatRect rect, int axis);

}  // namespace fw
