// Which camera zone keeps the camera when the player's hit box reaches into
// the next one: on the first level the zone holds while the box touches it,
// on the second only while the box's centre lies strictly inside it.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "game/camera.hpp"
#include "game/player.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

TEST(CameraZoneHold, TheSecondLevelHoldsAZoneOnlyWhileTheCentreIsStrictlyInside) {
    struct Case {
        const char* what;
        int level_index;
        const char* type;  // a zone type of that level's table
        float centre_x;    // of the hit box; zone 0 ends at x 300, zone 1 starts at 290
        int zone;          // held afterwards
    };
    const Case cases[] = {
        {"first level, box still touching zone 0", 0, "5", 305, 0},
        {"first level, centre on zone 0's edge", 0, "5", 300, 0},
        {"second level, box still touching zone 0", 1, "30", 305, 1},
        {"second level, centre on zone 0's edge", 1, "30", 300, 1},
        {"second level, centre inside zone 0", 1, "30", 299, 0},
    };
    for (const Case& c : cases) {
        test::FixtureMap map = test::flat_map(480, 200);
        map.triggers = {{100, 200, 200, 296, "Camera", c.type},
                        {290, 200, 200, 296, "Camera", c.type}};
        test::start_fixture_level(map, c.level_index);
        test::step_frames(20, 0.05f);
        ASSERT_NE(camera->camera_zone_type, 0) << c.what << ": the zone is picked up";
        ASSERT_EQ(camera->camera_zone_index, 0) << c.what << ": the player starts in zone 0";
        const float half_width = player->hit_box.width / 2;
        place_player(*player, {c.centre_x, 480});
        ASSERT_FLOAT_EQ(player->hit_box.left + half_width, c.centre_x);
        camera_level(c.level_index, 0.05f);
        EXPECT_EQ(camera->camera_zone_index, c.zone) << c.what;
    }
}

}  // namespace
}  // namespace fw
