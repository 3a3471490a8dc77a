// The world drawn at its own resolution and scaled once must show what the
// direct drawing shows: the same picture to within one world pixel, the
// screen layer untouched, the light level applied, the pointer mapping kept.
#include "core/world_pass.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bosses/boss.hpp"
#include "core/engine.hpp"
#include "core/letterbox.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// Every layer at window resolution, each picture drawn whole: the drawing
// the world pass and its culling must reproduce.
sf::Image direct_frame() {
    draw_only_what_shows = false;
    engine().window.clear(sf::Color(0, 0, 255, 255));
    draw_render_list(engine().window, nullptr);
    draw_only_what_shows = true;
    return test::grab_window();
}

sf::Image scaled_frame() {
    draw_render_list_scaled(engine().window, nullptr);
    return test::grab_window();
}

// Window pixels of the scaled frame whose colour the direct frame shows
// nowhere within reach (window pixels) of the same place.
int pixels_moved_beyond(const sf::Image& scaled, const sf::Image& direct, int reach) {
    const sf::Vector2u size = scaled.getSize();
    int moved = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color c = scaled.getPixel(x, y);
            if (c == direct.getPixel(x, y)) continue;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int nx = int(x) + dx, ny = int(y) + dy;
                    near = nx >= 0 && ny >= 0 && nx < int(size.x) && ny < int(size.y) &&
                           direct.getPixel(nx, ny) == c;
                }
            moved += !near;
        }
    return moved;
}

// A level as the player first sees it, or one of its boss fights once the
// camera has framed the arena.
struct WorldScene {
    const char* name;
    int level;
    bool fight;
    sf::Vector2f arena_feet;
};

void PrintTo(const WorldScene& scene, std::ostream* out) {
    *out << scene.name;
}

std::string scene_name(const ::testing::TestParamInfo<WorldScene>& info) {
    return info.param.name;
}

void enter_fight(sf::Vector2f feet) {
    place_player(*player, feet);
    engine().scene_view->setCenter(feet);
    for (int i = 0; i < 400 && !(boss_fight_running() && camera_settled()); ++i) {
        player->health = 1000;  // the boss may hit him while the camera settles
        test::step_frames(1, 0.05f);
    }
    ASSERT_TRUE(boss_fight_running());
}

class WorldPassLevel : public ::testing::TestWithParam<WorldScene> {
  protected:
    void SetUp() override {
        test::reset_program_state();
        current_level = GetParam().level;
        switch_scene(SCENE_GAME);
        test::step_frames(40, 0.05f);  // the opening runs; the camera finds the player
        if (GetParam().fight) enter_fight(GetParam().arena_feet);
    }
};

const WorldScene LEVEL_1{"Level1", 0, false, {}};
const WorldScene LEVEL_2{"Level2", 1, false, {}};
const WorldScene LEVEL_TEST{"LevelTest", 3, false, {}};
const WorldScene TANK_FIGHT{"Level1BossFight", 0, true, {9700, 1104}};
const WorldScene HOVER_FIGHT{"Level2BossFight", 1, true, {5189, 416}};

TEST_P(WorldPassLevel, ShowsTheDirectFrameToWithinOneWorldPixel) {
    const sf::Vector2f view = engine().scene_view->getSize();
    ASSERT_LT(view.x, WINDOW_WIDTH) << "the level view magnifies";
    const int world_pixel = static_cast<int>(std::ceil(WINDOW_WIDTH / view.x));
    const sf::Image direct = direct_frame();
    const sf::Image scaled = scaled_frame();
    EXPECT_EQ(pixels_moved_beyond(scaled, direct, world_pixel), 0);
    int same = 0;
    for (unsigned y = 0; y < WINDOW_HEIGHT; y += 3)
        for (unsigned x = 0; x < WINDOW_WIDTH; x += 3)
            same += scaled.getPixel(x, y) == direct.getPixel(x, y);
    EXPECT_GT(same, int(WINDOW_WIDTH / 3 * WINDOW_HEIGHT / 3 * 0.8)) << "most pixels are the same";
}

TEST_P(WorldPassLevel, TheLightLevelStillScalesEveryColour) {
    settings.light_level = 1.0f;
    const sf::Image bright = scaled_frame();
    settings.light_level = 0.5f;
    const sf::Image dim = scaled_frame();
    int checked = 0;
    for (unsigned y = 0; y < WINDOW_HEIGHT; y += 7)
        for (unsigned x = 0; x < WINDOW_WIDTH; x += 7) {
            const sf::Color b = bright.getPixel(x, y), d = dim.getPixel(x, y);
            if (b == sf::Color(0, 0, 255, 255)) continue;  // the clear colour is not a drawn colour
            for (auto [full, half] : {std::pair{b.r, d.r}, {b.g, d.g}, {b.b, d.b}})
                ASSERT_LE(std::abs(full / 2 - half), 2) << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 1000);
}

INSTANTIATE_TEST_SUITE_P(Scenes, WorldPassLevel,
                         ::testing::Values(LEVEL_1, LEVEL_2, TANK_FIGHT, HOVER_FIGHT), scene_name);

// Pixels of the clear colour in the scaled frame where the direct frame
// shows something drawn.
int uncovered_beyond_direct(const sf::Image& scaled, const sf::Image& direct) {
    const sf::Color clear(0, 0, 255, 255);
    int uncovered = 0;
    for (unsigned y = 0; y < scaled.getSize().y; ++y)
        for (unsigned x = 0; x < scaled.getSize().x; ++x)
            uncovered += scaled.getPixel(x, y) == clear && direct.getPixel(x, y) != clear;
    return uncovered;
}

// While the camera pans and zooms, the view's corner and size fall between
// world pixels: the layers must still cover the whole pass, edges included.
class WorldPassInMotion : public WorldPassLevel {};

TEST_P(WorldPassInMotion, LeavesNoEdgeOfTheScreenUncovered) {
    const sf::Vector2f start = engine().scene_view->getCenter();
    struct Moment {
        sf::Vector2f pan;
        float zoom;
    };
    const Moment moments[] = {{{0.0f, 0.0f}, 0.2f},        {{0.7f, 0.3f}, 0.2f},
                              {{13.4f, -6.6f}, 0.2137f},   {{-21.55f, 9.8f}, 0.2871f},
                              {{40.25f, -17.9f}, 0.3313f}, {{-3.61f, 2.47f}, 0.4166f}};
    for (const Moment& m : moments) {
        camera->zoom = m.zoom;
        engine().scene_view->setCenter(start + m.pan);
        engine().scene_view->setSize(LOGICAL_SCREEN_SIZE * m.zoom);
        update_parallax();
        const sf::Image direct = direct_frame();
        const sf::Image scaled = scaled_frame();
        EXPECT_EQ(uncovered_beyond_direct(scaled, direct), 0)
            << "pan " << m.pan.x << "," << m.pan.y << " zoom " << m.zoom;
    }
}

// Level2's decks and LevelTest, where the camera moves most between zones.
INSTANTIATE_TEST_SUITE_P(Scenes, WorldPassInMotion, ::testing::Values(LEVEL_2, LEVEL_TEST),
                         scene_name);

class WorldPassFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_COUNT);
        sf::Image pattern;
        pattern.create(64, 40);
        for (unsigned y = 0; y < 40; ++y)
            for (unsigned x = 0; x < 64; ++x)
                pattern.setPixel(x, y, sf::Color(x * 4, y * 6, (x + y) % 2 ? 255 : 40));
        texture.loadFromImage(pattern);
        make_sprite(&texture, {10, 12}, 1, 50);
        engine().scene_view->setCenter(37.3f, 29.6f);
        engine().scene_view->setSize(WINDOW_WIDTH * 0.2f, WINDOW_HEIGHT * 0.2f);
        engine().world_zoom = 0.2f;
    }
    sf::Texture texture;
};

TEST_F(WorldPassFixture, ScreenNodesArePixelIdentical) {
    auto panel = std::make_unique<sf::RectangleShape>(sf::Vector2f(300, 120));
    panel->setPosition(1500, 900);
    panel->setFillColor(sf::Color(200, 120, 40, 255));
    add_drawable(std::move(panel), -1);
    auto label = std::make_unique<sf::Text>("Score 0012345", *game_font(), 60);
    label->setPosition(1400, 700);
    add_drawable(std::move(label), -2);
    const sf::Image direct = direct_frame();
    const sf::Image scaled = scaled_frame();
    for (unsigned y = 680; y < 1030; ++y)
        for (unsigned x = 1380; x < 1820; ++x)
            ASSERT_EQ(scaled.getPixel(x, y), direct.getPixel(x, y)) << x << "," << y;
}

TEST_F(WorldPassFixture, ThePointerStillFindsTheWorldPointUnderIt) {
    const sf::Image scaled = scaled_frame();
    // The pattern's texel (20, 30) is world pixel (30, 42): find it on screen.
    const sf::Color wanted(20 * 4, 30 * 6, 40);
    int found = 0;
    for (unsigned y = 0; y < WINDOW_HEIGHT; ++y)
        for (unsigned x = 0; x < WINDOW_WIDTH; ++x) {
            if (scaled.getPixel(x, y) != wanted) continue;
            ++found;
            test::scripted_input().pointer = sf::Vector2i(int(x), int(y));
            // The pointer names the window pixel's top-left corner, one window
            // pixel (0.2 world pixels) at most before the world pixel it shows.
            const sf::Vector2f world = mouse_world_position();
            EXPECT_GT(world.x, 30 - 0.21f);
            EXPECT_LT(world.x, 31);
            EXPECT_GT(world.y, 42 - 0.21f);
            EXPECT_LT(world.y, 43);
        }
    EXPECT_EQ(found, 25) << "one world pixel is 5 x 5 window pixels";
}

TEST(WorldPassTexture, GrowsWhenTheViewNeedsMoreAndOtherwiseStays) {
    struct Step {
        float zoom;
        sf::Vector2u capacity;
    };
    const Step steps[] = {
        {0.2f, {386, 218}}, {0.42f, {808, 455}}, {0.2f, {808, 455}}, {0.3f, {808, 455}}};
    for (const Step& s : steps) {
        const sf::View view({100.5f, 80.25f}, {WINDOW_WIDTH * s.zoom, WINDOW_HEIGHT * s.zoom});
        const WorldPassArea area = world_pass_area(view);
        EXPECT_LE(area.origin.x, view.getCenter().x - view.getSize().x / 2);
        EXPECT_GE(area.origin.x + area.size.x, view.getCenter().x + view.getSize().x / 2);
        EXPECT_GE(area.origin.y + area.size.y, view.getCenter().y + view.getSize().y / 2);
        ASSERT_TRUE(begin_world_pass(area, sf::Color::Blue));
        EXPECT_GE(engine().world_pass.capacity.x, s.capacity.x - 1) << s.zoom;
        EXPECT_LE(engine().world_pass.capacity.x, s.capacity.x + 1) << s.zoom;
        EXPECT_GE(engine().world_pass.capacity.y, s.capacity.y - 1) << s.zoom;
        EXPECT_LE(engine().world_pass.capacity.y, s.capacity.y + 1) << s.zoom;
    }
    EXPECT_FALSE(world_pass_applies(sf::View({960, 540}, {1920, 1080}), {1920, 1080}));
    EXPECT_TRUE(world_pass_applies(sf::View({960, 540}, {384, 216}), {1920, 1080}));
}

}  // namespace
}  // namespace fw
