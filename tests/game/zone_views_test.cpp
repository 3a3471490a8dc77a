// Every camera zone of the three shipped levels, through the real frame: the
// player put on the zone's floor, the camera settles on the zone at its zoom
// with the whole player sprite in view. With FERROWEND_ZONE_SHOTS set to a
// folder, each settled frame is saved there as LEVEL_zone_INDEX.png, so the
// zones can be looked at as a player sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/engine.hpp"
#include "fixture.hpp"
#include "game/camera.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr float FRAME = 0.05f;

// The top of the lowest floor under the zone's middle that lies inside it.
std::optional<float> zone_floor(const LevelRect& z) {
    const float x = z.x + z.width / 2;
    std::optional<float> best;
    for (const LevelRect& c : level->level_colliders) {
        if (c.x >= x || c.x + c.width <= x || c.y <= z.y + 32 || c.y > z.y + z.height) continue;
        if (!best || c.y > *best) best = c.y;
    }
    return best;
}

bool settled_on(int index) {
    const CameraState& c = *camera;
    return c.camera_zone_index == index && c.camera_zone_type != 0 &&
           c.camera_zone_type == c.settled_zone_type && c.zoom == c.target_zoom;
}

float rule_zoom(int level_index, int type) {
    for (const ZoneRule& r : LEVEL_CAMERAS[level_index].zones)
        if (r.type == type) return r.zoom;
    return -1;
}

void save_shot(int level_index, int zone_index) {
    const char* dir = std::getenv("FERROWEND_ZONE_SHOTS");
    if (!dir) return;
    std::filesystem::create_directories(dir);
    test::render_frame().saveToFile(std::string(dir) + "/level" + std::to_string(level_index + 1) +
                                    "_zone" + std::to_string(zone_index) + ".png");
}

TEST(ZoneViews, EachZoneSettlesAtItsZoomWithThePlayerInView) {
    for (int level_index = 0; level_index < 3; ++level_index) {
        test::start_shipped_level(level_index, FRAME);
        const std::vector<LevelRect> triggers = level->level_triggers;
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            const LevelRect& z = triggers[i];
            if (z.type != "Camera") continue;
            SCOPED_TRACE("level " + std::to_string(level_index + 1) + ", zone \"" + z.name + "\"");
            const auto floor = zone_floor(z);
            ASSERT_TRUE(floor) << "no floor under the zone's middle";
            const sf::Vector2f feet{z.x + z.width / 2, *floor};
            // Zones of one type follow each other without a freeze: the view
            // glides on, so wait for it to stop as well.
            sf::Vector2f last{-1, -1};
            for (int frames = 0; frames < 400; ++frames) {
                place_player(test::the_player(), feet);  // hold still while the camera travels
                update_scene(FRAME);
                const sf::Vector2f now = engine().scene_view->getCenter();
                if (settled_on(int(i)) && now == last) break;
                last = now;
            }
            ASSERT_TRUE(settled_on(int(i))) << "the camera never settled on the zone";
            EXPECT_FLOAT_EQ(camera->zoom, rule_zoom(level_index, std::atoi(z.name.c_str())));
            // A few frames of play put the player's pictures where the player is.
            for (int k = 0; k < 8; ++k) update_scene(FRAME);
            const sf::View& v = *engine().scene_view;
            const sf::FloatRect view{v.getCenter() - v.getSize() / 2.f, v.getSize()};
            const sf::FloatRect sprite = test::the_player().body_sprite->getGlobalBounds();
            EXPECT_TRUE(view.contains(sprite.left, sprite.top) &&
                        view.contains(sprite.left + sprite.width, sprite.top + sprite.height))
                << "view at (" << view.left << ", " << view.top << ")";
            save_shot(level_index, int(i));
        }
    }
}

}  // namespace
}  // namespace fw
