// The play hash is the check a replay stores: a playback whose play went
// another way must show it, so each part of the play state changes the hash.
#include "game/play_hash.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "bosses/boss.hpp"
#include "combat/player_state.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "enemies/roster.hpp"
#include "fixture.hpp"
#include "level/level.hpp"

namespace fw {
namespace {

// Sets a value for the case and gives it back afterwards.
template <class T>
std::function<void()> set_for_a_while(T& value, T changed) {
    const T was = value;
    value = changed;
    return [&value, was] { value = was; };
}

TEST(PlayHash, EachPartOfThePlayStateChangesIt) {
    test::start_shipped_level(3);
    ASSERT_FALSE(enemy_state->enemies.empty());
    ASSERT_FALSE(level->level_boxes.empty());
    const struct {
        const char* part;
        std::function<std::function<void()>()> change;  // returns the undo
    } parts[] = {
        {"an enemy's health",
         [] {
             float& health = enemy_state->enemies.back().health;
             return set_for_a_while(health, health - 1);
         }},
        {"the random generator",
         [] {
             const RandomState was = save_random();
             random_int();
             return std::function<void()>([was] { restore_random(was); });
         }},
        {"the player's health", [] { return set_for_a_while(player->health, player->health - 1); }},
        {"the boss's health", [] { return set_for_a_while(boss_state->boss_health, 12.5f); }},
        {"the score", [] { return set_for_a_while(settings.score, settings.score + 10); }},
        {"a box",
         [] {
             Box& box = level->level_boxes.back();
             return set_for_a_while(box.x, box.x + 1);
         }},
    };
    const std::uint64_t before = play_state_hash();
    for (const auto& p : parts) {
        const std::function<void()> undo = p.change();
        EXPECT_NE(play_state_hash(), before) << "the play hash covers " << p.part;
        undo();
        EXPECT_EQ(play_state_hash(), before) << "the same state hashes the same (" << p.part << ")";
    }
}

}  // namespace
}  // namespace fw
