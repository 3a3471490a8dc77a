// What the roster's numbers do in play (how many blows kill each kind, what
// a kill scores, how often each kind attacks) and the behaviour rules that
// tie an enemy to its own slowed time and to the player's centre.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/hit_kinds.hpp"
#include "combat/projectiles.hpp"
#include "core/settings.hpp"
#include "enemies/behaviour.hpp"
#include "enemies/roster.hpp"
#include "enemy_arena.hpp"
#include "game/player.hpp"

namespace fw {
namespace {

constexpr float FLOOR_Y = test::ENEMY_FLOOR_Y;
constexpr float FRAME = 1.0f / 60;

class EnemyRules : public test::EnemyArena {
  protected:
    static sf::Vector2f centre(const sf::FloatRect& r) {
        return {r.left + r.width / 2, r.top + r.height / 2};
    }
};

// A blow of 0.75 takes 0.75 / (armour + 1) health, exactly in binary; the
// enemy dies once its health is below 0.
TEST_F(EnemyRules, EachKindDiesFromItsNumberOfBlowsAndScoresItsValue) {
    struct Case {
        int kind;
        int blows;  // health / (0.75 / (armour + 1)), and one more past exactly 0
        int score;
    };
    const Case cases[] = {
        {ENEMY_DRONE_SMALL, 2, 50},     {ENEMY_DRONE_MEDIUM, 3, 100},
        {ENEMY_DRONE_LARGE, 5, 200},    {ENEMY_SPIDER_SMALL, 9, 50},
        {ENEMY_SPIDER_MEDIUM, 13, 100}, {ENEMY_SPIDER_LARGE, 17, 200},
        {ENEMY_SHOOTER_SMALL, 6, 50},   {ENEMY_SHOOTER_MEDIUM, 11, 100},
        {ENEMY_SHOOTER_LARGE, 17, 200},
    };
    for (const Case& c : cases) {
        SetUp();
        const int e = spawn(c.kind, {200, FLOOR_Y});
        const sf::FloatRect at = enemy(e).sprite->getGlobalBounds();
        settings.score = 0;
        int blows = 0;
        while (!enemy_state->enemies.empty() && blows < 40) {
            ASSERT_EQ(hit_enemy(0.75f, at, HIT_BULLET), 1);
            ++blows;
        }
        EXPECT_EQ(blows, c.blows) << "kind " << c.kind << ": blows of 0.75 to kill";
        EXPECT_EQ(settings.score, c.score) << "kind " << c.kind << ": score for the kill";
    }
}

// With the player in view the drones throw every 1.5 s, the shooters fire
// every second, the spiders never attack from afar.
TEST_F(EnemyRules, EachKindAttacksAtItsInterval) {
    struct Case {
        int kind;
        sf::Vector2f at;
        int attacks_in_3_2_s;
    };
    const Case cases[] = {
        {ENEMY_DRONE_SMALL, {302, 200}, 2},       {ENEMY_DRONE_LARGE, {302, 200}, 2},
        {ENEMY_SHOOTER_SMALL, {200, FLOOR_Y}, 3}, {ENEMY_SHOOTER_LARGE, {200, FLOOR_Y}, 3},
        {ENEMY_SPIDER_LARGE, {200, FLOOR_Y}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        const int e = spawn(c.kind, c.at);
        int attacks = 0;
        for (float t = 0; t < 3.2f; t += FRAME) {
            const int before = projectiles->grenades.count + projectiles->hostile_bullets.count;
            enemy(e).sprite->setPosition(c.at);  // held where it sees the player
            update_enemy(FRAME, e);
            attacks += projectiles->grenades.count + projectiles->hostile_bullets.count > before;
        }
        EXPECT_EQ(attacks, c.attacks_in_3_2_s) << "kind " << c.kind << " in 3.2 s";
    }
}

// A frozen enemy lives at half its time: its clocks, its path requests and a
// walker's fall all run at half rate.
TEST_F(EnemyRules, AFrozenWalkerFallsAndCountsAtHalfRate) {
    start({300, FLOOR_Y});
    const sf::Vector2f in_the_air{200, 240};
    const int frozen = spawn(ENEMY_SPIDER_MEDIUM, in_the_air);
    const int plain = spawn(ENEMY_SPIDER_MEDIUM, {420, 240});
    damage_enemy(frozen, 0, HIT_FREEZE);
    update_enemy(0.1f, frozen);
    update_enemy(0.1f, plain);
    EXPECT_FLOAT_EQ(enemy(plain).velocity.y, ENEMY_GRAVITY * 0.1f) << "a walker falls";
    EXPECT_FLOAT_EQ(enemy(frozen).velocity.y, ENEMY_GRAVITY * 0.05f)
        << "a frozen walker falls with its slowed time";
    EXPECT_FLOAT_EQ(enemy(plain).repath_clock, 0.1f);
    EXPECT_FLOAT_EQ(enemy(frozen).repath_clock, 0.05f) << "its path clock runs slowed";
}

// The shot goes for the centre of the player's hit box, from the centre of
// the shooter, whether the player stands higher or lower.
TEST_F(EnemyRules, AShooterAimsAtThePlayersCentre) {
    for (const float feet_y : {250.0f, FLOOR_Y}) {
        start({300, feet_y});
        const int s = spawn(ENEMY_SHOOTER_MEDIUM, {200, FLOOR_Y});
        enemy(s).attack_clock = 2;
        update_enemy(FRAME, s);
        ASSERT_EQ(projectiles->hostile_bullets.count, 1) << "player's feet at y " << feet_y;
        const sf::Vector2f from = centre(enemy(s).sprite->getGlobalBounds());
        const sf::Vector2f to = centre(player->hit_box);
        const sf::Vector2f v = projectiles->hostile_bullets[0].velocity;
        const float aim = std::atan2(to.y - from.y, to.x - from.x);
        EXPECT_NEAR(std::atan2(v.y, v.x), aim, 0.01f) << "player's feet at y " << feet_y;
    }
}

}  // namespace
}  // namespace fw
