// Which sprites the screen pass may take: only those whose texels land on
// whole pixels of the screens' art, and among them only those nothing drawn
// at full resolution before them covers; and the pass only where the views
// show the logical screen over a background of that art.
#include "core/screen_pass.hpp"

#include <gtest/gtest.h>

#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

sf::Texture art_texture(bool smooth) {
    sf::Image image;
    image.create(16, 16, sf::Color(90, 60, 30));
    sf::Texture texture;
    texture.loadFromImage(image);
    texture.setSmooth(smooth);
    return texture;
}

// One sprite setup and the expected answer. Each refused row differs from an accepted one in a
// single property, so a failure points at the rule that broke.
struct Placement {
    const char* what;
    sf::Vector2f position;
    sf::Vector2f scale;
    sf::Vector2f origin;
    float rotation;
    bool smooth;
    bool on_grid;
};

TEST(ScreenArtGrid, TakesOnlySpritesWhoseTexelsLandOnWholeArtPixels) {
    // An art pixel is 8 logical pixels wide, so 68 lies half a pixel off while 64 fits. What
    // counts is where the texel edges land, not the position alone: with origin 9 and scale 8,
    // position 72 puts the left edge at 72 - 72 = 0, but origin 8.5 puts it at 4. A scale of 0 is
    // refused although it is a multiple of 8.
    const Placement placements[] = {
        {"at whole art pixels", {64, 32}, {8, 8}, {0, 0}, 0, false, true},
        {"centred, the centre on whole art pixels", {72, 376}, {8, 8}, {9, 9}, 0, false, true},
        {"twice the art's pixels", {16, 8}, {16, 16}, {0, 0}, 0, false, true},
        {"mirrored", {128, 0}, {-8, 8}, {0, 0}, 0, false, true},
        {"half an art pixel right", {68, 32}, {8, 8}, {0, 0}, 0, false, false},
        {"centred on half a texel", {72, 376}, {8, 8}, {8.5f, 9}, 0, false, false},
        {"turned", {64, 32}, {8, 8}, {0, 0}, 5, false, false},
        {"at another scale", {64, 32}, {3, 3}, {0, 0}, 0, false, false},
        {"flattened", {64, 32}, {0, 0}, {0, 0}, 0, false, false},
        {"smoothed", {64, 32}, {8, 8}, {0, 0}, 0, true, false},
    };
    for (const Placement& p : placements) {
        // The sprite keeps only a pointer to its texture, so the texture needs a name that lives
        // through the check.
        const sf::Texture texture = art_texture(p.smooth);
        sf::Sprite sprite(texture);
        sprite.setPosition(p.position);
        sprite.setScale(p.scale);
        sprite.setOrigin(p.origin);
        sprite.setRotation(p.rotation);
        EXPECT_EQ(on_screen_art_grid(sprite), p.on_grid) << p.what;
    }
}

// A screen of the menus' kind: the background, a turning record, a grid
// picture over the record, another beside it, a text.
class ScreenPassChoice : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_COUNT);
        background = set_background(&texture, 120);  // 16 texels x 120 covers the screen
        record = make_sprite(&texture, {1504, 552}, 8, 50);
        // The middle of the 16 texel square, so the record turns around its centre at (1504, 552).
        // Before turning it spans 1440 to 1568 across and 488 to 616 down, the square that
        // over_record fills from its top left corner.
        record->setOrigin(8, 8);
        record->setRotation(12);
        over_record = make_sprite(&texture, {1440, 488}, 8, 50);
        beside = make_sprite(&texture, {0, 0}, 8, 40);
        auto label = std::make_unique<sf::Text>("Play", *game_font(), 70);
        label->setPosition(24, 8);
        add_drawable(std::move(label), 5);
    }
    // Finds the node's place in the render list, which is also its place in the pass choice. A
    // handle that is not listed gives the list's size, which is no valid index, so callers pass
    // handles of nodes still in the list.
    std::size_t index_of(RenderHandle handle) const {
        for (std::size_t i = 0; i < render_list.nodes.size(); ++i)
            if (render_list.nodes[i].handle() == handle) return i;
        return render_list.nodes.size();
    }
    // Built with the fixture, before SetUp runs, because the sprites made there point at it.
    sf::Texture texture = art_texture(false);
    SpriteHandle background = nullptr;
    SpriteHandle record = nullptr;
    SpriteHandle over_record = nullptr;
    SpriteHandle beside = nullptr;
};

TEST_F(ScreenPassChoice, GridArtCoveringWhatIsDrawnAtFullResolutionStaysOutOfThePass) {
    ASSERT_TRUE(screen_pass_applies(render_list));
    std::vector<char> in_pass;
    choose_screen_pass_nodes(render_list, in_pass);
    // The choice holds one entry per node in list order; the lookups below rely on that.
    ASSERT_EQ(in_pass.size(), render_list.nodes.size());
    EXPECT_TRUE(in_pass[index_of(background)]) << "the background";
    EXPECT_FALSE(in_pass[index_of(record)]) << "the turning record is drawn at full resolution";
    EXPECT_FALSE(in_pass[index_of(over_record)]) << "it would go under the record";
    EXPECT_TRUE(in_pass[index_of(beside)]) << "nothing before it covers it";
    // Entries are 0 or 1, so their sum is the number of nodes taken: the background and the sprite
    // beside the record. This catches a wrongly taken node that has no check of its own.
    int taken = 0;
    for (char c : in_pass) taken += c;
    EXPECT_EQ(taken, 2) << "the text and the view stay out";
}

TEST_F(ScreenPassChoice, AppliesOnlyWhereTheViewsShowTheLogicalScreenOverGridArt) {
    // Resizing a view keeps its centre, so only the magnification differs here. Each view change
    // is undone before the next one, so that every refusal has one view setting behind it.
    engine().scene_view->setSize(WINDOW_WIDTH * 0.2f, WINDOW_HEIGHT * 0.2f);
    EXPECT_FALSE(screen_pass_applies(render_list)) << "a magnifying view";
    engine().scene_view->setSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    engine().scene_view->setCenter(970, 540);
    EXPECT_FALSE(screen_pass_applies(render_list)) << "a view moved off the screen";
    engine().scene_view->setCenter(960, 540);
    // Shows that the view is fully restored; from here on a refusal comes from the background.
    ASSERT_TRUE(screen_pass_applies(render_list));
    // 16 texels at 60 reach 960, half the width of the screen.
    background->setScale(60, 60);
    EXPECT_FALSE(screen_pass_applies(render_list)) << "a background short of the screen";
    background->setScale(120, 120);
    // Half of an 8 pixel art pixel, with the size back to covering 1920.
    background->setPosition(4, 0);
    EXPECT_FALSE(screen_pass_applies(render_list)) << "a background off the art's grid";
}

}  // namespace
}  // namespace fw
