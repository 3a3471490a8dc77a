// The effects against the two bosses, driven directly: the cold breath's
// freeze, a drone's strike, and the tank's own missiles falling on it.
#include <gtest/gtest.h>

#include "bosses/boss.hpp"
#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "combat/weapon_state.hpp"
#include "fixture.hpp"

namespace fw {
namespace {

const sf::Vector2f TANK_AT{10272, 1104};
const sf::Vector2f HOVER_AT{5189, 180};
const sf::Vector2f FAR_AWAY{100, 300};  // the player, out of every blast

sf::Vector2f centre(const sf::FloatRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// The first hit box whose centre finds that very box first and that takes
// hit_kind (or, with -1, any box found first at its centre).
int box_to_aim_at(int hit_kind) {
    const auto boxes = boss_hit_boxes();
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        const sf::Vector2f c = centre(boxes[i]);
        int first = -1;
        for (int j = 0; j < static_cast<int>(boxes.size()) && first < 0; ++j) {
            if (boxes[j].contains(c)) first = j;
        }
        if (first == i && (hit_kind < 0 || boss_box_takes(i, static_cast<HitKind>(hit_kind))))
            return i;
    }
    return -1;
}

void start_boss(int level, sf::Vector2f at, float health) {
    setup_boss(level, at);
    boss_state->boss_health = health;
}

void breathe_on(sf::Vector2f at) {
    ColdBreath& b = effects->cold_breath;
    b.active = true;
    b.age = 0;
    b.velocity = {100, 0};
    b.sprite->setScale(1, 1);
    b.sprite->setPosition(at);
    update_cold_breath(0.01f);
}

// The hover boss shrugs off its first freeze with a shudder; the tank has
// none to shrug off, and its boiler takes the breath's damage every time.
TEST(EffectsOnBosses, TheColdBreathStopsAtEitherBossWhichTakesItsFreezeInItsOwnWay) {
    struct Case {
        const char* what;
        int level;
        sf::Vector2f at;
        int hit_kind;  // the box aimed at takes this
        float health;
        float after_first;
        float after_second;
    };
    const Case cases[] = {
        {"hover boss", 1, HOVER_AT, -1, 150, 150, 150},
        {"steam tank's boiler", 0, TANK_AT, HIT_FREEZE, 250, 249, 248},
    };
    for (const Case& c : cases) {
        test::start_arena(FAR_AWAY, MAIN_RAILGUN, SECONDARY_COLD_BREATH);
        start_boss(c.level, c.at, c.health);
        const float flash_before = boss_state->boss_flash_time;
        const int box = box_to_aim_at(c.hit_kind);
        ASSERT_GE(box, 0) << c.what;
        const sf::Vector2f at = centre(boss_hit_boxes()[box]);
        breathe_on(at);
        EXPECT_FALSE(effects->cold_breath.active) << c.what << ": the boss stops the breath";
        EXPECT_FLOAT_EQ(boss_state->boss_health, c.after_first) << c.what;
        EXPECT_EQ(boss_state->boss_flash_time, 0) << c.what;
        if (flash_before == NO_FLASH) {
            EXPECT_EQ(boss_parts()[REFERENCE_PART]->getColor(),
                      sf::Color(FREEZE_TINT[0], FREEZE_TINT[1], FREEZE_TINT[2], FREEZE_TINT[3]))
                << c.what << ": it shudders";
        }
        breathe_on(at);
        EXPECT_FALSE(effects->cold_breath.active) << c.what;
        EXPECT_FLOAT_EQ(boss_state->boss_health, c.after_second) << c.what;
    }
}

TEST(EffectsOnBosses, ADroneStrikesTheTankAndItsBlastHitsItToo) {
    test::start_arena(FAR_AWAY, MAIN_RAILGUN, SECONDARY_DRONE);
    start_boss(0, TANK_AT, 250);
    const int box = box_to_aim_at(HIT_HEAVY);
    ASSERT_GE(box, 0);
    const sf::Vector2f target = centre(boss_hit_boxes()[box]);
    KamikazeDrone& d = effects->drones[0];
    launch_kamikaze_drone(target + sf::Vector2f(0, 23.5f), 1);
    d.sprite->setPosition(target);
    update_drones(target + sf::Vector2f(100, 0), 0.01f);
    EXPECT_FALSE(d.active);
    EXPECT_FLOAT_EQ(boss_state->boss_health, 250 - 10 - 50) << "the drone's 10, its blast's 50";
    ASSERT_EQ(projectiles->explosions.count, 1);
    EXPECT_TRUE(projectiles->explosions[0].friendly);
}

// The missile falls on the middle of a box that a blast hurts.
TEST(EffectsOnBosses, AMissileDivingOntoTheTankExplodesOnItAndOnlyItsBlastHurts) {
    test::start_arena(FAR_AWAY);
    start_boss(0, TANK_AT, 250);
    const int box = box_to_aim_at(HIT_HEAVY);
    ASSERT_GE(box, 0);
    const sf::FloatRect r = boss_hit_boxes()[box];
    launch_missile({r.left + r.width / 2, r.top - 40}, r.left + r.width / 2,
                   boss_state->reference_height);
    BallisticMissile& m = effects->missiles[0];
    m.state = MISSILE_DIVE;
    m.vertical_speed = 400;
    int steps = 0;
    while (m.state != MISSILE_IDLE && steps < 100) {
        update_missiles(0.01f);
        ++steps;
    }
    EXPECT_EQ(m.state, MISSILE_IDLE);
    EXPECT_LT(steps, 12) << "it stops at the boss, not at the floor beyond";
    EXPECT_FLOAT_EQ(boss_state->boss_health, 200);
    ASSERT_EQ(projectiles->explosions.count, 1);
    EXPECT_FALSE(projectiles->explosions[0].friendly);
}

// Just launched, the missile rises out of the launcher, through the tank.
TEST(EffectsOnBosses, AMissileLeavingTheLauncherPassesThroughTheTank) {
    test::start_arena(FAR_AWAY);
    start_boss(0, TANK_AT, 250);
    launch_missile(boss_parts()[TANK_LAUNCHER]->getPosition(), TANK_AT.x - 200,
                   boss_state->reference_height);
    const BallisticMissile& m = effects->missiles[0];
    for (int i = 0; i < 20; ++i) update_missiles(0.01f);
    EXPECT_EQ(m.state, MISSILE_LAUNCH);
    EXPECT_FLOAT_EQ(boss_state->boss_health, 250);
    EXPECT_EQ(projectiles->explosions.count, 0);
}

}  // namespace
}  // namespace fw
