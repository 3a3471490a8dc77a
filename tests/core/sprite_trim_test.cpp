// A sprite cut to the texels that hold something draws the pixels the whole
// sprite draws; the cut keeps a texel of margin and leaves alone what it
// cannot judge.
#include "core/sprite_trim.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/harness.hpp"

namespace fw {
namespace {

// 32 x 32, see-through but for a patterned 11 x 9 patch at (11, 13), like a
// health cog's wheel, and one lone texel at (30, 2).
sf::Image cog_like() {
    sf::Image image;
    image.create(32, 32, sf::Color::Transparent);
    for (unsigned y = 13; y < 22; ++y)
        for (unsigned x = 11; x < 22; ++x)
            image.setPixel(x, y, sf::Color(x * 11, y * 9, (x + y) % 3 * 100, 255));
    // Far from the patch, so a rectangle that takes it in needs a much larger cut than one that
    // leaves it out.
    image.setPixel(30, 2, sf::Color(250, 250, 0, 255));
    return image;
}

class SpriteTrim : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        ASSERT_TRUE(texture.loadFromImage(cog_like()));
        // shown_part judges by these noted pixels, so they must be the same image the texture was
        // loaded from.
        note_texture_pixels(texture, cog_like());
        ASSERT_TRUE(target.create(240, 200));
    }
    // Runs before the texture member is destroyed, so the note does not outlive its texture.
    void TearDown() override { forget_texture_pixels(texture); }

    sf::Image drawn(const std::function<void()>& draw) {
        // The same blue under both drawings makes them comparable, and a pixel that is no longer
        // blue was drawn on.
        target.clear(sf::Color(0, 0, 255));
        draw();
        // A render texture's content is ready to be read only after display().
        target.display();
        return target.getTexture().copyToImage();
    }

    sf::Texture texture;
    sf::RenderTexture target;
};

TEST_F(SpriteTrim, ShownPartIsTheHoldingTexelsWithAMarginOrTheWholeWhenItCannotJudge) {
    struct Case {
        const char* what;
        sf::IntRect rect;
        sf::IntRect part;
    };
    // The patch covers x 11..21 and y 13..21; one texel of margin makes that 10..22 by 12..22,
    // hence {10, 12, 13, 11}. With the lone texel at (30, 2) the span grows to 10..31 by 1..22. In
    // the margin case the rectangle ends at x 16, so only the bottom edge has room to grow: 13..22
    // is 10 rows.
    const Case cases[] = {
        {"the patch within the frame", {0, 8, 28, 24}, {10, 12, 13, 11}},
        {"the lone texel too", {0, 0, 32, 32}, {10, 1, 22, 22}},
        {"a flipped rectangle names the same texels", {28, 32, -28, -24}, {10, 12, 13, 11}},
        {"the margin stops at the rectangle", {11, 13, 6, 30 - 13}, {11, 13, 6, 10}},
        {"nothing held", {0, 0, 8, 8}, {0, 0, 0, 0}},
        {"a rectangle reaching outside a repeated texture", {-8, 0, 64, 32}, {-8, 0, 64, 32}},
    };
    for (const Case& c : cases) EXPECT_EQ(shown_part(texture, c.rect), c.part) << c.what;
    sf::Texture unknown;
    ASSERT_TRUE(unknown.loadFromImage(cog_like()));
    // The same rectangle was cut to 22 x 22 above, so only the lacking note makes the difference.
    EXPECT_EQ(shown_part(unknown, {0, 0, 32, 32}), sf::IntRect(0, 0, 32, 32))
        << "a texture whose pixels were not noted is drawn whole";
    // Comes last because it changes the fixture's texture: the first case's rectangle would no
    // longer be cut.
    texture.setSmooth(true);
    EXPECT_EQ(shown_part(texture, {0, 8, 28, 24}), sf::IntRect(0, 8, 28, 24))
        << "a smoothed texture blends neighbours into the margin: drawn whole";
}

TEST_F(SpriteTrim, DrawsThePixelsOfTheWholeSprite) {
    struct Case {
        const char* what;
        sf::IntRect rect;
        sf::Vector2f position, scale;
        float rotation;
        sf::Color colour;
    };
    // A cut that shifts the picture shows up here under scaling, turning, flipping and mirroring.
    // In the first case the patch starts at 20 + 11 x 5 = 75 across and 10 + 13 x 5 = 75 down, and
    // the lone texel lands at (170, 20), all inside the target.
    const Case cases[] = {
        {"five times larger at whole pixels",
         {0, 0, 32, 32},
         {20, 10},
         {5, 5},
         0,
         sf::Color::White},
        {"turned by 45 degrees, lit at half",
         {0, 0, 32, 32},
         {120, 20},
         {5, 5},
         45,
         sf::Color(128, 128, 128)},
        {"at half a pixel, as a flipped frame",
         {28, 32, -28, -24},
         {40.5f, 60.5f},
         {1, 1},
         0,
         sf::Color::White},
        {"mirrored by its scale, off whole pixels",
         {0, 8, 28, 24},
         {200.3f, 30.7f},
         {-3, 2.5f},
         10,
         sf::Color(255, 255, 255, 160)},
    };
    for (const Case& c : cases) {
        sf::Sprite sprite(texture, c.rect);
        sprite.setPosition(c.position);
        sprite.setScale(c.scale);
        sprite.setRotation(c.rotation);
        sprite.setColor(c.colour);
        const sf::Image whole = drawn([&] { target.draw(sprite); });
        const sf::Image cut = drawn([&] { draw_sprite_trimmed(target, sprite); });
        // Counts drawn pixels so that two empty pictures cannot pass as equal. The smallest case
        // shows the 99 texels of the patch at their own size, well above the limit of 50.
        int changed = 0;
        for (unsigned y = 0; y < 200; ++y)
            for (unsigned x = 0; x < 240; ++x)
                changed += whole.getPixel(x, y) != sf::Color(0, 0, 255);
        EXPECT_GT(changed, 50) << c.what << ": the case shows the patch";
        // Compares all four bytes of each pixel with no tolerance; the 240 x 200 must match the
        // size the target was created with.
        EXPECT_EQ(std::memcmp(whole.getPixelsPtr(), cut.getPixelsPtr(), 240 * 200 * 4), 0)
            << c.what << ": the cut sprite differs from the whole one";
    }
}

}  // namespace
}  // namespace fw
