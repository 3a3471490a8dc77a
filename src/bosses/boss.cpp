// Boss behaviour and damage. No boss kind is assembled yet: the level loader
// sets none up, so boss_kind stays BOSS_NONE, boss_health stays −1, and there
// is neither a fight to run, a box to hit nor a body to push against.
#include "bosses/boss.hpp"

namespace fw {

void update_boss(sf::Vector2f, float) {}

int hit_boss(float, sf::FloatRect, int) {
    return 0;
}

sf::Vector2f push_out_boss_body(sf::FloatRect, int) {
    return {0, 0};
}

}  // namespace fw
