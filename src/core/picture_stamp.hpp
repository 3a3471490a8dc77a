// The stamp the forge writes beside a level picture's tiles
// ("Maps/Level1Front/stamp.txt"): the picture's size, the content hash of its
// file and of each tile file. The game decodes the tiles only when the stamp
// names the picture it has and each tile's bytes hash as stamped, so a
// leftover tile from older art (same size, other pixels) is never drawn.
// Header-only: the forge writes the format and does not link the game.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fw {

inline constexpr const char* PICTURE_STAMP_FILE = "stamp.txt";
inline constexpr const char* PICTURE_STAMP_HEADER = "picture-tiles 1";
constexpr unsigned PICTURE_TILE_SIZE = 1024;

// FNV-1a, 64 bits: tells versions of the art apart (not a guard against
// someone forging a collision on purpose).
inline std::uint64_t content_hash(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

struct PictureStamp {
    unsigned width = 0, height = 0;
    std::uint64_t picture_hash = 0;
    std::vector<std::uint64_t> tile_hashes;  // row by row, column by column
};

inline unsigned tile_columns(unsigned width) {
    return (width + PICTURE_TILE_SIZE - 1) / PICTURE_TILE_SIZE;
}
inline unsigned tile_rows(unsigned height) {
    return (height + PICTURE_TILE_SIZE - 1) / PICTURE_TILE_SIZE;
}
// The file name of tile t (row by row) of a picture width pixels wide.
inline std::string tile_file_name(unsigned width, std::size_t t) {
    const unsigned columns = tile_columns(width);
    return std::to_string(t % columns) + "_" + std::to_string(t / columns) + ".png";
}

inline std::string hex_of(std::uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

inline std::string format_stamp(const PictureStamp& s) {
    std::string out = std::string(PICTURE_STAMP_HEADER) + "\n";
    out += "picture " + std::to_string(s.width) + " " + std::to_string(s.height) + " " +
           hex_of(s.picture_hash) + "\n";
    for (std::size_t t = 0; t < s.tile_hashes.size(); ++t)
        out += "tile " + tile_file_name(s.width, t) + " " + hex_of(s.tile_hashes[t]) + "\n";
    return out;
}

// Nothing unless the text is a whole stamp: the header, a non-empty size no
// larger than the reader's coordinate limit, and one line per tile in order.
inline std::optional<PictureStamp> parse_stamp(const std::string& text) {
    constexpr unsigned LARGEST_SIDE = 1u << 20;
    std::istringstream in(text);
    std::string line, word, name, hash;
    if (!std::getline(in, line) || line != PICTURE_STAMP_HEADER) return std::nullopt;
    PictureStamp s;
    if (!(in >> word >> s.width >> s.height >> hash) || word != "picture") return std::nullopt;
    if (s.width == 0 || s.height == 0 || s.width > LARGEST_SIDE || s.height > LARGEST_SIDE)
        return std::nullopt;
    auto read_hash = [](const std::string& h, std::uint64_t& out) {
        if (h.size() != 16 || h.find_first_not_of("0123456789abcdef") != std::string::npos)
            return false;
        out = std::stoull(h, nullptr, 16);
        return true;
    };
    if (!read_hash(hash, s.picture_hash)) return std::nullopt;
    const std::size_t tiles = std::size_t(tile_columns(s.width)) * tile_rows(s.height);
    s.tile_hashes.resize(tiles);
    for (std::size_t t = 0; t < tiles; ++t)
        if (!(in >> word >> name >> hash) || word != "tile" || name != tile_file_name(s.width, t) ||
            !read_hash(hash, s.tile_hashes[t]))
            return std::nullopt;
    if (in >> word) return std::nullopt;  // more than the stamp holds
    return s;
}

}  // namespace fw
