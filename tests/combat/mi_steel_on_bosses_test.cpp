// A mi-steel shot strikes a boss as a heavy blow with its own damage: more
// than it takes from an enemy, and through the boxes that only heavy blows
// hurt.
#include <gtest/gtest.h>

#include "bosses/boss.hpp"
#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "core/render_list.hpp"
#include "support/arena.hpp"

namespace fw {
namespace {

TEST(MiSteelOnBosses, AShotTakesItsOwnDamageThroughBoxesOnlyHeavyBlowsHurt) {
    struct Case {
        const char* what;
        int level;
        sf::Vector2f at;
        int box;
    };
    const Case cases[] = {
        {"the tank's boiler", 0, {10000, 1104}, 0},
        {"the tank's left chamber", 0, {10000, 1104}, 1},
        {"the hover boss's gun mount", 1, {5189, 180}, 4},
    };
    for (const Case& c : cases) {
        test::start_arena({9000, 1104});
        create_boss_attack_effects();
        setup_boss(c.level, c.at);
        boss_state->boss_health = 1000;
        const sf::FloatRect box = boss_hit_boxes()[c.box];
        const sf::Vector2f tip{box.left + box.width / 2, box.top + box.height / 2};
        ProjectileState& s = *projectiles;
        SpriteHandle sprite = make_sprite(s.mi_steel_texture, tip, 1, MI_STEEL_DEPTH);
        s.mi_steel_shots.append({sprite, {MI_STEEL_SPEED, 0}, 0, 0, 0.5f});
        update_mi_steel_shots(0.001f);
        EXPECT_TRUE(s.mi_steel_shots[0].spent) << c.what << ": the shot struck";
        EXPECT_EQ(boss_state->boss_health, 1000 - MI_STEEL_BOSS_DAMAGE)
            << c.what << ": a mi-steel shot takes " << MI_STEEL_BOSS_DAMAGE;
    }
    EXPECT_GT(MI_STEEL_BOSS_DAMAGE, MI_STEEL_ENEMY_DAMAGE);
}

}  // namespace
}  // namespace fw
