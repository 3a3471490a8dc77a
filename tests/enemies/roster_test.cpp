// Enemy spawning: zones, kinds, drone start frames and where an enemy stands.
#include "enemies/roster.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/random.hpp"
#include "core/resources.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// Each test starts from a reset program state and a freshly initialised roster. last() reads the
// newest spawn and needs at least one enemy, since back() on an empty container is undefined.
class Roster : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        init_enemies();
    }
    const Enemy& last() { return enemy_state->enemies.back(); }
};

TEST_F(Roster, ZoneIsTheTriggerGrownBySixteen) {
    // The zone gains 16 px on each side, so the left edge goes from 100 to 84 and the width from
    // 160 to 192.
    spawn_enemy({150, 220}, ENEMY_SPIDER_SMALL, {100, 200, 160, 128});
    EXPECT_EQ(last().zone, sf::FloatRect(84, 184, 192, 160));
    EXPECT_EQ(last().health, 2);
    EXPECT_EQ(last().kind, ENEMY_SPIDER_SMALL);
}

TEST_F(Roster, EnemyStandsOnItsPointWithItsBottomCentre) {
    spawn_enemy({300, 480}, ENEMY_SHOOTER_LARGE, {});
    const sf::Sprite& s = *last().sprite;
    const sf::FloatRect local = s.getLocalBounds();
    // Stops here on an empty texture, because with zero-size bounds the origin check below would
    // pass at (0, 0) and prove nothing.
    ASSERT_GT(local.width, 0) << "the shooter's texture should be loaded";
    EXPECT_EQ(s.getPosition(), sf::Vector2f(300, 480));
    EXPECT_EQ(s.getOrigin(), sf::Vector2f(local.width / 2, local.height));
    EXPECT_EQ(s.getGlobalBounds().top + s.getGlobalBounds().height, 480);
}

TEST_F(Roster, RandomKindIsDrawnFromTheNineKinds) {
    // A fixed seed makes the 60 draws the same on each run.
    seed_random(7);
    std::set<int> kinds;
    for (int i = 0; i < 60; ++i) spawn_enemy({0, 0}, ENEMY_RANDOM, {});
    for (const Enemy& e : enemy_state->enemies) kinds.insert(e.kind);
    // The set is sorted, so checking its first and last elements bounds every kind drawn.
    EXPECT_GE(*kinds.begin(), 0);
    EXPECT_LE(*kinds.rbegin(), 8);
    EXPECT_GT(kinds.size(), 3u);
}

TEST_F(Roster, AnimatedDronesStartOnARandomFrame) {
    struct Case {
        int kind;
        sf::IntRect frame;
    };
    for (const Case c :
         {Case{ENEMY_DRONE_MEDIUM, {0, 0, 22, 11}}, Case{ENEMY_DRONE_LARGE, {0, 0, 28, 18}}}) {
        seed_random(7);
        std::set<int> starts;
        for (int i = 0; i < 64; ++i) {
            spawn_enemy({0, 0}, c.kind, {});
            const Enemy& e = last();
            const Animation& a = e.animation;
            EXPECT_EQ(a.frame, c.frame);
            EXPECT_EQ(a.frame_count, 8);
            EXPECT_TRUE(a.loops);
            // The start frame is hidden in the elapsed time: whole frame times passed give the
            // index. Index 3 of the medium drone must show the strip from x 3 * 22 = 66.
            const int n = static_cast<int>(a.elapsed / a.frame_time);
            ASSERT_LT(n, 8);
            const sf::IntRect shown = e.sprite->getTextureRect();
            EXPECT_EQ(shown, sf::IntRect(n * c.frame.width, 0, c.frame.width, c.frame.height));
            EXPECT_EQ(e.sprite->getOrigin(),
                      sf::Vector2f(c.frame.width / 2.0f, static_cast<float>(c.frame.height)));
            starts.insert(n);
        }
        EXPECT_EQ(starts.size(), 8u) << "kind " << c.kind << ": any of the eight frames";
    }
}

TEST_F(Roster, SmallDroneShowsItsWholePicture) {
    spawn_enemy({0, 0}, ENEMY_DRONE_SMALL, {});
    const Enemy& e = last();
    // A frame time of 0 rules out the division used for the other drones, so the sprite is
    // compared with the full texture size instead.
    EXPECT_EQ(e.animation.frame_time, 0);
    const sf::Texture* t = enemy_state->enemy_stats[ENEMY_DRONE_SMALL].texture;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(e.sprite->getTextureRect(),
              sf::IntRect(0, 0, int(t->getSize().x), int(t->getSize().y)));
}

// What the other numbers of a kind do in play is pinned by the blows, scores
// and attack intervals of tests/enemies/enemy_rules_test.cpp.
TEST_F(Roster, EachKindShowsItsPicture) {
    // Indexed by kind, so the order matters; kinds 0, 3 and 6 share one picture.
    const char* pictures[ENEMY_KIND_COUNT] = {
        "Assets/Sprites/spider_small.png",  "Assets/Sprites/drone_medium.png",
        "Assets/Sprites/drone_large.png",   "Assets/Sprites/spider_small.png",
        "Assets/Sprites/spider_medium.png", "Assets/Sprites/spider_large.png",
        "Assets/Sprites/spider_small.png",  "Assets/Sprites/spider_medium.png",
        "Assets/Sprites/spider_large.png",
    };
    for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
        spawn_enemy({0, 0}, kind, {});
        const sf::Texture* shown = last().sprite->getTexture();
        // Checked apart from the comparison below, which would also pass if both pointers were
        // null.
        EXPECT_NE(shown, nullptr) << "kind " << kind;
        // Compares addresses, not pixels, so it relies on load_texture returning the same texture
        // for a path already loaded.
        EXPECT_EQ(shown, load_texture(pictures[kind])) << "kind " << kind;
    }
}

TEST_F(Roster, KindsOutsideTheTableSpawnNothing) {
    for (int kind : {-1, 10, 48}) spawn_enemy({0, 0}, kind, {});
    EXPECT_TRUE(enemy_state->enemies.empty());
}

TEST_F(Roster, InitClearsThePreviousRoster) {
    spawn_enemy({0, 0}, ENEMY_SPIDER_LARGE, {});
    // Set by hand so that the zero expected below can only come from init_enemies.
    enemy_state->engaged_enemy_count = 3;
    init_enemies();
    EXPECT_TRUE(enemy_state->enemies.empty());
    EXPECT_EQ(enemy_state->engaged_enemy_count, 0);
    EXPECT_EQ(enemy_state->enemy_stats[ENEMY_SPIDER_LARGE].health, 4);
    EXPECT_EQ(enemy_state->enemy_stats[ENEMY_SPIDER_LARGE].score_value, 200);
}

}  // namespace
}  // namespace fw
