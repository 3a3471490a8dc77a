// The level pictures' tiles, which the game decodes side by side instead of
// the whole files: they must put the whole picture back together exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <filesystem>

#include "core/cell_tile_format.hpp"
#include "core/chunked_sprite.hpp"
#include "core/picture_decode.hpp"
#include "core/picture_stamp.hpp"
#include "inventory.hpp"
#include "support/harness.hpp"

namespace fw::test {
namespace {

// A tile file as the forge writes it, of the whole of picture.
void save_tile(const sf::Image& picture, const std::filesystem::path& file) {
    const sf::Vector2u size = picture.getSize();
    write_bytes(file, encode_cell_tile(picture.getPixelsPtr(), size.x, size.y, size.x));
}

// Each picture goes through decode_pictures, as the game does it, and the chunks are held against
// the same file loaded whole by SFML, pixel by pixel and in both directions: what a chunk holds
// must be right, and what no chunk holds must be invisible.
TEST(PictureTiles, EveryLevelPictureIsCutIntoTilesThatRebuildIt) {
    int pictures = 0;
    for (const MapRule& m : MAPS) {
        // A map whose source is not in the source folder is skipped; the count at the end of the
        // test keeps such skips from passing unnoticed.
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
            // This has to be checked before decoding: decode_pictures falls back to the whole
            // picture when a tile is missing, and the pixels compared below would then match
            // without a single tile having been read.
            const auto tiles = picture_tile_paths(path, whole.getSize());
            ASSERT_FALSE(tiles.empty()) << "tiles missing";
            const auto decoded = decode_pictures({{path, true, true}}, 4096);
            ASSERT_TRUE(decoded[0]);
            EXPECT_EQ(decoded[0]->size, whole.getSize());
            // The chunks leave out only empty air, each within one tile.
            const sf::Vector2u whole_size = whole.getSize();
            // One flag for each pixel of the picture, row after row, set by the chunk that holds
            // it.
            std::vector<bool> covered(std::size_t(whole_size.x) * whole_size.y, false);
            for (const ChunkPixels& c : decoded[0]->chunks) {
                // The last pixel inside the chunk, not the edge after it. With tiles 1024 wide, a
                // chunk at 0 that is 1024 wide ends at pixel 1023, and 1023 / 1024 is still tile
                // 0; the edge, 1024, would already count as tile 1.
                const sf::Vector2u last = c.offset + c.size - sf::Vector2u(1, 1);
                EXPECT_TRUE(c.offset.x / PICTURE_TILE_SIZE == last.x / PICTURE_TILE_SIZE &&
                            c.offset.y / PICTURE_TILE_SIZE == last.y / PICTURE_TILE_SIZE)
                    << "a chunk at " << c.offset.x << "," << c.offset.y
                    << " is not from one stamped tile";
                for (unsigned y = 0; y < c.size.y; ++y)
                    for (unsigned x = 0; x < c.size.x; ++x)
                        covered[std::size_t(c.offset.y + y) * whole_size.x + c.offset.x + x] = true;
                // A tile file carries its cell kinds beside its pixels, so they could disagree
                // while every pixel is right. Working them out again from the decoded pixels
                // catches that.
                EXPECT_TRUE(c.cells == classify_cells(c.rgba.data(), c.size))
                    << "the tile's cell kinds are not those its pixels give, at " << c.offset.x
                    << "," << c.offset.y;
                for (unsigned y = 0; y < c.size.y; ++y)
                    for (unsigned x = 0; x < c.size.x; ++x) {
                        const std::uint8_t* p = &c.rgba[(std::size_t(y) * c.size.x + x) * 4];
                        // An ASSERT, so that one wrong pixel ends the test instead of printing a
                        // failure for every pixel of a shifted picture.
                        ASSERT_EQ(sf::Color(p[0], p[1], p[2], p[3]),
                                  whole.getPixel(c.offset.x + x, c.offset.y + y));
                    }
            }
            // Counted first and checked once after the loops, so a missing chunk gives one failure
            // with the number of lost pixels.
            std::size_t left_out_visible = 0;
            for (unsigned y = 0; y < whole_size.y; ++y)
                for (unsigned x = 0; x < whole_size.x; ++x)
                    left_out_visible +=
                        !covered[std::size_t(y) * whole_size.x + x] && whole.getPixel(x, y).a != 0;
            EXPECT_EQ(left_out_visible, 0u) << "pixels that show are in no chunk";
            ++pictures;
        }
    }
    // The loops above pass over absent maps and empty names, so they could finish having checked
    // nothing. The exact count must be changed along with the pictures in MAPS.
    EXPECT_EQ(pictures, 7);
}

TEST(PictureTiles, AMissingTileFallsBackToTheWholePicture) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fw_tiles";
    // An ASSERT that fails below returns before the removal at the end, so an earlier run may have
    // left its files here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "wide");
    sf::Image whole;
    whole.create(1500, 40, sf::Color(10, 20, 30, 255));
    // Column 1400 lies past the first tile's 1024 columns, in the part whose tile is missing.
    // Finding this pixel red afterwards shows that the whole picture was read.
    whole.setPixel(1400, 5, sf::Color::Red);
    ASSERT_TRUE(whole.saveToFile((dir / "wide.png").string()));
    sf::Image first;
    first.create(1024, 40, sf::Color(10, 20, 30, 255));
    save_tile(first, dir / "wide" / "0_0.tile");  // 1_0 is missing
    const std::string path = (dir / "wide.png").string();
    EXPECT_TRUE(picture_tile_paths(path, {1500, 40}).empty());
    const auto decoded = decode_pictures({{path, true, true}}, 4096);
    ASSERT_TRUE(decoded[0]);
    // A single chunk of the full 1500 x 40 is the mark of the whole picture; a chunk taken from a
    // tile would be at most 1024 wide.
    ASSERT_EQ(decoded[0]->chunks.size(), 1u);
    EXPECT_EQ(decoded[0]->chunks[0].size, sf::Vector2u(1500, 40));
    // The chunk starts at the picture's corner, so the picture's coordinates serve as they are:
    // pixel 5 * 1500 + 1400 = 8900, at four bytes each, is byte 35600.
    const std::uint8_t* red = &decoded[0]->chunks[0].rgba[(5 * 1500 + 1400) * 4];
    EXPECT_EQ(sf::Color(red[0], red[1], red[2], red[3]), sf::Color::Red);
    // A tile of the wrong size (stale) is not trusted either.
    save_tile(first, dir / "wide" / "1_0.tile");
    // Both tile files now exist, so their paths are returned although 1_0 is 1024 wide where 476
    // columns remain. Turning the tiles down is left to decode_pictures.
    EXPECT_FALSE(picture_tile_paths(path, {1500, 40}).empty());
    const auto stale = decode_pictures({{path, true, true}}, 4096);
    ASSERT_TRUE(stale[0]);
    ASSERT_EQ(stale[0]->chunks.size(), 1u);
    EXPECT_EQ(stale[0]->chunks[0].size, sf::Vector2u(1500, 40));
    std::filesystem::remove_all(dir);
}

// A 1500 x 40 picture in two stamped tiles, written as the forge writes
// them, so each case can spoil one thing.
class StampedTiles : public ::testing::Test {
  public:
    // Runs once from gtest and again from the test before each case, so it must rebuild everything
    // from an empty folder: a file spoiled by one case would otherwise reach the next. It is
    // public, like the helpers below, because the spoiling functions are not members and get the
    // fixture by reference.
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "wide");
        whole.create(1500, 40, sf::Color(10, 20, 30, 255));
        whole.setPixel(1400, 5, sf::Color::Red);
        ASSERT_TRUE(whole.saveToFile(path()));
        // The hash is taken from the PNG file's bytes, so the picture must be saved before this
        // line.
        PictureStamp stamp{1500, 40, hash_of(path()), {}};
        for (unsigned t = 0; t < 2; ++t) {
            sf::Image tile;
            tile.create(t == 0 ? 1024 : 476, 40);
            // The second tile takes columns 1024 to 1499, which is why it is 476 wide.
            tile.copy(whole, 0, 0, {int(t) * 1024, 0, int(tile.getSize().x), 40});
            save_tile(tile, tile_path(t));
            // Hashes go in by tile number, the order damage_stamped_tile counts on when it
            // replaces entry 1.
            stamp.tile_hashes.push_back(hash_of(tile_path(t)));
        }
        write_text(dir / "wide" / PICTURE_STAMP_FILE, format_stamp(stamp));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path() const { return (dir / "wide.png").string(); }
    std::string tile_path(unsigned t) const {
        return (dir / "wide" / tile_file_name(1500, t)).string();
    }
    static std::uint64_t hash_of(const std::string& file) {
        const std::vector<unsigned char> bytes = read_bytes(file);
        return content_hash(bytes.data(), bytes.size());
    }
    static void write_text(const std::filesystem::path& file, const std::string& text) {
        write_bytes(file, std::vector<unsigned char>(text.begin(), text.end()));
    }

    // Per process: suites of several checkouts may run side by side.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fw_stamped_" + std::to_string(getpid()));
    sf::Image whole;
};

// What decode_pictures is expected to use: the two tiles, the whole picture in one chunk, or
// neither, which gives an empty result.
enum class Source { TILES, WHOLE, NOTHING };

struct Spoil {
    const char* what;
    // A plain function pointer, so a case is either a free function or a lambda that captures
    // nothing; all it needs comes through the fixture.
    void (*apply)(const StampedTiles&);
    Source expected;
};

// The second tile rewritten at its size without the picture's red pixel.
void repaint_tile(const StampedTiles& f) {
    sf::Image same_size;
    same_size.create(476, 40, sf::Color(10, 20, 30, 255));
    // The stamp is left alone, so this well-formed tile of the right size differs from what was
    // stamped only by its hash.
    save_tile(same_size, f.tile_path(1));
}

// The second tile damaged by change, then stamped as it is: only reading
// it can tell.
void damage_stamped_tile(const StampedTiles& f, void (*change)(std::vector<unsigned char>&)) {
    std::vector<unsigned char> bytes = read_bytes(f.tile_path(1));
    change(bytes);
    write_bytes(f.tile_path(1), bytes);
    const std::vector<unsigned char> stamp_bytes = read_bytes(f.dir / "wide" / PICTURE_STAMP_FILE);
    const std::string text(stamp_bytes.begin(), stamp_bytes.end());
    std::optional<PictureStamp> stamp = parse_stamp(text);
    ASSERT_TRUE(stamp);
    // Only this hash is renewed; the picture's size and hash and the first tile's hash stay as
    // SetUp wrote them, so the stamp still matches every file.
    stamp->tile_hashes[1] = StampedTiles::hash_of(f.tile_path(1));
    StampedTiles::write_text(f.dir / "wide" / PICTURE_STAMP_FILE, format_stamp(*stamp));
}
void truncate_tile(std::vector<unsigned char>& b) {
    b.resize(b.size() / 2);
}
void break_a_cell_kind(std::vector<unsigned char>& b) {
    // The first byte after the header is a cell's kind, and one more than CELL_OPAQUE is a kind
    // that does not exist.
    b[CELL_TILE_HEADER] = CELL_OPAQUE + 1;
}
// A well-formed tile one row short of the 476 x 40 it stands for.
void make_a_row_short(std::vector<unsigned char>& b) {
    // Every byte is 200, alpha included, so the tile is full of visible pixels and its height is
    // all that is wrong with it.
    const std::vector<std::uint8_t> pixels(476 * 39 * 4, 200);
    b = encode_cell_tile(pixels.data(), 476, 39, 476);
}

// The picture's hash can be compared only while its file is there: with the file gone the stamped
// tiles are still used, but with the file redrawn they are refused.
TEST_F(StampedTiles, AreDecodedOnlyWhenTheStampMatchesElseTheWholePictureElseNothing) {
    const Spoil spoils[] = {
        {"nothing spoiled", [](const StampedTiles&) {}, Source::TILES},
        {"the whole picture missing",
         [](const StampedTiles& f) { std::filesystem::remove(f.path()); }, Source::TILES},
        {"a tile of the same size from other art", repaint_tile, Source::WHOLE},
        {"the whole picture redrawn since the tiles",
         [](const StampedTiles& f) {
             sf::Image redrawn = f.whole;
             // The size stays 1500 x 40 and the red pixel stays in place, so the changed file hash
             // alone gives the redrawing away, and the colour check after decoding still holds.
             redrawn.setPixel(3, 3, sf::Color::Green);
             ASSERT_TRUE(redrawn.saveToFile(f.path()));
         },
         Source::WHOLE},
        {"no stamp",
         [](const StampedTiles& f) {
             std::filesystem::remove(f.dir / "wide" / PICTURE_STAMP_FILE);
         },
         Source::WHOLE},
        {"a damaged stamp",
         [](const StampedTiles& f) {
             // The right header followed by a picture line that breaks off after the width, so the
             // stamp is refused for being incomplete.
             write_text(f.dir / "wide" / PICTURE_STAMP_FILE,
                        std::string(PICTURE_STAMP_HEADER) + "\npicture 1500");
         },
         Source::WHOLE},
        {"a stamped tile cut short",
         [](const StampedTiles& f) { damage_stamped_tile(f, truncate_tile); }, Source::WHOLE},
        {"a stamped tile with a cell kind that does not exist",
         [](const StampedTiles& f) { damage_stamped_tile(f, break_a_cell_kind); }, Source::WHOLE},
        {"a stamped tile of another size",
         [](const StampedTiles& f) { damage_stamped_tile(f, make_a_row_short); }, Source::WHOLE},
        {"a stamped tile cut short and no whole picture",
         [](const StampedTiles& f) {
             std::filesystem::remove(f.path());
             damage_stamped_tile(f, truncate_tile);
         },
         Source::NOTHING},
        {"a tile missing and no whole picture",
         [](const StampedTiles& f) {
             std::filesystem::remove(f.path());
             std::filesystem::remove(f.tile_path(1));
         },
         Source::NOTHING},
        {"a tile from other art and no whole picture",
         [](const StampedTiles& f) {
             std::filesystem::remove(f.path());
             repaint_tile(f);
         },
         Source::NOTHING},
    };
    for (const Spoil& s : spoils) {
        SetUp();
        s.apply(*this);
        const auto decoded = decode_pictures({{path(), true, true}}, 4096);
        if (s.expected == Source::NOTHING) {
            EXPECT_FALSE(decoded[0]) << s.what;
            continue;
        }
        ASSERT_TRUE(decoded[0]) << s.what;
        EXPECT_EQ(decoded[0]->size, sf::Vector2u(1500, 40)) << s.what;
        // The picture is opaque throughout, so no part is left out as empty air and each of the
        // two tiles gives exactly one chunk.
        EXPECT_EQ(decoded[0]->chunks.size(), s.expected == Source::TILES ? 2u : 1u) << s.what;
        // Tiles arrive in the order they finish decoding.
        const ChunkPixels& right =
            *std::find_if(decoded[0]->chunks.begin(), decoded[0]->chunks.end(),
                          [](const ChunkPixels& c) { return c.offset.x + c.size.x > 1400; });
        // From the picture's coordinates to the chunk's own. In the right tile, which starts at
        // 1024, this is (376, 5), so the byte is (5 * 476 + 376) * 4 = 11024; in the whole picture
        // it stays (1400, 5).
        const sf::Vector2u at = sf::Vector2u(1400, 5) - right.offset;
        const std::uint8_t* red = &right.rgba[(std::size_t(at.y) * right.size.x + at.x) * 4];
        // The repainted tile and the short one have no red here, so using either by mistake would
        // show in this colour as well as in the number of chunks.
        EXPECT_EQ(sf::Color(red[0], red[1], red[2], red[3]), sf::Color::Red) << s.what;
    }
}

}  // namespace
}  // namespace fw::test
