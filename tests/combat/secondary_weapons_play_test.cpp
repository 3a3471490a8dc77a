// The secondary weapons on the test level through the real game frame: the
// binding launches them, the steam pays for them, and they fly, hit and
// explode as the player aims.
#include <gtest/gtest.h>

#include "combat/effects.hpp"
#include "combat/projectiles.hpp"
#include "core/engine.hpp"
#include "core/settings.hpp"
#include "fixture.hpp"
#include "game/player.hpp"
#include "level_play.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// The test level with the railgun and this secondary weapon, the player on
// the floor left of the first box with full steam, the camera settled.
void stand_before_the_first_box(int secondary_weapon, float x) {
    ASSERT_TRUE(start_level_playing(TEST_LEVEL, MAIN_RAILGUN, secondary_weapon));
    place_player(*player, {x, FLOOR_Y});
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
    stand_before_the_first_box(SECONDARY_DRONE, 860);
    const int score = settings.score;
    launch_at({FIRST_BOX.left + 8, FIRST_BOX.top + 4});
    ASSERT_EQ(flying_drones(), 1);
    EXPECT_LT(player->steam, 51) << "a drone costs 50 steam";
    const int frame = frames_until_the_box_breaks(90);
    EXPECT_GE(frame, 10) << "it has to fly there first";
    EXPECT_EQ(flying_drones(), 0) << "it exploded on the box";
    EXPECT_EQ(settings.score, score + 10);
}

// The game steps a flying drone twice a frame, so its 3 s of age pass in
// about 1.5 s of play: 90 frames at 60 frames a second.
TEST(SecondaryWeaponPlay, ADroneCirclingInTheOpenIsParkedAfterAboutOneAndAHalfSeconds) {
    stand_before_the_first_box(SECONDARY_DRONE, 700);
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
    stand_before_the_first_box(SECONDARY_COLD_BREATH, 880);
    launch_at({FIRST_BOX.left + 8, FIRST_BOX.top + 6});
    const ColdBreath& b = effects->cold_breath;
    ASSERT_EQ(b.active, 1);
    EXPECT_LT(player->steam, 61) << "the breath costs 40 steam";
    int frames = 0;
    while (b.active == 1 && frames < 200) {
        update_scene(PLAY_FRAME);
        ++frames;
    }
    EXPECT_EQ(b.active, 0);
    EXPECT_LT(frames, 30) << "it flies 200 px a second in play";
    EXPECT_TRUE(first_box_standing());
}

}  // namespace
}  // namespace fw
