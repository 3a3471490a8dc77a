// The secondary weapons on the test level through the real game frame: the
// binding launches them, the steam pays for them, and they fly, hit and
// explode as the player aims.
#include <gtest/gtest.h>

#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "core/engine.hpp"
#include "core/settings.hpp"
#include "enemies/behaviour.hpp"
#include "enemies/roster.hpp"
#include "fixture.hpp"
#include "game/player.hpp"
#include "level_play.hpp"
#include "pixels.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// The test level with the railgun and this secondary weapon, the player on
// the floor at x (left of the first box at 860) with full steam.
void stand_on_the_floor(SecondaryWeapon secondary_weapon, float x) {
    ASSERT_TRUE(start_level_playing(TEST_LEVEL, MAIN_RAILGUN, secondary_weapon));
    place_player(*player, {x, FLOOR_Y});
    engine().scene_view->setCenter(x, FLOOR_Y - 48);  // where the camera follows him to
    for (int i = 0; i < 10; ++i) update_scene(PLAY_FRAME);
    ASSERT_TRUE(playing());
    player->steam = 100;
}

// One frame with the secondary binding held, aiming at aim.
void launch_at(sf::Vector2f aim) {
    point_mouse_at(aim);
    test::hold(BIND_SECOND);
    update_scene(PLAY_FRAME);
    test::hold(BIND_SECOND, false);
}

int flying_drones() {
    int n = 0;
    for (const KamikazeDrone& d : effects->drones) n += d.active;
    return n;
}

TEST(SecondaryWeaponPlay, ADroneFliesToTheBoxItIsAimedAtAndBlowsItUp) {
    stand_on_the_floor(SECONDARY_DRONE, 860);
    const int score = settings.score;
    launch_at({FIRST_BOX.left + 8, FIRST_BOX.top + 4});
    ASSERT_EQ(flying_drones(), 1);
    EXPECT_LT(player->steam, 51) << "a drone costs 50 steam";
    for (int i = 0; i < 5; ++i) {
        point_mouse_at({FIRST_BOX.left + 8, FIRST_BOX.top + 4});
        update_scene(PLAY_FRAME);
    }
    SpriteHandle drone = effects->drones[0].sprite;
    EXPECT_GT(test::pixels_shown_by({drone}, test::window_rect(drone->getGlobalBounds(), 2)), 300)
        << "the drone shows on screen";
    const int frame = frames_until_the_box_breaks(90);
    EXPECT_GE(frame, 5) << "it has to fly there first";
    EXPECT_EQ(flying_drones(), 0) << "it exploded on the box";
    EXPECT_EQ(settings.score, score + 10);
    ASSERT_EQ(projectiles->explosions.count, 1);
    SpriteHandle blast = projectiles->explosions[0].sprite;
    EXPECT_GT(test::pixels_shown_by({blast}, test::window_rect(blast->getGlobalBounds())), 10000)
        << "its explosion shows on screen";
}

// The game steps a flying drone twice a frame, so its 3 s of age pass in
// about 1.5 s of play: 90 frames at 60 frames a second.
TEST(SecondaryWeaponPlay, ADroneCirclingInTheOpenIsParkedAfterAboutOneAndAHalfSeconds) {
    stand_on_the_floor(SECONDARY_DRONE, 700);
    const sf::Vector2f aim{700, 380};  // open air, 100 px over the player's head
    launch_at(aim);
    ASSERT_EQ(flying_drones(), 1);
    int frames = 1;
    while (flying_drones() > 0 && frames < 400) {
        point_mouse_at(aim);
        update_scene(PLAY_FRAME);
        ++frames;
    }
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_EQ(projectiles->explosions.count, 0) << "it ran out of time, it hit nothing";
    EXPECT_EQ(effects->drones[0].sound->getStatus(), sf::SoundSource::Stopped);
}

TEST(SecondaryWeaponPlay, TheColdBreathStopsAtTheBoxSideAndBreaksNothing) {
    stand_on_the_floor(SECONDARY_COLD_BREATH, 880);
    launch_at({FIRST_BOX.left + 8, FIRST_BOX.top + 6});
    const ColdBreath& b = effects->cold_breath;
    ASSERT_TRUE(b.active);
    EXPECT_LT(player->steam, 61) << "the breath costs 40 steam";
    EXPECT_GT(test::pixels_shown_by({b.sprite}, test::window_rect(b.sprite->getGlobalBounds(), 2)),
              300)
        << "the breath shows on screen";
    int frames = 0;
    while (b.active && frames < 200) {
        update_scene(PLAY_FRAME);
        ++frames;
    }
    EXPECT_FALSE(b.active);
    EXPECT_LT(frames, 30) << "it flies 200 px a second in play";
    EXPECT_TRUE(first_box_standing());
}

// The test level's small spider hunts in the zone around x 2544.
TEST(SecondaryWeaponPlay, TheColdBreathFreezesTheSpiderItIsAimedAt) {
    stand_on_the_floor(SECONDARY_COLD_BREATH, 2500);
    const Enemy* spider = nullptr;
    for (const Enemy& e : enemy_state->enemies) {
        if (e.kind == ENEMY_SPIDER_SMALL) spider = &e;
    }
    ASSERT_NE(spider, nullptr);
    const sf::FloatRect b = spider->sprite->getGlobalBounds();
    launch_at({b.left + b.width / 2, b.top + b.height / 2});
    int frames = 0;
    while (effects->cold_breath.active && frames < 60) {
        update_scene(PLAY_FRAME);
        ++frames;
    }
    ASSERT_FALSE(effects->cold_breath.active);
    int frozen = 0;
    for (const Enemy& e : enemy_state->enemies) frozen += e.slow_time > 0 ? 1 : 0;
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(test::one_shots_of(SOUND_FREEZE), 1);
}

}  // namespace
}  // namespace fw
