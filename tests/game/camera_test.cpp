// The camera: its follow speeds and settling, the zone rules of each level,
// the zone scan, the zoom easing with its play freeze, and the parallax.
#include "game/camera.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "core/engine.hpp"
#include "fixture.hpp"
#include "game/game_scene.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

sf::Vector2f view_centre() {
    return engine().scene_view->getCenter();
}

// A game scene on a fixture, with the view put where the case wants it.
void start_on(const test::FixtureMap& map, int level_index) {
    test::start_fixture_level(map, level_index);
}

TEST(FollowCamera, StepsAreCappedNeverOvershootAndSettleUnderAPixel) {
    struct Case {
        const char* what;
        sf::Vector2f target;  // from a view centred at (1000, 1000)
        int zone_type, settled_type;
        sf::Vector2f centre_after;
        bool settles;
    };
    const float dt = 0.05f;
    const Case cases[] = {
        {"1500 px away moves 1000 at once", {2500, 1000}, 0, 0, {2000, 1000}, false},
        {"follow speed 200 across", {1100, 1000}, 0, 0, {1010, 1000}, false},
        {"275 downwards", {1000, 1100}, 0, 0, {1000, 1013.75f}, false},
        {"200 upwards", {1000, 900}, 0, 0, {1000, 990}, false},
        {"300 while reaching a new zone", {1100, 1000}, 3, 0, {1015, 1000}, false},
        {"0.9 px away is reached", {1000.9f, 1000}, 0, 0, {1000.9f, 1000}, true},
        {"a short final step is not overshot", {1005, 1000}, 0, 0, {1005, 1000}, false},
    };
    for (const Case& c : cases) {
        start_on(test::flat_map(480, 200), 3);
        engine().scene_view->setCenter(1000, 1000);
        camera->camera_zone_type = c.zone_type;
        camera->settled_zone_type = c.settled_type;
        follow_camera(c.target, dt);
        EXPECT_NEAR(view_centre().x, c.centre_after.x, 1e-3) << c.what;
        EXPECT_NEAR(view_centre().y, c.centre_after.y, 1e-3) << c.what;
        EXPECT_EQ(camera->settled_zone_type == camera->camera_zone_type,
                  c.settles || c.zone_type == 0)
            << c.what;
    }
}

TEST(FollowCamera, MiddleBandClampsToThirdsAndFifths) {
    struct Case {
        float v, parts, expected;
    };
    // A zone 300 px wide from x 1000: thirds 1100 .. 1200; fifths 1060 .. 1240.
    for (const Case c : {Case{900, 3, 1100}, Case{1150, 3, 1150}, Case{1300, 3, 1200},
                         Case{1100, 3, 1100}, Case{1000, 5, 1060}, Case{1250, 5, 1240}}) {
        EXPECT_FLOAT_EQ(clamp_to_band(c.v, 1000, 300, c.parts), c.expected) << c.v;
    }
}

// One camera zone around the spawn on a level's rules; returns the camera
// state after the scene has run long enough to settle.
struct ZoneCase {
    int level_index;
    const char* name;
    float zoom;
    bool tracks_player;
};

TEST(CameraZones, EachLevelsTableSetsZoomAndFraming) {
    const ZoneCase cases[] = {
        {0, "5", 0.42f, false},  {0, "2", 0.35f, false}, {0, "9", 0.2f, true},
        {1, "30", 0.42f, false}, {1, "33", 0.2f, true},  {1, "27", 0.3f, false},
        {2, "1", 0.42f, false},  {2, "2", 0.2f, true},
    };
    for (const ZoneCase& c : cases) {
        test::FixtureMap map = test::flat_map(480, 300);
        map.triggers = {{100, 200, 400, 296, "Camera", c.name}};
        start_on(map, c.level_index);
        test::step_frames(100, 0.05f);
        EXPECT_FLOAT_EQ(camera->target_zoom, c.zoom) << c.level_index << "/" << c.name;
        EXPECT_EQ(camera->camera_zone_index, 0);
        const sf::Vector2f centre = view_centre();
        if (c.tracks_player) {
            EXPECT_NEAR(centre.x, test::feet().x, 0.5f) << c.name;
            EXPECT_NEAR(centre.y, test::feet().y, 0.5f) << c.name;
        } else {
            EXPECT_NEAR(centre.x, 300, 0.5f) << c.name;
        }
    }
}

TEST(CameraZones, ANonNumericCameraNameFreezesTheView) {
    test::FixtureMap map = test::flat_map(480, 300);
    map.triggers = {{100, 200, 400, 296, "Camera", "x"}};
    start_on(map, 1);
    const sf::Vector2f before = view_centre();
    test::hold(BIND_RIGHT);
    test::step_frames(20, 0.05f);
    test::release_all_input();
    EXPECT_GT(test::feet().x, 320);
    EXPECT_EQ(view_centre(), before);
}

TEST(CameraZones, TwoPlainTriggersFollowTwiceInOneFrame) {
    struct Case {
        int triggers;
        float step;
    };
    for (const Case c : {Case{1, 10}, Case{2, 20}}) {
        test::FixtureMap map = test::flat_map(480, 300);
        for (int i = 0; i < c.triggers; ++i)
            map.triggers.push_back({100, 200, 400, 296, "Zone", ""});
        start_on(map, 0);
        engine().scene_view->setCenter(test::feet().x - 100,
                                       test::feet().y - 48);  // left of the follow point
        scan_camera_zones(player->hit_box, 0.05f);
        EXPECT_NEAR(view_centre().x, test::feet().x - 100 + c.step, 1e-3) << c.triggers;
    }
}

// Walks right from x 150 into the zone that starts at x 200 and returns how
// long play stays frozen from the frame the zone is picked up. Besides the
// camera's travel the gate takes 0.25 s and two frames: the one in which the
// camera arrives and the one that finds the timer full.
float freeze_on_entering(const LevelRect& zone) {
    test::FixtureMap map = test::flat_map(480, 150);
    map.triggers = {zone};
    test::start_fixture_level(map, 0);
    test::hold(BIND_RIGHT);
    for (int i = 0; i < 40 && camera->camera_zone_type == 0; ++i) update_scene(0.05f);
    EXPECT_NE(camera->camera_zone_type, 0);
    const float x = test::feet().x;
    float frozen = 0;
    while (test::feet().x == x && frozen < 10) {
        update_scene(0.05f);
        frozen += 0.05f;
    }
    test::release_all_input();
    return frozen;
}

// Through the real frame on the first level: a zone of type 5 eases the zoom
// from 0.2 to 0.42 at 0.07 per second, and play stays frozen until 0.25 s
// after it arrives.
TEST(CameraScenario, ZoomingTo042FreezesPlayForTheZoomAndAQuarterSecond) {
    const float frozen = freeze_on_entering({200, 40, 806, 454, "Camera", "5"});
    EXPECT_FLOAT_EQ(camera->zoom, 0.42f);
    EXPECT_EQ(camera->settled_zone_type, 5);
    EXPECT_NEAR(frozen, 0.22f / 0.07f + 0.25f + 0.1f, 0.1f);
}

// A type-1 zone keeps the zoom; the pan of about 203 px to its centre at
// 300 px/s takes 0.68 s, then play waits 0.25 s more.
TEST(CameraScenario, PlayWaitsWhileTheCameraPansToANewZone) {
    const float frozen = freeze_on_entering({200, 290, 400, 200, "Camera", "1"});
    EXPECT_FLOAT_EQ(camera->zoom, 0.2f);
    EXPECT_NEAR(view_centre().x, 400, 0.5f);
    EXPECT_NEAR(frozen, 203.0f / 300 + 0.25f + 0.1f, 0.1f);
}

TEST(Parallax, LayersCoverTheViewAndSlideAcrossTheMap) {
    test::FixtureMap map = test::flat_map(480, 300);
    map.width = 100;  // 1600 px
    start_on(map, 3);
    engine().scene_view->setSize(384, 216);
    struct Case {
        float x;
        int left0, left1;
    };
    // fx = x / (1600 − 192): 1408 → 1.
    for (const Case c : {Case{1408, 64, 256}, Case{704, 32, 128}, Case{192, 8, 34}}) {
        engine().scene_view->setCenter(c.x, 300);
        update_parallax();
        const sf::IntRect r0 = camera->parallax[0]->getTextureRect();
        const sf::IntRect r1 = camera->parallax[1]->getTextureRect();
        EXPECT_EQ(r0.left, c.left0) << c.x;
        EXPECT_EQ(r1.left, c.left1) << c.x;
        EXPECT_EQ(r0.width, 384);
        EXPECT_EQ(r1.height, 216);
        EXPECT_EQ(camera->parallax[1]->getPosition(), sf::Vector2f(c.x, 300));
    }
}

// A level 12 tiles wide is half a view wide at the start zoom, so the
// horizontal scroll factor divides by zero (or nearly so while the zoom
// eases): the offsets stay the nearest whole numbers an int holds.
TEST(Parallax, OffsetsStayWholeNumbersWhenTheScrollFactorDividesByZero) {
    test::FixtureMap map = test::flat_map(480, 100);
    map.width = 12;
    start_on(map, 3);
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        float view_width, centre_x;
        int left0, left1;
    };
    for (const Case c : {Case{"x / 0", 384, 100, most, most}, Case{"0 / 0", 384, 0, 0, 0},
                         Case{"x / -0.00005", 384.0001f, 100000, least, least}}) {
        engine().scene_view->setSize(c.view_width, 216);
        engine().scene_view->setCenter(c.centre_x, 300);
        update_parallax();
        EXPECT_EQ(camera->parallax[0]->getTextureRect().left, c.left0) << c.what;
        EXPECT_EQ(camera->parallax[1]->getTextureRect().left, c.left1) << c.what;
        EXPECT_EQ(camera->parallax[1]->getTextureRect().top, static_cast<int>(256 * 300 / 532.f))
            << c.what;
    }
}

}  // namespace
}  // namespace fw
