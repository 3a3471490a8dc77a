// A player bullet strikes one thing: the first in the order boxes, enemies,
// the boss. What lies behind the first is left whole.
#include <gtest/gtest.h>

#include "bosses/boss.hpp"
#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "enemies/roster.hpp"
#include "fixture.hpp"
#include "support/arena.hpp"

namespace fw {
namespace {

constexpr float DT = 0.02f;

TEST(BulletHitOrder, ABoxShieldsAnEnemyAndAnEnemyShieldsTheBoss) {
    struct Case {
        const char* what;
        bool box, enemy;
        int boxes_left;
        float enemy_health, boss_health;  // afterwards
    };
    // A bullet takes 9 / 3 from a large spider (health 4, armour 2).
    const Case cases[] = {
        {"box over an enemy", true, true, 0, 4, 1000},
        {"enemy over the boss", false, true, 1, 1, 1000},
        {"the boss alone", false, false, 1, 0, 991},
    };
    for (const Case& c : cases) {
        test::start_arena({9000, 1104});
        create_boss_attack_effects();
        init_enemies();
        setup_boss(0, {10000, 1104});
        boss_state->boss_health = 1000;
        const sf::FloatRect boiler = boss_hit_boxes()[0];
        const sf::Vector2f centre{boiler.left + boiler.width / 2, boiler.top + boiler.height / 2};
        if (c.box) test::add_box({centre.x - 6, centre.y - 6});
        if (!c.box) test::add_box({centre.x - 900, centre.y});  // far away, never struck
        if (c.enemy) spawn_enemy({centre.x, centre.y + 10}, ENEMY_SPIDER_LARGE, {});
        spawn_bullet(centre, {centre.x + 100, centre.y}, {.from_player = true, .keep_side = true},
                     1);
        update_player_bullets(DT);
        EXPECT_EQ(test::box_count(), c.boxes_left) << c.what;
        if (c.enemy) {
            ASSERT_EQ(enemy_state->enemies.size(), 1u) << c.what;
            EXPECT_EQ(enemy_state->enemies[0].health, c.enemy_health) << c.what;
        }
        EXPECT_EQ(boss_state->boss_health, c.boss_health) << c.what;
        EXPECT_EQ(projectiles->player_bullets.count, 0) << c.what << ": the bullet is spent";
    }
}

}  // namespace
}  // namespace fw
