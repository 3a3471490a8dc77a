// The enemy tests' arena: a floor under the trigger (160, 160, 320, 160),
// whose inner zone the player must stand in, and spawns into it.
#pragma once

#include <gtest/gtest.h>

#include "enemies/roster.hpp"
#include "support/arena.hpp"

namespace fw::test {

inline const sf::FloatRect ENEMY_TRIGGER{160, 160, 320, 160};
constexpr float ENEMY_FLOOR_Y = 320;

class EnemyArena : public ::testing::Test {
  protected:
    void SetUp() override { start({300, ENEMY_FLOOR_Y}); }
    static void start(sf::Vector2f feet) {
        start_arena(feet);
        init_enemies();
        add_wall({0, ENEMY_FLOOR_Y, 800, 64});
    }
    // The index of the new enemy.
    static int spawn(int kind, sf::Vector2f at, sf::FloatRect trigger = ENEMY_TRIGGER) {
        spawn_enemy(at, kind, trigger);
        return static_cast<int>(enemy_state->enemies.size()) - 1;
    }
    static Enemy& enemy(int i) { return enemy_state->enemies[i]; }
    static sf::FloatRect bounds(int i) { return enemy(i).sprite->getGlobalBounds(); }
};

}  // namespace fw::test
