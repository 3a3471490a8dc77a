// Nodes that would change no pixel are left out of the frame: see-through or
// flattened ones anywhere, and world nodes whose bounds miss the world pass.
// Leaving them out must never change the frame.
#include "core/unseen_nodes.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "core/engine.hpp"
#include "core/resources.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// White with zero alpha: a judgement that looked at the colour channels instead of the alpha would
// call it visible.
const sf::Color CLEAR_COLOURED(255, 255, 255, 0);
const sf::Color SOLID(200, 60, 30, 255);
// The scene view: world pixels 100..484 x 50..266, magnified five times.
const sf::Vector2f VIEW_CENTRE(292, 158);
// One pixel wider and taller than the view, so the first column outside on the right is 485 and
// the first row below is 267.
const sf::FloatRect PASS_AREA(100, 50, 385, 217);

std::unique_ptr<sf::Sprite> sprite(const sf::Texture& t, sf::Vector2f at, sf::Color colour) {
    // An SFML sprite keeps a pointer to its texture, not a copy, so the texture must outlive it.
    auto s = std::make_unique<sf::Sprite>(t);
    s->setPosition(at);
    s->setColor(colour);
    return s;
}

std::unique_ptr<sf::Text> text(sf::Color fill, float outline, sf::Color outline_colour) {
    // The font pointer is dereferenced here, so the font must be loaded before a text is made.
    auto t = std::make_unique<sf::Text>("Resume", *game_font(), 20);
    t->setPosition(200, 120);
    t->setFillColor(fill);
    t->setOutlineThickness(outline);
    t->setOutlineColor(outline_colour);
    return t;
}

std::unique_ptr<sf::RectangleShape> rectangle(sf::Vector2f at, sf::Color fill, float outline) {
    auto r = std::make_unique<sf::RectangleShape>(sf::Vector2f(30, 20));
    r->setPosition(at);
    r->setFillColor(fill);
    r->setOutlineThickness(outline);
    // The outline colour is solid in each rectangle, so the thickness alone decides whether an
    // outline shows. A positive thickness grows outwards from the 30 x 20 body.
    r->setOutlineColor(SOLID);
    return r;
}

class UnseenNodes : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_COUNT);  // just the head and the scene view
        sf::Image pattern;
        pattern.create(16, 16);
        for (unsigned y = 0; y < 16; ++y)
            for (unsigned x = 0; x < 16; ++x) pattern.setPixel(x, y, sf::Color(x * 16, y * 16, 90));
        texture.loadFromImage(pattern);
        engine().scene_view->setCenter(VIEW_CENTRE);
        engine().scene_view->setSize(WINDOW_WIDTH * 0.2f, WINDOW_HEIGHT * 0.2f);
        // Matches the 0.2 by which the view size above is scaled.
        engine().world_zoom = 0.2f;
    }
    // The flag is shared by the whole program and frame() changes it, so it is put back for the
    // tests that follow.
    void TearDown() override { draw_only_what_shows = true; }

    sf::Image frame(bool leaving_out) {
        // Must be set before the drawing. The node stays in the list either way, so one scene can
        // be drawn both with and without the culling.
        draw_only_what_shows = leaving_out;
        draw_render_list_scaled(engine().window, nullptr);
        return test::grab_window();
    }

    sf::Texture texture;
};

struct Case {
    const char* what;
    // A maker rather than a finished drawable, because each node is built after its scene switch
    // and then handed over to add_node.
    std::function<OwnedDrawable(const sf::Texture&)> make;
    bool unseen;   // leaves_no_pixel
    bool outside;  // lies_outside the pass
};

TEST_F(UnseenNodes, AreJudgedByColourScaleAndBoundsAndLeavingThemOutKeepsTheFrame) {
    const Case cases[] = {
        {"a see-through sprite",
         [](const sf::Texture& t) {
             return sprite(t, {200, 100}, CLEAR_COLOURED);
         },
         true, false},
        {"a faint sprite",
         [](const sf::Texture& t) {
             // Alpha 1 is the least that can still change a pixel, so only an alpha of exactly 0
             // counts as see-through.
             return sprite(t, {200, 100}, {255, 255, 255, 1});
         },
         false, false},
        {"a sprite flattened to no width",
         [](const sf::Texture& t) {
             auto s = sprite(t, {200, 100}, SOLID);
             // Bounds without width overlap nothing, which is why this case is both unseen and
             // outside.
             s->setScale(0, 1);
             return s;
         },
         true, true},
        {"a sprite left of the pass",
         [](const sf::Texture& t) {
             // The texture is 16 wide, so the sprite spans 84..100 and only touches the pass's
             // left edge; touching counts as outside. One pixel further right, in the next case,
             // it overlaps.
             return sprite(t, {84, 100}, SOLID);
         },
         false, true},
        {"a sprite one pixel into the pass",
         [](const sf::Texture& t) {
             return sprite(t, {85, 100}, SOLID);
         },
         false, false},
        {"a sprite below the pass",
         [](const sf::Texture& t) {
             return sprite(t, {200, 267}, SOLID);
         },
         false, true},
        {"a turned sprite whose corner reaches in",
         [](const sf::Texture& t) {
             auto s = sprite(t, {90, 100}, SOLID);
             // Turns about the top-left corner, which puts the right-hand corner at 90 + 16 x
             // 0.707, about 101.3, just past the edge at 100.
             s->setRotation(45);
             return s;
         },
         false, false},
        {"a see-through text", [](const sf::Texture&) { return text(CLEAR_COLOURED, 0, SOLID); },
         true, false},
        {"a see-through text with an outline",
         [](const sf::Texture&) { return text(CLEAR_COLOURED, 2, SOLID); }, false, false},
        {"a see-through text with a see-through outline",
         [](const sf::Texture&) { return text(CLEAR_COLOURED, 2, CLEAR_COLOURED); }, true, false},
        {"a see-through rectangle without outline",
         [](const sf::Texture&) {
             return rectangle({200, 100}, CLEAR_COLOURED, 0);
         },
         true, false},
        {"a frame: see-through inside, outlined",
         [](const sf::Texture&) {
             return rectangle({200, 100}, CLEAR_COLOURED, 3);
         },
         false, false},
        {"a rectangle whose outline alone reaches into the pass",
         [](const sf::Texture&) {
             // The body spans 70..100 and stops at the edge; the outline of 4 carries it to 104,
             // so the bounds must include the outline.
             return rectangle({70, 100}, SOLID, 4);
         },
         false, false},
        {"a rectangle off the pass",
         [](const sf::Texture&) {
             // Even with its outline this one ends at 40 + 30 + 4 = 74, short of the pass.
             return rectangle({40, 100}, SOLID, 4);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a fresh list, so the node of the case before neither shows in the
        // frame nor shifts the index used below. The view is then set again, as the expected
        // bounds rest on it.
        switch_scene(SCENE_COUNT);
        engine().scene_view->setCenter(VIEW_CENTRE);
        engine().scene_view->setSize(WINDOW_WIDTH * 0.2f, WINDOW_HEIGHT * 0.2f);
        add_node(c.make(texture), 5);  // in the world, behind the view node
        // Index 0 is the head; the new node sorts in right after it, ahead of the view node.
        const RenderNode& node = render_list.nodes[1];
        EXPECT_EQ(leaves_no_pixel(node), c.unseen) << "judged by colour and scale";
        EXPECT_EQ(lies_outside(node, PASS_AREA), c.outside) << "judged by bounds";
        // The full frame is drawn first and the culled one second, from the same list, so the flag
        // is the only difference between them.
        const sf::Image all = frame(false), shown = frame(true);
        // Byte for byte, since leaving a node out may not alter even one pixel. A mismatch ends
        // the test at that case, while the two judgements above are both reported first.
        ASSERT_EQ(std::memcmp(all.getPixelsPtr(), shown.getPixelsPtr(),
                              std::size_t(WINDOW_WIDTH) * WINDOW_HEIGHT * 4),
                  0)
            << "leaving the node out changed the frame";
    }
}

}  // namespace
}  // namespace fw
