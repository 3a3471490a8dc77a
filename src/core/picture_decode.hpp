// Decoding pictures off the main thread, many at once. A PNG decodes on one
// thread from start to end, so a level picture is also kept in tiles (the
// forge writes "Maps/Level1Front.png" as well as "Maps/Level1Front/C_R.tile",
// column C and row R of PICTURE_TILE_SIZE pixels, and the stamp that ties
// them to the picture): the tiles of all a level's pictures decode side by
// side, and the level starts in the time of one tile rather than of the
// largest picture.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/chunked_sprite.hpp"
#include "core/picture_stamp.hpp"

namespace fw {

struct DecodeRequest {
    std::string path;
    bool chunked;  // cut into texture chunks rather than kept whole
    // A chunked picture may decode from its tiles, side by side, when their
    // stamp matches: from the tiles alone if the whole file is missing.
    bool tiles;
};

struct DecodedPicture {
    sf::Vector2u size;
    sf::Image whole;                  // for a picture that is not chunked
    std::vector<ChunkPixels> chunks;  // for a chunked one, each at most limit x limit
};

// The tile files of a picture when every one of them exists; empty otherwise.
std::vector<std::string> picture_tile_paths(const std::string& path, sf::Vector2u size);
// The width and height a PNG file's header gives, or nothing.
std::optional<sf::Vector2u> png_size(const std::string& path);

// Where decoded pictures go, piece by piece, on the calling thread: part
// holds a whole picture or some of a chunked one's chunks (placed in the whole
// picture); drop voids what was handed over so far for a request, whose whole
// file may follow.
struct DecodeSink {
    std::function<void(std::size_t request, DecodedPicture& part)> part;
    std::function<void(std::size_t request)> drop;
};

// Decodes on worker threads and hands each file's pixels to sink as soon as
// it is decoded. Returns each request's size, or nothing for a picture that
// cannot be read or decoded.
std::vector<std::optional<sf::Vector2u>> decode_pictures_into(
    const std::vector<DecodeRequest>& requests, unsigned limit, const DecodeSink& sink);

// One result per request, in order; nothing for a file that cannot be read or
// decoded. Uses no GPU, so the callers make the textures afterwards.
std::vector<std::optional<DecodedPicture>> decode_pictures(
    const std::vector<DecodeRequest>& requests, unsigned limit);

}  // namespace fw
