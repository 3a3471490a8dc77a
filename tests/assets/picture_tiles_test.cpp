// The level pictures' tiles, which the game decodes side by side instead of
// the whole files: they must put the whole picture back together exactly.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <filesystem>

#include "core/picture_decode.hpp"
#include "inventory.hpp"

namespace fw::test {
namespace {

TEST(PictureTiles, EveryLevelPictureIsCutIntoTilesThatRebuildIt) {
    int pictures = 0;
    for (const MapRule& m : MAPS) {
        if (!std::filesystem::exists(source_dir() / "maps" / m.map)) continue;
        for (std::string_view name : m.pictures) {
            if (name.empty()) continue;
            const std::string path = (assets_dir() / "Maps" / name).string();
            SCOPED_TRACE(path);
            sf::Image whole;
            ASSERT_TRUE(whole.loadFromFile(path));
            const auto size = png_size(path);
            ASSERT_TRUE(size);
            EXPECT_EQ(*size, whole.getSize());
            const auto tiles = picture_tile_paths(path, whole.getSize());
            ASSERT_FALSE(tiles.empty()) << "tiles missing";
            const auto decoded = decode_pictures({{path, true, true}}, 4096);
            ASSERT_TRUE(decoded[0]);
            EXPECT_EQ(decoded[0]->size, whole.getSize());
            std::size_t covered = 0;
            for (const ChunkPixels& c : decoded[0]->chunks) {
                covered += std::size_t(c.size.x) * c.size.y;
                for (unsigned y = 0; y < c.size.y; ++y)
                    for (unsigned x = 0; x < c.size.x; ++x) {
                        const std::uint8_t* p = &c.rgba[(std::size_t(y) * c.size.x + x) * 4];
                        ASSERT_EQ(sf::Color(p[0], p[1], p[2], p[3]),
                                  whole.getPixel(c.offset.x + x, c.offset.y + y));
                    }
            }
            EXPECT_EQ(covered, std::size_t(whole.getSize().x) * whole.getSize().y);
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 7);
}

TEST(PictureTiles, AMissingTileFallsBackToTheWholePicture) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fw_tiles";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "wide");
    sf::Image whole;
    whole.create(1500, 40, sf::Color(10, 20, 30, 255));
    whole.setPixel(1400, 5, sf::Color::Red);
    ASSERT_TRUE(whole.saveToFile((dir / "wide.png").string()));
    sf::Image first;
    first.create(1024, 40, sf::Color(10, 20, 30, 255));
    ASSERT_TRUE(first.saveToFile((dir / "wide" / "0_0.png").string()));  // 1_0 is missing
    const std::string path = (dir / "wide.png").string();
    EXPECT_TRUE(picture_tile_paths(path, {1500, 40}).empty());
    const auto decoded = decode_pictures({{path, true, true}}, 4096);
    ASSERT_TRUE(decoded[0]);
    ASSERT_EQ(decoded[0]->chunks.size(), 1u);
    EXPECT_EQ(decoded[0]->chunks[0].size, sf::Vector2u(1500, 40));
    const std::uint8_t* red = &decoded[0]->chunks[0].rgba[(5 * 1500 + 1400) * 4];
    EXPECT_EQ(sf::Color(red[0], red[1], red[2], red[3]), sf::Color::Red);
    // A tile of the wrong size (stale) is not trusted either.
    ASSERT_TRUE(first.saveToFile((dir / "wide" / "1_0.png").string()));
    EXPECT_FALSE(picture_tile_paths(path, {1500, 40}).empty());
    const auto stale = decode_pictures({{path, true, true}}, 4096);
    ASSERT_TRUE(stale[0]);
    ASSERT_EQ(stale[0]->chunks.size(), 1u);
    EXPECT_EQ(stale[0]->chunks[0].size, sf::Vector2u(1500, 40));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fw::test
