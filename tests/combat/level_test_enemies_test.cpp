// The test level's enemy rooms played through the real game scene: each
// family comes for the player in its own way, and the railgun kills each.
#include <gtest/gtest.h>

#include "combat/projectiles.hpp"
#include "core/engine.hpp"
#include "core/settings.hpp"
#include "enemies/roster.hpp"
#include "fixture.hpp"
#include "game/player.hpp"
#include "level_play.hpp"

namespace fw {
namespace {

constexpr int TEST_LEVEL = 3;
constexpr float FLOOR_Y = 480;

// Room i of the test level spans x 1888 + 192 i .. + 160 between two hanging
// walls; its enemy stands at 1968 + 192 i (drones hover at y 416).
float room_left(int room) {
    return 1888.0f + 192.0f * static_cast<float>(room);
}

const Enemy* enemy_of_kind(int kind) {
    for (const Enemy& e : enemy_state->enemies) {
        if (e.kind == kind) return &e;
    }
    return nullptr;
}

sf::Vector2f centre(const sf::FloatRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// The level with the player standing in the room's left part; he is hurt
// at once (no dash, no recent hit).
void enter_room(int room) {
    ASSERT_TRUE(start_level_playing(TEST_LEVEL, MAIN_RAILGUN));
    place_player(*player, {room_left(room) + 20, FLOOR_Y});
    player_timers.hit_cooldown = HIT_COOLDOWN;
}

TEST(TestLevelEnemies, ASpiderWalksToThePlayerAndHurtsHim) {
    enter_room(3);  // small spider
    const Enemy* spider = enemy_of_kind(ENEMY_SPIDER_SMALL);
    ASSERT_NE(spider, nullptr);
    const float start_x = spider->sprite->getPosition().x;
    int frame = 0;
    for (; frame < 600 && player->health == player->max_health; ++frame) update_scene(PLAY_FRAME);
    EXPECT_LT(player->health, player->max_health) << "after " << frame << " frames";
    EXPECT_LT(spider->sprite->getPosition().x, start_x - 30) << "it walked toward him";
}

TEST(TestLevelEnemies, ADroneClimbsOverThePlayerAndDropsAGrenade) {
    enter_room(1);  // medium drone
    const Enemy* drone = enemy_of_kind(ENEMY_DRONE_MEDIUM);
    ASSERT_NE(drone, nullptr);
    bool thrown = false;
    for (int frame = 0; frame < 600 && !thrown; ++frame) {
        update_scene(PLAY_FRAME);
        thrown = projectiles->grenades.count > 0;
    }
    ASSERT_TRUE(thrown);
    const sf::FloatRect b = drone->sprite->getGlobalBounds();
    const float px = player_position(*player).x;
    EXPECT_TRUE(b.left < px && px < b.left + b.width) << "it hangs over him";
    EXPECT_LT(b.top + b.height, player->hit_box.top) << "above him";
}

TEST(TestLevelEnemies, AShooterStopsAndFiresWhenItSeesThePlayer) {
    enter_room(6);  // small shooter
    const Enemy* shooter = enemy_of_kind(ENEMY_SHOOTER_SMALL);
    ASSERT_NE(shooter, nullptr);
    bool fired = false;
    for (int frame = 0; frame < 300 && !fired; ++frame) {
        update_scene(PLAY_FRAME);
        fired = projectiles->hostile_bullets.count > 0;
    }
    ASSERT_TRUE(fired);
    const Steering s = shooter->steer;
    EXPECT_EQ(s.left + s.right + s.up + s.down, 0) << "it stands while it sees him";
}

TEST(TestLevelEnemies, TheRailgunKillsEachFamily) {
    struct Case {
        int room;
        int kind;
        int score;
    };
    for (const Case& c : {Case{1, ENEMY_DRONE_MEDIUM, 100}, Case{5, ENEMY_SPIDER_LARGE, 200},
                          Case{8, ENEMY_SHOOTER_LARGE, 200}}) {
        enter_room(c.room);
        player->health = 1000;  // the fight is about the railgun, not about surviving it
        const int score = settings.score;
        test::hold(BIND_SHOOT);
        for (int frame = 0; frame < 900 && enemy_of_kind(c.kind); ++frame) {
            player->health = 1000;
            point_mouse_at(centre(enemy_of_kind(c.kind)->sprite->getGlobalBounds()));
            update_scene(PLAY_FRAME);
        }
        test::hold(BIND_SHOOT, false);
        EXPECT_EQ(enemy_of_kind(c.kind), nullptr) << "kind " << c.kind;
        EXPECT_EQ(settings.score, score + c.score) << "kind " << c.kind;
    }
}

}  // namespace
}  // namespace fw
