// The logical screen on displays of other sizes: where it lands, what the
// bars show, how the pointer maps back, and where a windowed start opens.
#include "core/letterbox.hpp"

#include <gtest/gtest.h>

#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

struct DisplayCase {
    sf::Vector2u display;
    sf::Vector2i offset;  // where the logical screen's corner lands
    sf::Vector2i shown;   // pixels it covers
};

// Common display sizes plus a 16:10 one, which letterboxes.
const DisplayCase DISPLAYS[] = {
    {{1280, 720}, {0, 0}, {1280, 720}},    {{1366, 768}, {0, 0}, {1365, 768}},
    {{1920, 1080}, {0, 0}, {1920, 1080}},  {{2560, 1080}, {320, 0}, {1920, 1080}},
    {{2560, 1440}, {0, 0}, {2560, 1440}},  {{3840, 2160}, {0, 0}, {3840, 2160}},
    {{1920, 1200}, {0, 60}, {1920, 1080}},
};

TEST(Letterbox, FitsTheLogicalScreenCentredKeepingItsAspect) {
    for (const DisplayCase& c : DISPLAYS) {
        SCOPED_TRACE(testing::Message() << c.display.x << "x" << c.display.y);
        const Letterbox box = letterbox_for(c.display);
        EXPECT_EQ(box.offset, c.offset);
        EXPECT_EQ(box.shown, c.shown);
        EXPECT_EQ(box.has_bars(), c.shown != sf::Vector2i(c.display));
    }
}

TEST(Letterbox, PointerMapsBackToLogicalPixelsAndBarsLieOutside) {
    for (const DisplayCase& c : DISPLAYS) {
        SCOPED_TRACE(testing::Message() << c.display.x << "x" << c.display.y);
        const Letterbox box = letterbox_for(c.display);
        const sf::Vector2f corner = logical_point(box, box.offset);
        EXPECT_NEAR(corner.x, 0, 1e-3);
        EXPECT_NEAR(corner.y, 0, 1e-3);
        const sf::Vector2f far = logical_point(box, box.offset + box.shown);
        EXPECT_NEAR(far.x, 1920, 1e-2);
        EXPECT_NEAR(far.y, 1080, 1e-2);
        EXPECT_TRUE(on_logical_screen(logical_point(box, box.offset + box.shown / 2)));
        if (box.offset.x > 0) {
            EXPECT_FALSE(on_logical_screen(logical_point(box, {box.offset.x - 1, 500})));
        }
        if (box.offset.y > 0) {
            EXPECT_FALSE(on_logical_screen(logical_point(box, {500, box.offset.y - 1})));
        }
        EXPECT_FALSE(on_logical_screen(logical_point(box, box.offset + box.shown)));
    }
}

TEST(WindowedPlacement, LargestFittingWindowCentredInTheWorkArea) {
    struct Case {
        sf::IntRect work_area;
        sf::IntRect window;
    };
    const Case cases[] = {
        {{0, 0, 1280, 720}, {0, 0, 1280, 720}},
        {{0, 0, 1366, 768}, {0, 0, 1365, 768}},
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        // Larger desktops open at the logical size (the player may enlarge it).
        {{0, 0, 2560, 1080}, {320, 0, 1920, 1080}},
        {{0, 0, 2560, 1440}, {320, 180, 1920, 1080}},
        {{0, 0, 3840, 2160}, {960, 540, 1920, 1080}},
        // A panel along the top: the window stays below it, whole.
        {{0, 32, 1920, 1048}, {28, 32, 1863, 1048}},
        {{64, 0, 1856, 1080}, {64, 18, 1856, 1044}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work_area.width << "x" << c.work_area.height);
        const sf::IntRect w = windowed_placement(c.work_area);
        EXPECT_EQ(w, c.window);
        EXPECT_TRUE(c.work_area.contains(w.left, w.top));
        EXPECT_LE(w.left + w.width, c.work_area.left + c.work_area.width);
        EXPECT_LE(w.top + w.height, c.work_area.top + c.work_area.height);
    }
}

// Under a window manager the frame (title bar, borders) must fit the work
// area as well, or the manager squeezes the inside out of the game's shape.
TEST(WindowedPlacement, TheFrameFitsTooAndTheInsideKeepsTheShape) {
    struct Case {
        sf::IntRect work_area;
        FrameExtents frame;
        sf::IntRect window;  // the frame's corner, the inside's size
    };
    const Case cases[] = {
        {{0, 0, 1366, 768}, {1, 1, 20, 5}, {21, 0, 1321, 743}},
        {{0, 0, 1920, 1080}, {4, 4, 30, 4}, {26, 0, 1860, 1046}},
        {{0, 32, 1920, 1048}, {1, 1, 20, 5}, {49, 32, 1819, 1023}},
        // Room to spare: the logical size, the frame centred.
        {{0, 0, 2560, 1440}, {1, 1, 20, 5}, {319, 167, 1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work_area.width << "x" << c.work_area.height);
        const sf::IntRect w = windowed_placement(c.work_area, c.frame);
        EXPECT_EQ(w, c.window);
        EXPECT_FALSE(letterbox_for(sf::Vector2u(w.width, w.height)).has_bars());
        const sf::IntRect outer(w.left, w.top, w.width + c.frame.left + c.frame.right,
                                w.height + c.frame.top + c.frame.bottom);
        EXPECT_GE(outer.left, c.work_area.left);
        EXPECT_GE(outer.top, c.work_area.top);
        EXPECT_LE(outer.left + outer.width, c.work_area.left + c.work_area.width);
        EXPECT_LE(outer.top + outer.height, c.work_area.top + c.work_area.height);
    }
}

// A frame drawn at a display's size: the logical screen where the box says,
// black bars around it.
struct LetterboxFrames : ::testing::TestWithParam<DisplayCase> {
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_COUNT);  // an empty scene: only what the test adds
    }
    void TearDown() override { release_scene(); }

    static sf::Image draw_at(sf::Vector2u size) {
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(size.x, size.y));
        draw_letterboxed(target);
        target.display();
        return target.getTexture().copyToImage();
    }
    // The screen's corners and the bar pixels right beside them.
    static void expect_box(const sf::Image& frame, const Letterbox& box, sf::Color inside) {
        const sf::Vector2i last = box.offset + box.shown - sf::Vector2i(1, 1);
        for (const sf::Vector2i p : {box.offset, last, sf::Vector2i(box.offset.x, last.y),
                                     sf::Vector2i(last.x, box.offset.y)})
            EXPECT_EQ(frame.getPixel(p.x, p.y), inside) << p.x << "," << p.y;
        const sf::Color black(0, 0, 0, 255);
        const int mid_y = box.offset.y + box.shown.y / 2;
        const int mid_x = box.offset.x + box.shown.x / 2;
        if (box.offset.x > 0) {
            EXPECT_EQ(frame.getPixel(box.offset.x - 1, mid_y), black);
            EXPECT_EQ(frame.getPixel(0, mid_y), black);
            EXPECT_EQ(frame.getPixel(last.x + 1, mid_y), black);
        }
        if (box.offset.y > 0) {
            EXPECT_EQ(frame.getPixel(mid_x, box.offset.y - 1), black);
            EXPECT_EQ(frame.getPixel(mid_x, last.y + 1), black);
        }
    }
};

TEST_P(LetterboxFrames, ScreenNodesFillTheBoxAndTheBarsStayBlack) {
    auto panel = std::make_unique<sf::RectangleShape>(sf::Vector2f(1920, 1080));
    panel->setFillColor(sf::Color(255, 255, 255, 255));
    add_drawable(std::move(panel), -1);
    const sf::Vector2u size = GetParam().display;
    expect_box(draw_at(size), letterbox_for(size), sf::Color::White);
}

TEST_P(LetterboxFrames, AnEmptyScreenShowsItsClearColourOnlyInsideTheBox) {
    const sf::Vector2u size = GetParam().display;
    expect_box(draw_at(size), letterbox_for(size), sf::Color(0, 0, 255, 255));
}

TEST_P(LetterboxFrames, AMagnifiedWorldIsScaledIntoTheBox) {
    engine().scene_view->setSize(LOGICAL_SCREEN_SIZE * 0.2f);
    engine().scene_view->setCenter(1000, 500);
    auto ground = std::make_unique<sf::RectangleShape>(sf::Vector2f(800, 400));
    ground->setPosition(600, 300);
    ground->setFillColor(sf::Color(200, 30, 30, 255));
    add_drawable(std::move(ground), 5);
    const sf::Vector2u size = GetParam().display;
    expect_box(draw_at(size), letterbox_for(size), sf::Color(200, 30, 30, 255));
}

INSTANTIATE_TEST_SUITE_P(Displays, LetterboxFrames, ::testing::ValuesIn(DISPLAYS));

// The real window resized to each display size: the pointer reaches the same
// world point through the box.
TEST(PointerMapping, MouseWorldPositionThroughTheBoxAtEverySize) {
    test::reset_program_state();
    switch_scene(SCENE_COUNT);
    engine().scene_view->setSize(LOGICAL_SCREEN_SIZE * 0.2f);
    engine().scene_view->setCenter(1000, 500);
    engine().world_zoom = 0.2f;
    for (const DisplayCase& c : DISPLAYS) {
        SCOPED_TRACE(testing::Message() << c.display.x << "x" << c.display.y);
        engine().window.setSize(c.display);
        ASSERT_EQ(engine().window.getSize(), c.display);
        // The logical screen's middle, and its top-left corner.
        test::scripted_input().pointer = c.offset + c.shown / 2;
        EXPECT_NEAR(mouse_world_position().x, 1000, 0.2);
        EXPECT_NEAR(mouse_world_position().y, 500, 0.2);
        test::scripted_input().pointer = c.offset;
        EXPECT_NEAR(mouse_world_position().x, 1000 - 192, 1e-3);
        EXPECT_NEAR(mouse_world_position().y, 500 - 108, 1e-3);
    }
    engine().window.setSize({1920, 1080});
    release_scene();
}

}  // namespace
}  // namespace fw
