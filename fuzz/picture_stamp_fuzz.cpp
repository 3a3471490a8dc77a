// Fuzz target: the stamp beside a level picture's tiles, as text. Any text
// must be read whole or refused; what is read must write back to the same
// stamp. Laid as the stamp of a small picture's real tiles, no text may make
// the decoder give other pixels than the picture's own: with the whole file
// there, the picture itself; with it gone, the tiles' picture or nothing.
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/cell_tile_format.hpp"
#include "core/picture_decode.hpp"

namespace {

namespace fs = std::filesystem;

// Two tiles, the second narrower: 1024 + 6 pixels wide.
constexpr unsigned WIDTH = fw::PICTURE_TILE_SIZE + 6, HEIGHT = 4;
constexpr unsigned CHUNK_LIMIT = 4096;

struct Fixture {
    fs::path folder;
    sf::Image picture;
};

sf::Image drawn_picture() {
    sf::Image image;
    image.create(WIDTH, HEIGHT);
    for (unsigned y = 0; y < HEIGHT; ++y)
        for (unsigned x = 0; x < WIDTH; ++x)
            image.setPixel(x, y, sf::Color(x * 7 % 256, y * 60, (x + y) % 256, 255));
    return image;
}

// "Whole.png" with its tiles in "Whole/", and the same tiles in "Tiles/"
// with no "Tiles.png" beside them.
void lay_pictures(const Fixture& f) {
    f.picture.saveToFile((f.folder / "Whole.png").string());
    for (const char* name : {"Whole", "Tiles"}) {
        fs::create_directories(f.folder / name);
        for (unsigned t = 0; t < fw::tile_columns(WIDTH); ++t) {
            const unsigned left = t * fw::PICTURE_TILE_SIZE;
            const unsigned width = std::min(fw::PICTURE_TILE_SIZE, WIDTH - left);
            const std::vector<std::uint8_t> tile = fw::encode_cell_tile(
                f.picture.getPixelsPtr() + std::size_t(left) * 4, width, HEIGHT, WIDTH);
            std::ofstream(f.folder / name / fw::tile_file_name(WIDTH, t), std::ios::binary)
                .write(reinterpret_cast<const char*>(tile.data()), std::streamsize(tile.size()));
        }
    }
}

const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture made;
        std::string folder = (fs::temp_directory_path() / "ferrowend-stamp-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::abort();
        made.folder = folder;
        made.picture = drawn_picture();
        lay_pictures(made);
        return made;
    }();
    return f;
}

bool same_stamp(const fw::PictureStamp& a, const fw::PictureStamp& b) {
    return a.width == b.width && a.height == b.height && a.picture_hash == b.picture_hash &&
           a.tile_hashes == b.tile_hashes;
}

// Every chunk's pixels are the picture's at the chunk's place, and the chunks
// cover the decoded size. A stamp may name fewer tiles than lie in the folder
// (a smaller picture than older art left tiles for), never other pixels.
bool shows_the_picture(const fw::DecodedPicture& decoded, const sf::Image& picture) {
    if (decoded.size.x > WIDTH || decoded.size.y > HEIGHT) return false;
    std::size_t covered = 0;
    for (const fw::ChunkPixels& c : decoded.chunks) {
        if (c.offset.x + c.size.x > decoded.size.x || c.offset.y + c.size.y > decoded.size.y)
            return false;
        for (unsigned y = 0; y < c.size.y; ++y)
            for (unsigned x = 0; x < c.size.x; ++x) {
                const sf::Color p = picture.getPixel(c.offset.x + x, c.offset.y + y);
                const std::uint8_t* q = &c.rgba[4 * (std::size_t(y) * c.size.x + x)];
                if (p.r != q[0] || p.g != q[1] || p.b != q[2] || p.a != q[3]) return false;
            }
        covered += std::size_t(c.size.x) * c.size.y;
    }
    return covered == std::size_t(decoded.size.x) * decoded.size.y;
}

void lay_stamp(const fs::path& tiles, const std::string& text) {
    std::ofstream(tiles / fw::PICTURE_STAMP_FILE, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fixture();
    // Registered after the fixture is made, so it runs before the fixture goes.
    std::atexit([] { fs::remove_all(fixture().folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto stamp = fw::parse_stamp(text)) {
        const std::size_t tiles =
            std::size_t(fw::tile_columns(stamp->width)) * fw::tile_rows(stamp->height);
        if (stamp->tile_hashes.size() != tiles) __builtin_trap();
        const auto again = fw::parse_stamp(fw::format_stamp(*stamp));
        if (!again || !same_stamp(*again, *stamp)) __builtin_trap();
    }
    const Fixture& f = fixture();
    for (const char* name : {"Whole", "Tiles"}) {
        lay_stamp(f.folder / name, text);
        const std::string path = (f.folder / (std::string(name) + ".png")).string();
        const auto decoded = fw::decode_pictures({{path, true, true}}, CHUNK_LIMIT)[0];
        // With the picture's own file there, it is what shows, whole.
        if (std::string(name) == "Whole" && (!decoded || decoded->size != f.picture.getSize()))
            __builtin_trap();
        if (decoded && !shows_the_picture(*decoded, f.picture)) __builtin_trap();
    }
    return 0;
}
