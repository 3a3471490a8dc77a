// Both boss fights played on the shipped levels through the real game frame:
// the player walks into the arena, and the boss starts, moves and attacks on
// its clock. The player is given a deep health pool so that the boss's hits
// do not end the level before its behaviour has been seen.
#include <gtest/gtest.h>

#include "bosses/boss.hpp"
#include "bosses/boss_behaviour.hpp"
#include "combat/effects.hpp"
#include "combat/hit_kinds.hpp"
#include "core/engine.hpp"
#include "fight.hpp"
#include "game/hud.hpp"
#include "game/player.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

using test::FightLog;
using test::intervals;

constexpr float FRAME = test::FIGHT_FRAME;
constexpr float LEVEL1_FLOOR = 1104;
constexpr float LEVEL2_DECK = 416;
constexpr int DEEP_HEALTH = 1000;

sf::Vector2f track() {
    return boss_state->tank.parts[TANK_TRACK]->getPosition();
}

sf::Vector2f body() {
    return boss_state->hover.parts[HOVER_BODY]->getPosition();
}

void expect_every(const std::vector<float>& times, float period, const char* what) {
    for (const float t : intervals(times)) {
        EXPECT_GE(t, period - FRAME / 2) << what;
        EXPECT_LE(t, period + 2.5f * FRAME) << what;
    }
}

// Steps until pred holds; the seconds it took, or -1.
float seconds_until(FightLog& log, const std::function<bool()>& pred, float limit,
                    const std::function<void()>& keep = {}) {
    const float start = log.time;
    while (log.time - start < limit) {
        if (keep) keep();
        log.step();
        if (pred()) return log.time - start;
    }
    return -1;
}

sf::Sound::Status tracks_status() {
    return boss_state->tracks_sound->getStatus();
}

TEST(SteamTankFight, StartsChasesStandsToFireAndFleesFromAPlayerOnTop) {
    ASSERT_TRUE(test::start_boss_level(0));
    ASSERT_EQ(boss_state->boss_kind, BOSS_STEAM_TANK);
    EXPECT_EQ(boss_state->reference_height, LEVEL1_FLOOR) << "the missiles' markers stand there";
    ASSERT_TRUE(test::put_player({9450, LEVEL1_FLOOR}));
    player->health = DEEP_HEALTH;
    EXPECT_FALSE(boss_fight_running());
    EXPECT_EQ(hud->boss_bar->getScale(), sf::Vector2f(0, 0));

    // Crossing x 9571 wakes it, with its bar full.
    ASSERT_TRUE(test::walk_right_into_fight());
    EXPECT_GT(player_position(*player).x, TANK_FIGHT_LINE);
    EXPECT_LT(player_position(*player).x, TANK_FIGHT_LINE + 6) << "one running step past it";
    EXPECT_EQ(boss_state->boss_health, TANK_HEALTH);
    FightLog log;
    log.step();
    EXPECT_EQ(hud->boss_bar->getScale(), sf::Vector2f(5, 5));
    EXPECT_EQ(hud->boss_bar_fill->getTextureRect().width, 113);

    // Far off to its left, the player is chased at 120 px/s.
    const float chase_from = track().x;
    log.run(1);
    EXPECT_EQ(boss_state->tank_mode, TANK_MODE_CHASE_LEFT);
    EXPECT_NEAR(chase_from - track().x, 120, 3);
    EXPECT_EQ(tracks_status(), sf::Sound::Stopped) << "no rumble at cruising speed";

    // 100 px to its right: it stands and fires the right cannon once a
    // second, and a missile leaves once a second.
    const sf::Vector2f spot{track().x + 100, LEVEL1_FLOOR};
    ASSERT_TRUE(test::put_player(spot));
    FightLog fire;
    const float stand_x = track().x;
    fire.run(3.5f, [&] { place_player(*player, spot); });
    EXPECT_EQ(boss_state->tank_mode, TANK_MODE_FIRE_RIGHT);
    EXPECT_EQ(boss_state->boss_state, TANK_STANDING);
    EXPECT_EQ(track().x, stand_x);
    EXPECT_EQ(fire.shells.size(), 3u);
    EXPECT_TRUE(fire.left_shells.empty());
    expect_every(fire.shells, 1, "cannon");
    // Four missiles at most are in the air: the one launched while chasing
    // and three more.
    EXPECT_EQ(fire.missiles.size(), 3u);
    expect_every(fire.missiles, 1, "missiles");
    int aiming = 0;
    for (int i = 0; i < MISSILE_COUNT; ++i) {
        if (effects->missiles[i].state != MISSILE_AIM) continue;
        ++aiming;
        EXPECT_EQ(effects->danger_markers[i]->getPosition().y, LEVEL1_FLOOR);
    }
    EXPECT_GT(aiming, 0);

    // On top of the boiler, right of centre, for 4 s: it flees to the far
    // (left) end at 300 px/s, rumbling only while it flees.
    const sf::FloatRect boiler = boss_hit_boxes()[0];
    ASSERT_TRUE(test::put_player({track().x + 5, boiler.top}));
    EXPECT_EQ(tracks_status(), sf::Sound::Stopped);
    FightLog on_top;
    const float waited = seconds_until(
        on_top, [] { return boss_state->tank.retreating; }, 6);
    EXPECT_NEAR(waited, 4, 2 * FRAME);
    EXPECT_EQ(boss_state->boss_state, TANK_DRIVING_LEFT);
    const float flee_from = track().x;
    on_top.run(0.5f);
    EXPECT_NEAR(flee_from - track().x, 150, 5);
    EXPECT_EQ(tracks_status(), sf::Sound::Playing);
    const float arrived = seconds_until(
        on_top, [] { return !boss_state->tank.retreating; }, 5);
    EXPECT_GT(arrived, 0);
    EXPECT_LE(track().x, TANK_RUN_LEFT);
    EXPECT_GT(track().x, TANK_RUN_LEFT - 6);
    EXPECT_EQ(tracks_status(), sf::Sound::Stopped);
}

// The hover fight from the deck: the deck is at y 416, so the whole arena
// stretch is above the start height.
class HoverFight : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::start_boss_level(1));
        ASSERT_EQ(boss_state->boss_kind, BOSS_HOVER);
        ASSERT_TRUE(test::put_player({4790, LEVEL2_DECK}));
        player->health = DEEP_HEALTH;
        ASSERT_FALSE(boss_fight_running());
        ASSERT_TRUE(test::walk_right_into_fight());
    }
    void stand(float x) {
        place_player(*player, {x, LEVEL2_DECK});
        player->velocity_x = 0;
    }
    void unfold() {
        const float took = seconds_until(
            log, [] { return boss_state->boss_state == HOVER_LOW; }, 3, [&] { stand(middle); });
        ASSERT_GT(took, 0);
    }
    FightLog log;
    const float middle = 5189;  // under the boss's start
    const float beyond_right = 5540;
};

TEST_F(HoverFight, UnfoldsThenAlternatesHeightsAndBombsAPlayerBelow) {
    EXPECT_GT(player_position(*player).x, HOVER_FIGHT_X);
    EXPECT_LT(player_position(*player).x, HOVER_FIGHT_X + 6) << "one running step past it";
    EXPECT_EQ(boss_state->boss_health, HOVER_HEALTH);
    SpriteHandle stack = boss_state->hover.parts[3];
    const float took = seconds_until(
        log, [] { return boss_state->boss_state == HOVER_LOW; }, 3, [&] { stand(middle); });
    EXPECT_NEAR(took, 16.0f / 14, 2 * FRAME) << "16 px at 14 px/s";
    EXPECT_LE(body().y - stack->getPosition().y, 16);
    EXPECT_GT(body().y - stack->getPosition().y, 16 - 14 * FRAME);

    // Five seconds low (y 180), five high (y 100), and low again.
    const auto keep = [&] { stand(middle); };
    const float low_for = seconds_until(
        log, [] { return boss_state->boss_state == HOVER_HIGH; }, 7, keep);
    EXPECT_NEAR(low_for, 5, 2 * FRAME);
    const float climb_step = 140 * FRAME;
    FightLog high;
    const float high_for = seconds_until(
        high, [] { return boss_state->boss_state == HOVER_LOW; }, 7, keep);
    EXPECT_NEAR(high_for, 5, 2 * FRAME);
    // (In the frame it turns low again it has already sunk one step.)
    EXPECT_NEAR(body().y, 100, 2 * climb_step);
    log.run(1, keep);
    EXPECT_NEAR(body().y, 180, climb_step);

    // Right below it in the high phase: a grenade as the timer runs out
    // (0.5 s in), then one every 2 s.
    ASSERT_EQ(high.grenades.size(), 3u);
    EXPECT_NEAR(high.grenades[0], 0.5f, 2 * FRAME);
    expect_every(high.grenades, 2, "grenades");
    EXPECT_TRUE(log.grenades.empty()) << "none in the low phases";
}

TEST_F(HoverFight, ItsEngineFallsSilentWhenItDies) {
    unfold();
    const auto keep = [&] { stand(middle); };
    log.run(1, keep);
    ASSERT_EQ(tracks_status(), sf::Sound::Playing) << "the engine runs all fight";
    damage_boss(boss_state->boss_health);
    ASSERT_FALSE(boss_fight_running());
    log.run(1, keep);
    EXPECT_EQ(tracks_status(), sf::Sound::Stopped);
}

TEST_F(HoverFight, BombRunOverTheEdgeAndOneBombAtATime) {
    unfold();
    const auto keep = [&] { stand(beyond_right); };
    const float to_run = seconds_until(
        log, [] { return boss_state->boss_state == HOVER_BOMB_RUN; }, 4, keep);
    EXPECT_NEAR(to_run, 2.5f, 2 * FRAME);
    FightLog run;
    const float to_bomb = seconds_until(
        run, [&] { return !run.bombs.empty(); }, 4, keep);
    EXPECT_NEAR(to_bomb, 2.5f, 2 * FRAME);
    EXPECT_NEAR(body().x, 5339, 110 * FRAME) << "at its station";
    EXPECT_LE(body().y, 285);
    EXPECT_GT(body().y, 285 - 100 * FRAME) << "sunk to its bombing depth";
    EXPECT_TRUE(boss_state->hover.bomb_out);
    // The next bomb waits for this one's burst, then 2.5 s more.
    const float burst = seconds_until(
        run, [] { return bomb_parked(); }, 4, keep);
    ASSERT_GT(burst, 0);
    EXPECT_EQ(run.bombs.size(), 1u);
    FightLog after;
    const float next = seconds_until(
        after, [&] { return !after.bombs.empty(); }, 4, keep);
    EXPECT_NEAR(next, 2.5f, 3 * FRAME);

    // Back in the middle: the run is called off.
    log.run(FRAME, [&] { stand(middle); });
    EXPECT_EQ(boss_state->boss_state, HOVER_LOW);
}

TEST_F(HoverFight, BrokenPlatesStretchEveryShotToAFifthOfTheRate) {
    unfold();
    const auto keep = [&] { stand(middle); };
    FightLog full;
    full.run(3, keep);
    expect_every(full.gun_shots, 1, "full speed, low");
    // Two blows on each plate.
    for (int plate = 0; plate < HOVER_PLATE_COUNT; ++plate) {
        const sf::FloatRect box = boss_hit_boxes()[HOVER_FIRST_PLATE_BOX + plate];
        const sf::FloatRect probe{box.left + box.width / 2 - 1, box.top + box.height / 2 - 1, 2, 2};
        for (int hit = 0; hit < 2; ++hit) ASSERT_EQ(hit_boss(1, probe, HIT_BULLET), 1);
    }
    ASSERT_NEAR(boss_state->hover.speed_factor, 0.2f, 1e-6f);
    FightLog slow;
    slow.run(30, keep);
    ASSERT_GE(slow.gun_shots.size(), 4u);
    for (std::size_t i = 1; i < slow.gun_shots.size(); ++i) {
        const int state = slow.gun_shot_states[i - 1];
        const float period = state == HOVER_HIGH ? 7.5f : 5;
        EXPECT_NEAR(slow.gun_shots[i] - slow.gun_shots[i - 1], period, 2 * FRAME)
            << "shot " << i << " after a shot in state " << state;
    }
}

TEST_F(HoverFight, DeveloperKeysActOncePerPress) {
    unfold();
    auto& keys = test::scripted_input().keys;
    const auto at_edge = [&] { stand(beyond_right); };
    // M starts the bomb run at once, not after 2.5 s at the edge.
    keys[BOMB_RUN_KEY] = true;
    log.run(FRAME, at_edge);
    EXPECT_EQ(boss_state->boss_state, HOVER_BOMB_RUN);
    // Called off from the middle; still held, M does nothing more.
    log.run(FRAME, [&] { stand(middle); });
    ASSERT_EQ(boss_state->boss_state, HOVER_LOW);
    const float again = seconds_until(
        log, [] { return boss_state->boss_state == HOVER_BOMB_RUN; }, 1, at_edge);
    EXPECT_EQ(again, -1) << "a held key acts once";
    keys[BOMB_RUN_KEY] = false;
    log.run(FRAME, at_edge);
    keys[BOMB_RUN_KEY] = true;
    log.run(FRAME, at_edge);
    EXPECT_EQ(boss_state->boss_state, HOVER_BOMB_RUN);
    keys[BOMB_RUN_KEY] = false;

    // L drops the bomb from under the hull once per press, and the bomb
    // run's own count knows nothing of it.
    log.run(2 * FRAME, [&] { stand(middle); });
    const int bomb_out = boss_state->hover.bomb_out;
    FightLog drops;
    keys[DROP_BOMB_KEY] = true;
    drops.run(0.5f, [&] { stand(middle); });
    EXPECT_EQ(drops.bombs.size(), 1u);
    EXPECT_EQ(boss_state->hover.bomb_out, bomb_out);
    keys[DROP_BOMB_KEY] = false;
    drops.run(FRAME, [&] { stand(middle); });
    keys[DROP_BOMB_KEY] = true;
    drops.run(FRAME, [&] { stand(middle); });
    EXPECT_EQ(drops.bombs.size(), 2u) << "a second press drops it again at once";
    keys[DROP_BOMB_KEY] = false;
}

}  // namespace
}  // namespace fw
