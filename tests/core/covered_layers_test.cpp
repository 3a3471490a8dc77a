// A picture draws only its cells that hold something, and what lies behind
// its opaque cells is drawn only where it shows.
#include "core/covered_layers.hpp"

#include <gtest/gtest.h>

#include "core/engine.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr sf::Uint8 CLEAR = 0, SOLID = 255;

// 96 x 64 pixels: six cells, each filled with one alpha, row by row.
sf::Image six_cells(const sf::Uint8 (&alpha)[6]) {
    // The cell index is row * 3 + column: pixel (40, 33) gives 1 * 3 + 1 = 4, the middle cell of
    // the second row.
    sf::Image picture;
    picture.create(96, 64);
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 96; ++x)
            picture.setPixel(x, y, sf::Color(200, 80, 40, alpha[y / 32 * 3 + x / 32]));
    return picture;
}

TEST(PictureCells, TellEmptyPartialAndOpaqueSquaresApart) {
    sf::Image picture = six_cells({CLEAR, CLEAR, SOLID, SOLID, 128, CLEAR});
    // One pixel is enough to change a cell's kind. This one, in the last row of cell 1, makes an
    // empty cell partial with alpha 1; the next, the bottom right corner of cell 3, makes an
    // opaque cell partial with alpha 254. Both lie on cell borders, so a scan that stops a row or
    // column early would miss them.
    picture.setPixel(40, 31, sf::Color(1, 2, 3, 1));
    picture.setPixel(31, 63, sf::Color(1, 2, 3, 254));
    const std::vector<CellFill> cells = classify_cells(picture.getPixelsPtr(), picture.getSize());
    const std::vector<CellFill> expected = {CellFill::EMPTY,   CellFill::PARTIAL, CellFill::OPAQUE,
                                            CellFill::PARTIAL, CellFill::PARTIAL, CellFill::EMPTY};
    EXPECT_EQ(cells, expected);
    // Edge cells are smaller than a whole cell.
    EXPECT_EQ(cell_grid({33, 65}), sf::Vector2u(2, 3));
}

class PictureOnTexture : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        ASSERT_TRUE(target.create(96, 64));
    }
    // The switch is program-wide and one test turns it off, so it is turned on again even if that
    // test fails.
    void TearDown() override { draw_only_what_shows = true; }

    // What the picture leaves on a red target when drawn replacing, not
    // blending: a drawn cell overwrites the red even where it is clear.
    sf::Image drawn_replacing(const sf::Image& picture) {
        EXPECT_TRUE(texture.load_from_image(picture));
        ChunkedSprite sprite;
        sprite.setTexture(texture);
        target.clear(sf::Color::Red);
        target.draw(sprite, sf::RenderStates(sf::BlendNone));
        // The texture can be read back properly only after display() has finished the drawing.
        target.display();
        return target.getTexture().copyToImage();
    }

    sf::RenderTexture target;
    ChunkedTexture texture;
};

TEST_F(PictureOnTexture, EmptyCellsAreNotDrawnAndTheOthersAre) {
    const sf::Image picture = six_cells({CLEAR, 128, SOLID, CLEAR, SOLID, CLEAR});
    const sf::Image shown = drawn_replacing(picture);
    for (unsigned cell = 0; cell < 6; ++cell) {
        // The middle of each cell: cell 4 is column 1, row 1, so (48, 48).
        const unsigned x = cell % 3 * 32 + 16, y = cell / 3 * 32 + 16;
        const bool empty = picture.getPixel(x, y).a == 0;
        EXPECT_EQ(shown.getPixel(x, y), empty ? sf::Color::Red : picture.getPixel(x, y)) << cell;
    }
    // With the switch off the clear cell 0 is drawn as well, and replacing leaves its own colour
    // with alpha 0 where the red was.
    draw_only_what_shows = false;
    EXPECT_EQ(drawn_replacing(picture).getPixel(16, 16), sf::Color(200, 80, 40, 0))
        << "the reference drawing draws every cell";
}

// Total area of rectangles.
float area_of(const std::vector<sf::FloatRect>& parts) {
    // Overlapping parts count twice, so a sum that is right also speaks against overlaps.
    float sum = 0;
    for (const sf::FloatRect& r : parts) sum += r.width * r.height;
    return sum;
}

// Three checks work together: each part lies inside the area, none touches the inside of an opaque
// cell, and the sum equals the open area. Parts that pass all three fill the open area without
// gaps or overlaps.
TEST(UncoveredParts, AreWhatTheOpaqueCellsLeaveOpenOfTheArea) {
    test::reset_program_state();
    ChunkedTexture texture;
    ASSERT_TRUE(texture.load_from_image(six_cells({SOLID, CLEAR, SOLID, 128, SOLID, SOLID})));
    ChunkedSprite picture;
    picture.setTexture(texture);
    picture.setPosition(100, 200);
    ASSERT_TRUE(hides_what_is_behind(picture));
    struct Case {
        const char* what;
        sf::FloatRect area;
        float open;  // square pixels left open
    };
    // Areas are in world coordinates, with the picture at (100, 200). The band reaches beyond it
    // on all sides: 116 * 84 = 9744, less four opaque cells of 1024, leaves 5648. What lies
    // outside the picture counts as open.
    const Case cases[] = {
        {"the whole picture: two cells open", {100, 200, 96, 64}, 2 * 32 * 32},
        {"inside one opaque cell", {104.5f, 203.25f, 20, 20}, 0},
        {"half a partial cell", {100, 248, 32, 16}, 32 * 16},
        {"a band outside the picture around it", {90, 190, 116, 84}, 116 * 84 - 4 * 32 * 32},
        {"nowhere near the picture", {0, 0, 50, 50}, 50 * 50},
    };
    // Used again for each case, so the sums fit only if a call drops the parts of the one before.
    std::vector<sf::FloatRect> parts;
    const sf::FloatRect solid_cells[] = {
        {100, 200, 32, 32}, {164, 200, 32, 32}, {132, 232, 32, 32}, {164, 232, 32, 32}};
    for (const Case& c : cases) {
        uncovered_parts(picture, c.area, parts);
        EXPECT_FLOAT_EQ(area_of(parts), c.open) << c.what;
        for (const sf::FloatRect& part : parts) {
            // The overlap equals the part itself only when no bit of it sticks out of the area.
            // For the opaque cells a shared edge is allowed, hence the tests for a width and
            // height above 0.
            sf::FloatRect inside;
            EXPECT_TRUE(c.area.intersects(part, inside) && inside == part) << c.what;
            for (const sf::FloatRect& solid : solid_cells)
                EXPECT_FALSE(solid.intersects(part, inside) && inside.width > 0 &&
                             inside.height > 0)
                    << c.what;
        }
    }
    // One step below full alpha in the tint is enough, even though the opaque cells' own pixels
    // are unchanged.
    picture.setColor(sf::Color(255, 255, 255, 254));
    EXPECT_FALSE(hides_what_is_behind(picture)) << "a see-through picture hides nothing";
}

// The chunks of a picture whose tiles hold empty air cover only part of it.
TEST(UncoveredParts, AreAlsoWhatNoChunkOfThePictureCovers) {
    test::reset_program_state();
    auto solid_chunk = [](unsigned x, unsigned y) {
        // All bytes are 255, so the chunk is one opaque white cell. Its kinds are worked out from
        // its own pixels once these are in place.
        ChunkPixels c{{x, y}, {32, 32}, std::vector<std::uint8_t>(32 * 32 * 4, SOLID), {}};
        c.cells = classify_cells(c.rgba.data(), c.size);
        return c;
    };
    ChunkedTexture texture;
    // The chunks hold the first and the last of the six cells. The size of the whole picture is
    // given apart, as the chunks alone don't show the four cells between them.
    ASSERT_TRUE(texture.load_from_chunks({solid_chunk(0, 0), solid_chunk(64, 32)}, {96, 64}));
    ChunkedSprite picture;
    picture.setTexture(texture);
    picture.setPosition(100, 200);
    ASSERT_TRUE(hides_what_is_behind(picture));
    std::vector<sf::FloatRect> parts;
    uncovered_parts(picture, {100, 200, 96, 64}, parts);
    EXPECT_FLOAT_EQ(area_of(parts), 96 * 64 - 2 * 32 * 32) << "the four cells no chunk holds";
    for (const sf::FloatRect& part : parts) {
        sf::FloatRect inside;
        for (const sf::FloatRect solid :
             {sf::FloatRect(100, 200, 32, 32), sf::FloatRect(164, 232, 32, 32)})
            EXPECT_FALSE(solid.intersects(part, inside) && inside.width > 0 && inside.height > 0);
    }
    // The area from x = 140 to 150 lies in the second cell, which spans 132 to 164, so all of its
    // 100 square pixels stay open.
    uncovered_parts(picture, {140, 200, 10, 10}, parts);
    EXPECT_FLOAT_EQ(area_of(parts), 100) << "inside a cell no chunk holds";
}

TEST(SpriteWithin, DrawsTheSpriteOnlyInsideTheParts) {
    test::reset_program_state();
    sf::Image pattern;
    pattern.create(8, 8);
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x) pattern.setPixel(x, y, sf::Color(x * 30, y * 30, 90));
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(pattern));
    // The sprite shows 40 x 30 pixels of an 8 x 8 texture, so it has to repeat. Starting at
    // texture column 3, the sixth column shown is 8, which wraps to 0.
    texture.setRepeated(true);
    sf::Sprite sprite(texture, {3, 5, 40, 30});
    sprite.setPosition(4, 2);
    sf::RenderTexture whole, within;
    ASSERT_TRUE(whole.create(48, 36) && within.create(48, 36));
    whole.clear(sf::Color::Blue);
    whole.draw(sprite);
    whole.display();
    within.clear(sf::Color::Blue);
    // The sprite covers x from 4 to 44 and y from 2 to 32, and each part sticks out over one of
    // its corners. The second starts 26 pixels into the sprite, at texture column 3 + 26 = 29, so
    // the pattern must go on from there and not begin anew.
    draw_sprite_within(within, sprite, sprite.getColor(), {{0, 0, 20, 10}, {30, 20, 18, 16}});
    within.display();
    const sf::Image a = whole.getTexture().copyToImage(), b = within.getTexture().copyToImage();
    for (unsigned y = 0; y < 36; ++y)
        for (unsigned x = 0; x < 48; ++x) {
            // The same two parts as above. The second needs no upper bounds, as it ends at the
            // target's edges, 48 and 36.
            const bool inside = (x < 20 && y < 10) || (x >= 30 && y >= 20);
            ASSERT_EQ(b.getPixel(x, y), inside ? a.getPixel(x, y) : sf::Color::Blue)
                << x << "," << y;
        }
}

}  // namespace
}  // namespace fw
