// The stamp the forge writes beside a level picture's tiles
// ("Maps/Level1Front/stamp.txt"): the picture's size, the content hash of its
// file and of each tile file. The game decodes the tiles only when the stamp
// names the picture it has and each tile's bytes hash as stamped, so a
// leftover tile from older art (same size, other pixels) is never drawn.
// Header-only: the forge writes the format and does not link the game.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fw {

inline constexpr const char* PICTURE_STAMP_FILE = "stamp.txt";
inline constexpr const char* PICTURE_STAMP_HEADER = "picture-tiles 2";
constexpr unsigned PICTURE_TILE_SIZE = 1024;

// Tells versions of the art apart (not a guard against someone forging a
// collision on purpose). Four lanes of eight bytes each, multiplied and
// folded, so a level start hashes its files at memory speed rather than a
// byte at a time; the forge and the game run on the same machine, so the
// words' byte order is theirs.
inline std::uint64_t content_hash(const void* data, std::size_t size) {
    constexpr std::uint64_t PRIME = 0x9E3779B97F4A7C15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    auto mix = [](std::uint64_t h, std::uint64_t word) {
        h = (h ^ word) * PRIME;
        return h ^ (h >> 29);
    };
    std::uint64_t lanes[4] = {1, 2, 3, 4};
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32)
        for (int l = 0; l < 4; ++l) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at + 8 * l, 8);
            lanes[l] = mix(lanes[l], word);
        }
    std::uint64_t h = mix(14695981039346656037ull, size);
    for (std::uint64_t lane : lanes) h = mix(h, lane);
    for (; at < size; ++at) h = mix(h, bytes[at]);
    return mix(h, h >> 32);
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
// The file name of tile t (row by row) of a picture width pixels wide, in
// the format of cell_tile_format.hpp.
inline std::string tile_file_name(unsigned width, std::size_t t) {
    const unsigned columns = tile_columns(width);
    return std::to_string(t % columns) + "_" + std::to_string(t / columns) + ".tile";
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
