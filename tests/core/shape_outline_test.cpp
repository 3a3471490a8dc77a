// A see-through shape's outline drawn alone leaves exactly the pixels the
// shape leaves when drawn whole.
#include "core/shape_outline.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "support/harness.hpp"

namespace fw {
namespace {

// Fully opaque, so blending leaves exactly this colour and outline pixels can be counted by
// equality. It also differs from the blue that the target is cleared to.
const sf::Color OUTLINE(203, 115, 51, 255);

std::unique_ptr<sf::Shape> framed(std::unique_ptr<sf::Shape> shape, float thickness) {
    shape->setFillColor(sf::Color::Transparent);
    shape->setOutlineColor(OUTLINE);
    shape->setOutlineThickness(thickness);
    return shape;
}

std::unique_ptr<sf::Shape> arena_frame() {
    auto r = std::make_unique<sf::RectangleShape>(sf::Vector2f(141.5f, 77.25f));
    r->setPosition(20.3f, 14.6f);
    return framed(std::move(r), 8);
}

std::unique_ptr<sf::Shape> turned_scaled_frame() {
    auto r = std::make_unique<sf::RectangleShape>(sf::Vector2f(60, 30));
    r->setOrigin(30, 15);
    r->setPosition(90, 60);
    r->setRotation(33);
    // The negative y scale mirrors the frame, which reverses the order of its corners on the
    // screen. The uneven scale stretches the outline too: 3.5 becomes 5.95 along one axis and 2.8
    // along the other.
    r->setScale(1.7f, -0.8f);
    return framed(std::move(r), 3.5f);
}

std::unique_ptr<sf::Shape> inward_ring() {
    auto c = std::make_unique<sf::CircleShape>(40.5f, 23);
    c->setPosition(50.7f, 10.2f);
    // A negative thickness makes the outline grow inwards from the circle's edge.
    return framed(std::move(c), -6);
}

// Points turning the other way round than a rectangle's.
std::unique_ptr<sf::Shape> backwards_polygon() {
    auto p = std::make_unique<sf::ConvexShape>(5);
    const sf::Vector2f points[] = {{10, 10}, {12, 90}, {120, 110}, {170, 40}, {80, 5}};
    // Reads the list from its end: point 0 is (80, 5) and point 4 is (10, 10).
    for (std::size_t i = 0; i < 5; ++i) p->setPoint(i, points[4 - i]);
    return framed(std::move(p), 4.25f);
}

// Both pictures start from the same blue, so they can differ only by what the callback draws. The
// pixels are copied out because the next call draws over the same target, and display has to come
// before the copy for the texture to hold the finished drawing.
sf::Image drawn(sf::RenderTexture& target, const std::function<void()>& draw) {
    target.clear(sf::Color(0, 0, 255));
    draw();
    target.display();
    return target.getTexture().copyToImage();
}

TEST(OutlineAlone, LeavesThePixelsOfTheWholeSeeThroughShape) {
    test::reset_program_state();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(192, 128));
    struct Case {
        const char* what;
        std::function<std::unique_ptr<sf::Shape>()> make;
    };
    const Case cases[] = {{"a frame at fractional pixels", arena_frame},
                          {"a turned, flipped and stretched frame", turned_scaled_frame},
                          {"a circle's outline drawn inwards", inward_ring},
                          {"a polygon listed the other way round", backwards_polygon}};
    for (const Case& c : cases) {
        const std::unique_ptr<sf::Shape> shape = c.make();
        const sf::Image whole = drawn(target, [&] { target.draw(*shape); });
        const sf::Image alone =
            drawn(target, [&] { draw_outline_alone(target, *shape, shape->getOutlineColor()); });
        // Two empty pictures would also be equal, so the comparison counts only if the whole shape
        // really left an outline.
        int outline_pixels = 0;
        for (unsigned y = 0; y < 128; ++y)
            for (unsigned x = 0; x < 192; ++x) outline_pixels += whole.getPixel(x, y) == OUTLINE;
        EXPECT_GT(outline_pixels, 100) << c.what << ": the case draws an outline";
        // Compares all 192 * 128 * 4 = 98304 bytes without tolerance, so a stray pixel inside or
        // outside the outline fails as well.
        EXPECT_EQ(std::memcmp(whole.getPixelsPtr(), alone.getPixelsPtr(), 192 * 128 * 4), 0)
            << c.what << ": the outline alone differs from the whole shape";
    }
}

}  // namespace
}  // namespace fw
