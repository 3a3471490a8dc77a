/*
 * Steps the splash scene with chosen frame times and checks its course: two split pictures close
 * up and snap together, hold for two seconds, then give way to the menu. The fixture resets the
 * program and opens the splash, so the shared splash and engine state begin alike in each test.
 * Tests of what follows the join first run frames_to_join, which calls update_scene until the
 * animation flag drops. Others send input through route_event, look at rendered pixels, or run
 * without the picture files.
 */
#include "screens/splash.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_SPLASH);
    }
    // Frames until the pieces snap together.
    int frames_to_join(float dt) {
        int frames = 0;
        // The cap ends the loop if the pieces never join; the returned 10000 then fails the frame
        // counts instead of hanging the run.
        while (splash->splash_animating && frames < 10000) {
            update_scene(dt);
            ++frames;
        }
        return frames;
    }
};

TEST_F(SplashTest, StartsSplitAndTilted) {
    const SplashState& s = *splash;
    EXPECT_FLOAT_EQ(s.logo_top->getRotation(), 350);
    EXPECT_FLOAT_EQ(s.logo_bottom->getPosition().x, 1160 + 100);
    EXPECT_FLOAT_EQ(s.studio_bottom->getPosition().x, 760 + 100);
    // The top half stops at row 500 and the bottom half starts there, so the joined logo has no
    // gap and no doubled row.
    EXPECT_EQ(s.logo_top->getTextureRect().height, 500);
    EXPECT_EQ(s.logo_bottom->getTextureRect().top, 500);
    EXPECT_EQ(s.studio_top->getTextureRect().height, 45);
}

TEST_F(SplashTest, JoinTakesTwentyThreeTurnsAtTheFrameClamp) {
    EXPECT_EQ(frames_to_join(0.05f), 24);  // the 24th frame snaps without turning
    const SplashState& s = *splash;
    EXPECT_EQ(s.logo_top->getRotation(), 0);
    EXPECT_EQ(s.logo_top->getPosition(), sf::Vector2f(1160, 540));
    EXPECT_EQ(s.logo_bottom->getPosition(), sf::Vector2f(1160, 540));
    EXPECT_EQ(s.studio_top->getPosition(), sf::Vector2f(760, 540));
    EXPECT_EQ(s.studio_bottom->getPosition(), sf::Vector2f(760, 540));
}

TEST_F(SplashTest, JoinAtSixtyFramesPerSecond) {
    // 68 frames of 1/60 s are about 1.13 s, close to the 24 x 0.05 = 1.2 s at the clamp: the join
    // follows time, not the frame count.
    EXPECT_NEAR(frames_to_join(1.0f / 60), 68, 1);
}

TEST_F(SplashTest, HoldsTwoSecondsThenOpensTheMenu) {
    frames_to_join(0.05f);
    int hold_frames = 0;
    float hold_seen = 0;
    while (engine().current_scene == SCENE_SPLASH && hold_frames < 100) {
        // Read before the update, because the value a frame starts with decides whether that frame
        // switches.
        hold_seen = splash->splash_hold;
        update_scene(0.05f);
        ++hold_frames;
        if (engine().current_scene == SCENE_SPLASH) {
            ASSERT_LT(hold_seen, 2.0f);
        }
    }
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
    EXPECT_GE(hold_seen, 2.0f);  // the switching frame found the hold complete
    EXPECT_GE(hold_frames, 41);  // 40 frames of 0.05 s, then the frame that switches
    EXPECT_LE(hold_frames, 42);
}

TEST_F(SplashTest, EscapeSkipsAndMouseDoesNothing) {
    route_event(test::click_event(sf::Mouse::Left, 960, 540));
    route_event(test::move_event(10, 10));
    route_event(test::key_event(sf::Keyboard::Space));
    EXPECT_EQ(engine().current_scene, SCENE_SPLASH);
    update_scene(0.05f);
    route_event(test::key_event(sf::Keyboard::Escape));
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
}

TEST_F(SplashTest, JoinedPicturesAreDrawn) {
    frames_to_join(0.05f);
    const sf::Image shot = test::render_frame();
    // The background is dark; the logo and studio pictures put light pixels
    // somewhere around their anchors.
    auto lit_near = [&](int cx, int cy, int r) {
        for (int y = cy - r; y < cy + r; y += 2)
            for (int x = cx - r; x < cx + r; x += 2) {
                // Every second pixel is sampled, so a radius of 100 makes 100 x 100 samples.
                const sf::Color c = shot.getPixel(x, y);
                if (c.r + c.g + c.b > 200) return true;
            }
        return false;
    };
    sf::Image background;
    ASSERT_TRUE(background.loadFromFile("Assets/Sprites/fondNoir.png"));
    EXPECT_EQ(shot.getPixel(5, 5), background.getPixel(0, 0));  // drawn at x8, unlit
    EXPECT_TRUE(lit_near(1160, 540, 100));
    EXPECT_TRUE(lit_near(760, 540, 100));
}

TEST_F(SplashTest, MissingPicturesStillTimeTheSplash) {
    std::filesystem::rename("Assets", "Assets.away");
    // SetUp opened the splash with its pictures in place, so it is opened again while the folder
    // is away.
    switch_scene(SCENE_SPLASH);
    const int frames = frames_to_join(0.05f);
    // Put back before the hold runs out, so the menu opens with its files present.
    std::filesystem::rename("Assets.away", "Assets");
    EXPECT_EQ(frames, 24);
    test::step_frames(42, 0.05f);
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
}

}  // namespace
}  // namespace fw
