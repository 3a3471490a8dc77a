/*
 * Drives the engine through scene switches, single frames and input events, then checks the global
 * state they leave in the render list, the sound registry and the resource cache. The fixture
 * resets the program before each of its tests, because they all share that state. Input comes from
 * a scripted pointer and focus flag, and one test also replaces the frame clock, so results don't
 * depend on the machine or on a user. Most tests start with switch_scene, which builds the scene
 * they then act on.
 */
#include "core/engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/scene_state.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "level/level.hpp"
#include "screens/splash.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { test::reset_program_state(); }
};

TEST(FrameTime, LongFramesAreClamped) {
    struct Case {
        float elapsed, dt;
    };
    // The limit itself, 0.05, passes unchanged and so does anything shorter; 0.3 and 5 both come
    // out as 0.05.
    for (const Case c : {Case{0.3f, 0.05f}, {0.01f, 0.01f}, {0.05f, 0.05f}, {5.0f, 0.05f}})
        EXPECT_EQ(clamp_frame_time(c.elapsed), c.dt) << c.elapsed;
}

// The frame's length comes from a fixed source, so the test does not wait
// for a slow frame and no machine is too slow or too fast for it.
TEST_F(EngineTest, ASlowFrameAdvancesTheSceneByTheClampOnly) {
    struct Case {
        float frame, step;
    };
    for (const Case c : {Case{0.3f, 0.05f}, Case{0.02f, 0.02f}}) {
        switch_scene(SCENE_SPLASH);
        const float before = splash->logo_top->getRotation();
        // Static storage lets the lambda below read the value without capturing it.
        static float frame_length;
        frame_length = c.frame;
        engine().frame_seconds = [] { return frame_length; };
        update_frame();
        // The hook belongs to the shared engine, so it is taken out again before anything else can
        // run on the fixed frame length.
        engine().frame_seconds = nullptr;
        // The logo turns 9 degrees a second: the 0.3 s frame may add only 9 * 0.05 = 0.45 degrees,
        // not 2.7, while the 0.02 s frame adds its full 0.18.
        EXPECT_NEAR(splash->logo_top->getRotation() - before, 9 * c.step, 1e-3)
            << "a frame of " << c.frame << " s";
    }
}

TEST_F(EngineTest, ASwitchLeavesOnlyTheHeadAndTheNewView) {
    switch_scene(SCENE_SPLASH);
    // The splash scene must have added nodes of its own, or the switch below would have nothing to
    // remove.
    ASSERT_GT(render_list.nodes.size(), 2u);
    // SCENE_COUNT is one past the last real scene, so the switch clears the old scene and builds
    // no content.
    switch_scene(SCENE_COUNT);
    ASSERT_EQ(render_list.nodes.size(), 2u);
    EXPECT_EQ(render_list.nodes[0].depth, BACKGROUND_DEPTH);
    EXPECT_EQ(render_list.nodes[1].kind(), DRAW_VIEW);
    EXPECT_EQ(render_list.nodes[1].handle(), engine().scene_view);
    EXPECT_EQ(engine().scene_view->getCenter(), sf::Vector2f(960, 540));
    EXPECT_EQ(engine().scene_view->getSize(), sf::Vector2f(engine().window.getSize()));
    EXPECT_EQ(engine().current_scene, SCENE_COUNT);
}

TEST_F(EngineTest, AThousandSwitchesLeaveNothingBehind) {
    for (int i = 0; i < 1000; ++i) {
        // The menu resets the loadout to the first level; the sandbox level
        // keeps the game scene's turns short while it still builds everything.
        current_level = 3;
        switch_scene(static_cast<SceneId>(i % SCENE_COUNT));
    }
    // The last scene of the loop is still alive and has to be released before the lists can be
    // empty.
    release_scene();
    EXPECT_TRUE(render_list.nodes.empty());
    EXPECT_TRUE(sound_registry.entries.empty());
    EXPECT_TRUE(sound_registry.spare_sounds.empty());
    EXPECT_EQ(live_scene_records(), 0u);
    // The start-up font is the one resource that outlives the scenes. The size is asserted because
    // the next line indexes the entry.
    ASSERT_EQ(resource_cache.entries.size(), 1u);
    EXPECT_EQ(resource_cache.entries[0].path, FONT_PATH);
}

TEST_F(EngineTest, EverySceneRunsWithoutAssets) {
    // The folder has to be renamed back at the end, as later tests use the same one. The checks in
    // this body are EXPECTs for that reason: a failed ASSERT would return before the second
    // rename.
    std::filesystem::rename("Assets", "Assets.away");
    for (int level : {0, 1, 2, 3}) {
        for (int id = 0; id < SCENE_COUNT; ++id) {
            current_level = level;
            switch_scene(static_cast<SceneId>(id));
            route_event(test::move_event(960, 540));
            route_event(test::click_event(sf::Mouse::Left, 960, 540));
            test::step_frames(40, 0.05f);
            test::render_frame();
            // Every load failed quietly: nothing but the start-up font is cached.
            EXPECT_EQ(resource_cache.entries.size(), 1u) << "scene " << id << " level " << level;
            EXPECT_TRUE(engine().window.isOpen());
        }
    }
    std::filesystem::rename("Assets.away", "Assets");
}

TEST_F(EngineTest, EventsWithoutFocusAreDropped) {
    switch_scene(SCENE_SPLASH);
    test::scripted_input().focus = false;
    route_event(test::key_event(sf::Keyboard::Escape));
    EXPECT_EQ(engine().current_scene, SCENE_SPLASH);
    // The same key now works, which shows that the first press was dropped for lack of focus and
    // not because Escape does nothing here.
    test::scripted_input().focus = true;
    route_event(test::key_event(sf::Keyboard::Escape));
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
}

TEST_F(EngineTest, EnlargedCursorTakesNearestSourcePixels) {
    sf::Image source;
    source.create(2, 3, sf::Color::Black);
    source.setPixel(1, 0, sf::Color::Red);
    source.setPixel(0, 2, sf::Color::Green);
    const sf::Image big = enlarge_nearest(source, 5);
    ASSERT_EQ(big.getSize(), sf::Vector2u(10, 15));
    // Each source pixel becomes a 5 x 5 block: (1, 0) fills x 5 to 9 and y 0 to 4. Opposite
    // corners of the block are checked, and (4, 4) is the last pixel of its black neighbour.
    EXPECT_EQ(big.getPixel(5, 0), sf::Color::Red);
    EXPECT_EQ(big.getPixel(9, 4), sf::Color::Red);
    EXPECT_EQ(big.getPixel(4, 4), sf::Color::Black);
    EXPECT_EQ(big.getPixel(0, 10), sf::Color::Green);
    EXPECT_EQ(big.getPixel(4, 14), sf::Color::Green);
}

TEST_F(EngineTest, MouseWorldPositionFollowsTheViewAndZoom) {
    switch_scene(SCENE_COUNT);
    // The view size and the zoom have to agree: 1920 * 0.2 = 384 and 1080 * 0.2 = 216. The pointer
    // in the middle of the screen then lands on the view's centre.
    engine().scene_view->setSize(384, 216);
    engine().scene_view->setCenter(1000, 500);
    engine().world_zoom = 0.2f;
    test::scripted_input().pointer = {960, 540};
    const sf::Vector2f p = mouse_world_position();
    EXPECT_FLOAT_EQ(p.x, 1000);
    EXPECT_FLOAT_EQ(p.y, 500);
}

}  // namespace
}  // namespace fw
