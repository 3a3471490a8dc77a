/*
 * Draws a picture once as a single texture and once cut into chunks no larger than a forced limit,
 * and requires both frames to match pixel for pixel. The fixture saves a generated picture as a
 * PNG and sets the limit; its tests load that file, check the chunks against the source picture,
 * then compare rendered frames. The limit is program-wide and has to be set before the load, and
 * it is put back to 0 afterwards so that later tests are not affected. A last test does the same
 * with a real level picture around the columns where chunks could end.
 */
#include "core/chunked_sprite.hpp"

#include <gtest/gtest.h>

#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// A picture where every pixel differs from its neighbours, with transparent
// and half-transparent patches, so a lost, doubled or shifted column or row
// at a seam changes the rendered frame.
sf::Image patterned_picture(unsigned width, unsigned height) {
    sf::Image picture;
    picture.create(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            // Patches of 7 x 5 pixels, every third one clear. At (0, 0) the sum is 0 and alpha is
            // 0; at (7, 0) it is 1 and alpha is 128 + 7 = 135.
            const auto alpha = static_cast<sf::Uint8>((x / 7 + y / 5) % 3 == 0 ? 0 : 128 + x % 128);
            picture.setPixel(x, y, sf::Color(x * 7 % 256, y * 11 % 256, (x ^ y) % 256, alpha));
        }
    return picture;
}

struct SeamCase {
    unsigned limit;
    sf::Vector2f view_centre;
    float zoom;  // world pixels per window pixel
};

class ChunkedPicture : public ::testing::TestWithParam<SeamCase> {
  protected:
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_COUNT);
        picture = patterned_picture(PICTURE_WIDTH, PICTURE_HEIGHT);
        // The loader takes a path, so the picture has to be on disk before a test body runs.
        ASSERT_TRUE(picture.saveToFile("wide_picture.png"));
        force_picture_chunk_limit(GetParam().limit);
    }
    // Runs after a failed assertion too, so the forced limit never outlives its test.
    void TearDown() override { force_picture_chunk_limit(0); }

    // The frame with the picture at the level pictures' depth, tint and light.
    template <class Sprite>
    sf::Image frame_with(DrawHandle<Sprite> sprite) {
        sprite->setColor(sf::Color(169, 169, 169, 255));
        const SeamCase& c = GetParam();
        engine().scene_view->setCenter(c.view_centre);
        engine().scene_view->setSize(WINDOW_WIDTH * c.zoom, WINDOW_HEIGHT * c.zoom);
        const sf::Image shot = test::render_frame();
        // Taken out before returning, so that the next frame shows only the other version of the
        // picture.
        remove_drawable(sprite);
        return shot;
    }

    static constexpr unsigned PICTURE_WIDTH = 530;
    static constexpr unsigned PICTURE_HEIGHT = 300;
    sf::Image picture;
};

TEST_P(ChunkedPicture, ChunksStayWithinTheLimitAndCoverThePictureOnce) {
    const ChunkedTexture* chunked = load_chunked_texture("wide_picture.png");
    ASSERT_NE(chunked, nullptr);
    EXPECT_EQ(chunked->getSize(), sf::Vector2u(PICTURE_WIDTH, PICTURE_HEIGHT));
    // Counts how often each picture pixel is held by a chunk. A 0 would be a gap and a 2 an
    // overlap, which would blend half-transparent pixels twice.
    std::vector<int> cover(PICTURE_WIDTH * PICTURE_HEIGHT, 0);
    for (const TextureChunk& chunk : chunked->chunks()) {
        const sf::Vector2u size = chunk.texture.getSize();
        EXPECT_LE(size.x, GetParam().limit);
        EXPECT_LE(size.y, GetParam().limit);
        const sf::Image pixels = chunk.texture.copyToImage();
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x) {
                const unsigned px = chunk.offset.x + x, py = chunk.offset.y + y;
                // These two checks also guard the index into the counts below.
                ASSERT_LT(px, PICTURE_WIDTH);
                ASSERT_LT(py, PICTURE_HEIGHT);
                ++cover[py * PICTURE_WIDTH + px];
                ASSERT_EQ(pixels.getPixel(x, y), picture.getPixel(px, py));
            }
    }
    EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), static_cast<long>(cover.size()));
}

TEST_P(ChunkedPicture, DrawsTheSameFrameAsOneWholeTexture) {
    settings.light_level = 0.6f;
    sf::Texture whole;
    ASSERT_TRUE(whole.loadFromImage(picture));
    const sf::Image expected = frame_with(make_sprite(&whole, {40, 24}, 1, 50));
    const sf::Image shot =
        frame_with(make_chunked_sprite(load_chunked_texture("wide_picture.png"), {40, 24}, 1, 50));
    // Two blank frames would also be equal, so the second count makes sure that more than a
    // quarter of the window differs from the blue background.
    int differing = 0, showing_picture = 0;
    for (unsigned y = 0; y < WINDOW_HEIGHT; ++y)
        for (unsigned x = 0; x < WINDOW_WIDTH; ++x) {
            differing += shot.getPixel(x, y) != expected.getPixel(x, y);
            showing_picture += expected.getPixel(x, y) != sf::Color(0, 0, 255, 255);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(showing_picture, int(WINDOW_WIDTH * WINDOW_HEIGHT / 4));
}

// At 530 x 300 a limit of 64 needs at least 9 x 5 chunks, while 4096 leaves the picture whole and
// so checks the chunked path without seams.
INSTANTIATE_TEST_SUITE_P(
    Seams, ChunkedPicture,
    ::testing::Values(SeamCase{64, {300, 160}, 0.25f},          // many chunks, 4x magnified
                      SeamCase{100, {307.37f, 171.71f}, 0.2f},  // fractional camera, 5x magnified
                      SeamCase{256, {320, 180}, 0.42f},         // a grid of 3 x 2
                      SeamCase{4096, {300, 160}, 0.3f}));       // one chunk

// Level1's pictures are 10496 px wide: with a 4096 limit, as on many GPUs,
// the front picture still draws exactly as one texture, also across the
// places where a 4096 chunk would end.
TEST(LevelPicture, TheWidestLevelPictureDrawsWholeUnderA4096Limit) {
    test::reset_program_state();
    switch_scene(SCENE_COUNT);
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile("Assets/Maps/Level1Front.png"));
    // Without a single texture of this width there is nothing to compare with.
    if (picture.getSize().x > sf::Texture::getMaximumSize()) GTEST_SKIP() << "no reference";
    force_picture_chunk_limit(4096);
    const ChunkedTexture* chunked = load_chunked_texture("Assets/Maps/Level1Front.png");
    // Put back before the assertion below, because a failed one leaves the test at once and no
    // TearDown follows here.
    force_picture_chunk_limit(0);
    ASSERT_NE(chunked, nullptr);
    for (const TextureChunk& c : chunked->chunks()) {
        EXPECT_LE(c.texture.getSize().x, 4096u);
        EXPECT_LE(c.texture.getSize().y, 4096u);
    }
    sf::Texture whole;
    ASSERT_TRUE(whole.loadFromImage(picture));
    // Multiples of the limit: 10496 pixels need at least three chunks, such as 4096 + 4096 + 2304.
    // The added 0.37 keeps the camera off whole pixels, where rounding at a seam would show.
    for (float seam : {4096.0f, 8192.0f}) {
        engine().scene_view->setCenter(seam + 0.37f, picture.getSize().y - 120.0f);
        engine().scene_view->setSize(WINDOW_WIDTH * 0.2f, WINDOW_HEIGHT * 0.2f);
        SpriteHandle reference = make_sprite(&whole, {0, 0}, 1, 50);
        const sf::Image expected = test::render_frame();
        remove_drawable(reference);
        ChunkedSpriteHandle chunks = make_chunked_sprite(chunked, {0, 0}, 1, 50);
        const sf::Image shot = test::render_frame();
        remove_drawable(chunks);
        int differing = 0, painted = 0;
        for (unsigned y = 0; y < WINDOW_HEIGHT; ++y)
            for (unsigned x = 0; x < WINDOW_WIDTH; ++x) {
                differing += shot.getPixel(x, y) != expected.getPixel(x, y);
                painted += expected.getPixel(x, y) != sf::Color(0, 0, 255, 255);
            }
        EXPECT_EQ(differing, 0) << "seam at " << seam;
        EXPECT_GT(painted, 10000) << "seam at " << seam;
    }
}

}  // namespace
}  // namespace fw
