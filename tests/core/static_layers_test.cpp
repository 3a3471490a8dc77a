// The layers up to the picture that hides what lies behind it are kept once
// they stand still and the pass starts from the copy: every frame must show
// what drawing them afresh shows, whatever changed since the copy was kept.
#include "core/static_layers.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/engine.hpp"
#include "core/settings.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

sf::Image pattern(unsigned w, unsigned h, sf::Uint8 alpha_in_hole) {
    sf::Image image;
    image.create(w, h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            const bool hole = x >= 32 && x < 64 && y >= 32 && y < 64;
            image.setPixel(x, y, sf::Color(x * 2, y * 2, 120, hole ? alpha_in_hole : 255));
        }
    return image;
}

class StaticLayers : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_COUNT);  // just the head and the scene view
        sky.loadFromImage(pattern(64, 64, 255));
        ASSERT_TRUE(wall.load_from_image(pattern(512, 256, 0)));  // one open cell
        front.loadFromImage(pattern(16, 16, 255));
        sky_sprite = set_background(&sky, 8);
        wall_picture = make_chunked_sprite(&wall, {0, 0}, 1, 90);
        player = make_sprite(&front, {60, 40}, 1, 20);
        engine().scene_view->setCenter(200.25f, 100.5f);
        engine().scene_view->setSize(WINDOW_WIDTH * 0.2f, WINDOW_HEIGHT * 0.2f);
    }

    sf::Image frame() {
        draw_render_list_scaled(engine().window, nullptr);
        return test::grab_window();
    }
    // The same frame with nothing kept: every layer drawn.
    sf::Image fresh_frame() {
        forget_static_layers();
        return frame();
    }
    static bool same(const sf::Image& a, const sf::Image& b) {
        return std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(),
                           std::size_t(WINDOW_WIDTH) * WINDOW_HEIGHT * 4) == 0;
    }

    sf::Texture sky, front;
    ChunkedTexture wall;
    SpriteHandle sky_sprite;
    ChunkedSpriteHandle wall_picture;
    SpriteHandle player;
};

TEST_F(StaticLayers, AreKeptOnceTheyStandStillAndTheFrameIsTheSame) {
    const sf::Image drawn = fresh_frame();
    frame();  // stood still for a frame: kept now
    EXPECT_FALSE(engine().world_pass.kept_key.empty()) << "layers that stood still are kept";
    EXPECT_TRUE(same(frame(), drawn)) << "a frame from the kept layers differs from drawing them";
}

TEST_F(StaticLayers, AChangeSinceTheyWereKeptShowsInTheNextFrame) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"the sky moved", [&] { sky_sprite->move(3, 1); }},
        {"the wall moved", [&] { wall_picture->move(-2, 0); }},
        {"the wall darkened", [&] { wall_picture->setColor(sf::Color(200, 200, 200)); }},
        {"the light level changed", [] { settings.light_level = 0.6f; }},
        {"the camera moved a pixel", [] { engine().scene_view->move(1, 0); }},
        {"the player in front moved", [&] { player->move(5, 0); }},
    };
    for (const Change& c : changes) {
        frame();
        frame();
        ASSERT_FALSE(engine().world_pass.kept_key.empty()) << c.what;
        c.apply();
        const sf::Image after = frame();
        EXPECT_TRUE(same(after, fresh_frame())) << c.what << ": the frame shows the kept layers";
    }
}

TEST_F(StaticLayers, NothingIsKeptWhileTheyMoveEveryFrame) {
    for (int i = 0; i < 4; ++i) {
        engine().scene_view->move(1, 0);
        frame();
    }
    EXPECT_TRUE(engine().world_pass.kept_key.empty()) << "a copy taken while the camera pans";
}

}  // namespace
}  // namespace fw
