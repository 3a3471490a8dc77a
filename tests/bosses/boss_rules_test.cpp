// The bosses' rules one at a time in a bare arena, the boss update called
// with the player's position: the whole box x hit-kind table, how long
// parts whiten after a freeze, the tank's near count in each close mode,
// when the hover boss wakes, and what broken plates slow down.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "bosses/boss.hpp"
#include "bosses/boss_behaviour.hpp"
#include "combat/effects.hpp"
#include "combat/hit_kinds.hpp"
#include "combat/projectiles.hpp"
#include "support/arena.hpp"

namespace fw {
namespace {

const sf::Vector2f TANK_AT{10000, 1104};
const sf::Vector2f HOVER_AT{5189, 180};
constexpr float FRAME = 1.0f / 60;

sf::Vector2f body() {
    return boss_state->hover.parts[HOVER_BODY]->getPosition();
}

sf::Vector2f track() {
    return boss_state->tank.parts[TANK_TRACK]->getPosition();
}

// A 2 x 2 probe at a point of box i that no earlier box covers (hit_boss
// takes the first box touched); none when the earlier boxes hide it all.
std::optional<sf::FloatRect> probe_only_on(int i) {
    const auto boxes = boss_hit_boxes();
    const sf::FloatRect b = boxes[i];
    for (float y = b.top + 1; y + 1 < b.top + b.height; y += 1) {
        for (float x = b.left + 1; x + 1 < b.left + b.width; x += 1) {
            const sf::FloatRect probe{x - 1, y - 1, 2, 2};
            bool earlier = false;
            for (int j = 0; j < i; ++j) earlier |= boxes[j].intersects(probe);
            if (!earlier) return probe;
        }
    }
    return std::nullopt;
}

std::span<sf::FloatRect> live_boxes() {
    if (boss_state->boss_kind == BOSS_STEAM_TANK) return boss_state->tank.hit_boxes;
    return boss_state->hover.hit_boxes;
}

class BossRules : public ::testing::Test {
  protected:
    void SetUp() override {
        test::start_arena({9000, 1104});
        create_boss_attack_effects();
    }
    static void start_hover() {
        setup_boss(1, HOVER_AT);
        boss_state->boss_health = HOVER_HEALTH;
    }
    static void break_plates(int n) {
        for (int plate = 0; plate < n; ++plate) {
            const auto probe = probe_only_on(HOVER_FIRST_PLATE_BOX + plate);
            ASSERT_TRUE(probe) << "plate " << plate;
            for (int hit = 0; hit < PLATE_HITS; ++hit) hit_boss(0, *probe, HIT_BULLET);
        }
    }
    // Seconds of frames until done() holds, or -1 after limit.
    static float seconds_until(const std::function<bool()>& done, float limit,
                               const std::function<void()>& frame) {
        for (float t = FRAME; t <= limit; t += FRAME) {
            frame();
            if (done()) return t;
        }
        return -1;
    }
};

// Kinds 0 missile, 1 freeze, 2 bullet, 3 melee, 4 heavy; 'x' hurts, '.' does not.
TEST_F(BossRules, EveryBoxTakesDamageFromItsHitKindsOnly) {
    struct Boss {
        const char* name;
        int level;
        sf::Vector2f at;
        std::vector<const char*> boxes;  // by box, by hit kind 0..4
    };
    const Boss bosses[] = {
        {"steam tank", 0, TANK_AT, {"xxxxx", "...xx", "...xx", "...xx"}},
        {"hover boss",
         1,
         HOVER_AT,
         {"...xx", "....x", "..xxx", "...xx", "....x", "....x", "...xx", "...xx", "..xxx", "..xxx",
          "..xxx", "..xxx", "..xxx"}},
    };
    for (const Boss& b : bosses) {
        for (int box = 0; box < static_cast<int>(b.boxes.size()); ++box) {
            for (int kind = HIT_MISSILE; kind <= HIT_HEAVY; ++kind) {
                setup_boss(b.level, b.at);
                boss_state->boss_health = 100;
                boss_state->boss_flash_time = 0;  // a freeze is not absorbed as a first one
                // Only this box left to touch: some lie wholly under earlier ones.
                const sf::FloatRect target = boss_hit_boxes()[box];
                for (sf::FloatRect& other : live_boxes()) other = {};
                live_boxes()[box] = target;
                const sf::FloatRect probe{target.left + target.width / 2 - 1,
                                          target.top + target.height / 2 - 1, 2, 2};
                EXPECT_EQ(hit_boss(7, probe, static_cast<HitKind>(kind)), 1)
                    << b.name << " box " << box;
                const bool hurts = b.boxes[box][kind] == 'x';
                EXPECT_EQ(boss_state->boss_health, hurts ? 93 : 100)
                    << b.name << " box " << box << ", hit kind " << kind << ": "
                    << (hurts ? "should hurt" : "should not hurt");
            }
        }
    }
}

// The boss update sets every part white while less than 4 s have passed
// since a freeze: a plate broken then loses its dark tint, one broken later
// keeps it.
TEST_F(BossRules, APlateBrokenInTheFourSecondsAfterAFreezeTurnsWhite) {
    struct Case {
        float broken_after;
        bool white;
    };
    for (const Case c : {Case{0.5f, true}, Case{3.5f, true}, Case{4.5f, false}}) {
        start_hover();
        const sf::Vector2f p{HOVER_AT.x, 400};
        const auto box = probe_only_on(HOVER_FIRST_PLATE_BOX + 1);
        ASSERT_TRUE(box);
        hit_boss(0, *box, HIT_FREEZE);  // the first freeze: a flash, the count starts
        ASSERT_EQ(boss_state->boss_flash_time, 0);
        for (float t = 0; t + FRAME / 2 < c.broken_after; t += FRAME) update_boss(p, FRAME);
        break_plates(2);
        update_boss(p, FRAME);
        update_boss(p, FRAME);
        const sf::Color plate = boss_state->hover.parts[9]->getColor();
        EXPECT_EQ(plate, c.white ? sf::Color::White : sf::Color(44, 42, 41))
            << "a plate broken " << c.broken_after << " s after a freeze";
    }
}

// Where the player stands relative to the track (x right, y up) sets the
// mode; the close modes count toward a retreat, mode 8 twice as fast, and
// all but mode 6 start the count again after a retreat.
TEST_F(BossRules, TheCloseModesCountTowardARetreatAtTheirRates) {
    struct Case {
        const char* what;
        sf::Vector2f offset;
        int mode;
        float first_retreat;  // seconds
        bool count_kept;      // a second retreat follows at once
    };
    const Case cases[] = {
        {"at the tracks", {20, 0}, TANK_MODE_UNDER, 4, false},
        {"high above", {150, -100}, TANK_MODE_ABOVE, 4, true},
        {"on top, right", {20, -50}, TANK_MODE_ON_TOP_RIGHT, 4, false},
        {"on top, left", {-20, -50}, TANK_MODE_ON_TOP_LEFT, 2, false},
    };
    for (const Case& c : cases) {
        setup_boss(0, TANK_AT);
        const sf::Vector2f p{track().x + c.offset.x, track().y + c.offset.y};
        think_tank({TANK_FIGHT_LINE + 1, track().y}, FRAME);  // the fight area entered
        const auto think = [&] { think_tank(p, FRAME); };
        const auto retreating = [] { return boss_state->tank.retreating; };
        const float first = seconds_until(retreating, 10, think);
        EXPECT_EQ(boss_state->tank_mode, c.mode) << c.what;
        EXPECT_NEAR(first, c.first_retreat, 1.5f * FRAME) << c.what << ": first retreat";
        EXPECT_EQ(boss_state->boss_state, TANK_DRIVING_LEFT)
            << c.what << ": from x 10000 the far end is the left one";
        // The tank reaches the end of its run and stands again.
        boss_state->tank.retreating = false;
        boss_state->boss_state = TANK_STANDING;
        const float second = seconds_until(retreating, 10, think);
        if (c.count_kept) {
            EXPECT_NEAR(second, FRAME, FRAME / 2) << c.what << ": the count is kept";
        } else {
            EXPECT_NEAR(second, c.first_retreat, 1.5f * FRAME) << c.what << ": counted anew";
        }
    }
}

TEST_F(BossRules, TheHoverBossWakesOnlyForAPlayerPastItsLineAndAboveItsHeight) {
    struct Case {
        sf::Vector2f p;
        bool wakes;
    };
    const Case cases[] = {
        {{4900, 429}, true}, {{4900, 430}, false}, {{4900, 600}, false},
        {{4809, 300}, true}, {{4808, 300}, false}, {{4000, 300}, false},
    };
    for (const Case& c : cases) {
        setup_boss(1, HOVER_AT);
        for (int i = 0; i < 30; ++i) update_boss(c.p, FRAME);
        EXPECT_EQ(boss_state->boss_health, c.wakes ? HOVER_HEALTH : NO_FIGHT)
            << "player at " << c.p.x << ", " << c.p.y;
        EXPECT_EQ(body(), HOVER_AT) << "an inert boss does not move";
    }
}

// Broken plates slow every move of the hover boss in proportion: climbing,
// following the player, the flight to the bomb station and the sink there.
TEST_F(BossRules, BrokenPlatesSlowEveryMoveOfTheHoverBoss) {
    struct Case {
        const char* what;
        int state;
        float start_y;  // of the body
        float player_x;
        sf::Vector2f speed;  // px/s at full speed
    };
    const Case cases[] = {
        {"climbing to the high phase", HOVER_HIGH, 180, HOVER_AT.x, {0, -140}},
        {"sinking to the low phase", HOVER_LOW, 100, HOVER_AT.x, {0, 140}},
        {"following the player", HOVER_LOW, 179.99f, HOVER_AT.x + 100, {110, 0}},
        {"flying to the bomb station and sinking", HOVER_BOMB_RUN, 180, 5540, {110, 100}},
    };
    struct Plates {
        int broken;
        float factor;
    };
    for (const Case& c : cases) {
        for (const Plates plates : {Plates{0, 1}, Plates{2, 0.6f}, Plates{4, 0.2f}}) {
            start_hover();
            break_plates(plates.broken);
            ASSERT_NEAR(boss_state->hover.speed_factor, plates.factor, 1e-5f);
            move_boss({0, c.start_y - body().y});
            boss_state->boss_state = c.state;
            boss_state->hover.phase_timer = 100;
            const sf::Vector2f before = body();
            update_boss({c.player_x, 400}, FRAME);
            const sf::Vector2f moved = body() - before;
            const sf::Vector2f expected = c.speed * FRAME * plates.factor;
            EXPECT_NEAR(moved.x, expected.x, 1e-3f) << c.what << ", " << plates.broken << " plates";
            EXPECT_NEAR(moved.y, expected.y, 1e-3f) << c.what << ", " << plates.broken << " plates";
        }
    }
}

// Right under the boss in its high phase the player gets a grenade every
// 2 / speed factor seconds.
TEST_F(BossRules, BrokenPlatesStretchTheGrenadePeriod) {
    struct Plates {
        int broken;
        float period;
    };
    for (const Plates plates : {Plates{0, 2}, Plates{3, 5}}) {
        start_hover();
        break_plates(plates.broken);
        move_boss({0, 100 - body().y});
        boss_state->boss_state = HOVER_HIGH;
        boss_state->hover.phase_timer = 100;
        std::vector<float> drops;
        int grenades = projectiles->grenades.count;
        // The first drop as the starting timer runs out (0.5 s), two more, not a fourth.
        for (float t = 0; t < 0.8f + 2 * plates.period; t += FRAME) {
            update_boss({body().x, 400}, FRAME);
            update_grenades(FRAME);
            if (projectiles->grenades.count > grenades) drops.push_back(t);
            grenades = projectiles->grenades.count;
        }
        ASSERT_EQ(drops.size(), 3u) << plates.broken << " plates broken";
        for (std::size_t i = 1; i < drops.size(); ++i) {
            EXPECT_NEAR(drops[i] - drops[i - 1], plates.period, 1.5f * FRAME)
                << plates.broken << " plates broken";
        }
    }
}

// Right below means within 15 px of the body's x either side, strictly.
TEST_F(BossRules, AGrenadeFallsOnlyOnAPlayerRightBelowTheBody) {
    struct Case {
        float offset;  // of the player from the body's x
        bool grenade;
    };
    for (const Case c : {Case{0, true}, Case{14, true}, Case{-14, true}, Case{16, false},
                         Case{-16, false}, Case{40, false}}) {
        start_hover();
        move_boss({0, 100 - body().y});
        boss_state->boss_state = HOVER_HIGH;
        boss_state->hover.phase_timer = 100;
        boss_state->hover.bomb_timer = 0;
        const int before = projectiles->grenades.count;
        update_boss({body().x + c.offset, 400}, FRAME);
        EXPECT_EQ(projectiles->grenades.count - before, c.grenade ? 1 : 0)
            << "player " << c.offset << " px from the body";
    }
}

// The time beyond an arena edge must be spent there in one go: a step back
// into the arena starts it again.
TEST_F(BossRules, ABombRunNeedsTwoAndAHalfSecondsBeyondAnEdgeInOneGo) {
    start_hover();
    move_boss({0, 180 - body().y});
    boss_state->boss_state = HOVER_LOW;
    boss_state->hover.phase_timer = 100;
    const sf::Vector2f beyond{HOVER_ARENA_RIGHT + 50, 400}, inside{HOVER_AT.x, 400};
    const auto stand = [&](sf::Vector2f p, float seconds) {
        for (float t = 0; t + FRAME / 2 < seconds; t += FRAME) update_boss(p, FRAME);
    };
    stand(beyond, 2);
    stand(inside, FRAME);
    stand(beyond, 2);
    EXPECT_NE(boss_state->boss_state, HOVER_BOMB_RUN) << "2 s, back in, 2 s: no bomb run";
    stand(beyond, 0.6f);
    EXPECT_EQ(boss_state->boss_state, HOVER_BOMB_RUN) << "2.6 s in one go";
}

// The cannon on the player's side fires at his middle, 16 px above his feet.
TEST_F(BossRules, TheTankCannonAimsSixteenPixelsAboveTheFeet) {
    for (const float feet_y : {1104.0f, 1060.0f}) {
        setup_boss(0, TANK_AT);
        boss_state->boss_health = TANK_HEALTH;
        boss_state->tank_mode = TANK_MODE_FIRE_RIGHT;
        boss_state->tank.cannon_timer = 0;
        const sf::Vector2f p{track().x + 150, feet_y};
        tank_attack(p, FRAME);
        ASSERT_EQ(projectiles->hostile_bullets.count, 1) << "feet at y " << feet_y;
        const sf::Vector2f c = boss_state->tank.parts[TANK_RIGHT_CANNON]->getPosition();
        const sf::Vector2f v = projectiles->hostile_bullets[0].velocity;
        EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(p.y - 16 - c.y, p.x - c.x), 0.005f)
            << "feet at y " << feet_y;
        reset_projectile_pools();
    }
}

// Missiles launch only while the tank chases or stands to fire; in the close
// modes a run-out timer waits.
TEST_F(BossRules, MissilesWaitWhileThePlayerIsCloseToTheTank) {
    struct Case {
        int mode;
        float timer_after;
    };
    const Case cases[] = {
        {TANK_MODE_CHASE_RIGHT, 0.9f}, {TANK_MODE_FIRE_LEFT, 0.9f},    {TANK_MODE_UNDER, -0.1f},
        {TANK_MODE_ABOVE, -0.1f},      {TANK_MODE_ON_TOP_LEFT, -0.1f},
    };
    for (const Case& c : cases) {
        setup_boss(0, TANK_AT);
        boss_state->tank_mode = c.mode;
        boss_state->tank.cannon_timer = 5;
        boss_state->tank.missile_timer = -0.1f;
        tank_attack({track().x + 150, 1104}, FRAME);
        EXPECT_NEAR(boss_state->tank.missile_timer, c.timer_after, 1e-5f)
            << "mode " << c.mode << (c.timer_after > 0 ? ": launches" : ": waits");
    }
}

}  // namespace
}  // namespace fw
