// Enemies on maps a person could draw badly: zones too small for a grid or
// touching the map's edge, an enemy inside a wall, a player in no zone, and
// a crowd of 200 in one zone. The frame runs on, nothing leaves its zone and
// nothing grows without bound.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/player_state.hpp"
#include "combat/projectiles.hpp"
#include "core/render_list.hpp"
#include "enemies/behaviour.hpp"
#include "enemies/pathfinding.hpp"
#include "enemies/roster.hpp"
#include "level/level.hpp"
#include "level/push_out.hpp"
#include "support/arena.hpp"

namespace fw {
namespace {

constexpr float FLOOR_Y = 320;
constexpr float FRAME = 1.0f / 60;

struct Spawn {
    int kind;
    sf::Vector2f at;
};

struct BadCase {
    const char* what;
    sf::FloatRect trigger;
    std::vector<Spawn> spawns;
    sf::Vector2f feet;
    int engaged;  // expected engaged enemies in every frame
};

// The enemy's bounds lie within its zone (the trigger grown by 16) and its
// position is a number.
void expect_held_in_zone(const Enemy& e, const char* what) {
    const sf::FloatRect b = e.sprite->getGlobalBounds();
    ASSERT_TRUE(std::isfinite(b.left) && std::isfinite(b.top)) << what;
    EXPECT_GE(b.left, e.zone.left - 1) << what;
    EXPECT_LE(b.left + b.width, e.zone.left + e.zone.width + 1) << what;
    EXPECT_GE(b.top, e.zone.top - 1) << what;
    EXPECT_LE(b.top + b.height, e.zone.top + e.zone.height + 1) << what;
}

// One frame of the parts of the game frame that enemies take part in.
void fight_frame() {
    player->health = player->max_health;
    update_enemies(FRAME);
    update_projectiles({0, 0}, FRAME);
}

TEST(BadEnemyInput, TheFrameRunsOnAndHoldsEveryEnemyInItsZone) {
    std::vector<Spawn> crowd;
    for (int i = 0; i < 200; ++i) {
        crowd.push_back({i % ENEMY_KIND_COUNT, {170 + 1.5f * static_cast<float>(i), 250}});
    }
    const BadCase cases[] = {
        {"zone narrower than three cells",
         {200, 160, 24, 160},
         {{ENEMY_SPIDER_SMALL, {210, FLOOR_Y}}, {ENEMY_DRONE_SMALL, {212, 200}}},
         {212, FLOOR_Y},
         2},
        {"zone lower than three cells",
         {160, 290, 320, 30},
         {{ENEMY_SPIDER_LARGE, {300, FLOOR_Y}}, {ENEMY_DRONE_LARGE, {320, 310}}},
         {250, FLOOR_Y},
         2},
        {"zone touching the map's top-left corner",
         {0, 0, 320, 320},
         {{ENEMY_SHOOTER_SMALL, {20, FLOOR_Y}}, {ENEMY_DRONE_MEDIUM, {40, 20}}},
         {200, FLOOR_Y},
         2},
        {"enemy spawned inside a wall",
         {160, 160, 320, 160},
         {{ENEMY_SPIDER_MEDIUM, {300, FLOOR_Y + 20}}, {ENEMY_SHOOTER_MEDIUM, {400, 250}}},
         {200, FLOOR_Y},
         2},
        {"player outside every zone",
         {160, 160, 320, 160},
         {{ENEMY_SPIDER_SMALL, {300, FLOOR_Y}}, {ENEMY_DRONE_SMALL, {300, 200}}},
         {700, FLOOR_Y},
         0},
        {"200 enemies in one zone", {160, 160, 320, 160}, crowd, {200, FLOOR_Y}, 200},
    };
    for (const BadCase& c : cases) {
        test::start_arena(c.feet);
        init_enemies();
        test::add_wall({0, FLOOR_Y, 800, 64});
        test::add_wall({340, 220, 40, 40});  // the wall the second case's shooter sits in
        for (const Spawn& s : c.spawns) spawn_enemy(s.at, s.kind, c.trigger);
        ASSERT_EQ(enemy_state->enemies.size(), c.spawns.size()) << c.what;
        fight_frame();
        const std::size_t drawn = render_list.nodes.size();
        for (int frame = 0; frame < 300; ++frame) {
            fight_frame();
            ASSERT_EQ(enemy_state->engaged_enemy_count, c.engaged) << c.what << ", frame " << frame;
        }
        for (const Enemy& e : enemy_state->enemies) expect_held_in_zone(e, c.what);
        // Only the fixed projectile pools may have added drawables.
        EXPECT_LE(render_list.nodes.size(),
                  drawn + HOSTILE_BULLET_CAPACITY + GRENADE_CAPACITY + EXPLOSION_CAPACITY)
            << c.what;
        EXPECT_LE(projectiles->grenades.count, GRENADE_CAPACITY) << c.what;
    }
}

TEST(BadEnemyInput, AnEnemyInsideAWallIsPushedOutOfIt) {
    test::start_arena({200, FLOOR_Y});
    init_enemies();
    test::add_wall({0, FLOOR_Y, 800, 64});
    test::add_wall({340, 220, 40, 40});
    spawn_enemy({360, 250}, ENEMY_SHOOTER_SMALL, {160, 160, 320, 160});
    for (int frame = 0; frame < 120; ++frame) fight_frame();
    const sf::FloatRect b = enemy_state->enemies[0].sprite->getGlobalBounds();
    const sf::Vector2f push = push_out_colliders(b, PUSH_SHORTER);
    EXPECT_EQ(push, sf::Vector2f(0, 0)) << "no wall holds it any more";
}

}  // namespace
}  // namespace fw
