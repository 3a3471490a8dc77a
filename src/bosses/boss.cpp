// Boss behaviour and damage. No boss kind is assembled yet, so there is never
// a fight: every operation sees boss_health at −1 and leaves the level alone.
#include "bosses/boss.hpp"

namespace fw {

void update_boss(sf::Vector2f, float) {
    if (boss_state->boss_kind != BOSS_STEAM_TANK && boss_state->boss_kind != BOSS_HOVER) return;
}

int hit_boss(float, sf::FloatRect, int) {
    if (!boss_fight_running()) return 0;
    return 0;
}

sf::Vector2f push_out_boss_body(sf::FloatRect, int) {
    return {0, 0};  // no body boxes without an assembled boss
}

}  // namespace fw
