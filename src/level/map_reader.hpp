// The Tiled JSON map as the game reads it: the map header, its layers (group
// layers nested), the objects of object layers and the tilesets with their
// wang sets. Only whole numbers reach the game, so every number is truncated
// toward zero; a text that is absent reads as empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/map_shape.hpp"

namespace fw {

// Files above this size are refused unread: no real map comes near it, and a
// huge file must not make the reader allocate without bound.
constexpr std::size_t MAX_MAP_FILE_SIZE = 64u * 1024u * 1024u;
// Deeper nesting than this is refused; Tiled's deepest is a few group layers.
constexpr int MAX_MAP_NESTING = 128;
// A map whose records would take more than this is refused: a file of empty
// records (three bytes each) would otherwise cost a hundred times its size.
// Counted as the size of every record plus every text and tile entry; real
// maps take a few megabytes.
constexpr std::size_t MAX_MAP_RECORD_BYTES = 256u * 1024u * 1024u;

struct MapPoint {
    float x = 0;
    float y = 0;
};

struct MapObject {
    bool point = false;
    bool visible = false;
    bool ellipse = false;
    std::uint32_t id = 0;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float rotation = 0;
    float opacity = 0;
    std::string name;
    std::string type;
    bool has_type = false;  // the object wrote "type" (else its "class", if any, is the type)
    std::vector<MapPoint> polygon;
    std::vector<MapPoint> polyline;
};

struct MapLayer {
    bool visible = false;
    bool locked = false;
    std::uint32_t id = 0;
    std::uint32_t width = 0;  // tile layers: size in tiles
    std::uint32_t height = 0;
    std::uint32_t imageheight = 0;  // image layers
    std::uint32_t imagewidth = 0;
    float offsetx = 0;
    float offsety = 0;
    float x = 0;
    float y = 0;
    float opacity = 0;
    std::string name;
    std::string type;
    std::string draworder;
    std::string image;
    std::string tintcolor;
    bool has_data = false;            // the layer carries tile data (a tile layer)
    std::vector<std::uint32_t> data;  // gids, row by row, when written as an array
    std::vector<MapObject> objects;   // object layers
    std::vector<MapLayer> layers;     // group layers
};

struct MapWangColor {
    std::uint32_t tile = 0;
    float probability = 0;
    std::string color;
    std::string name;
};

struct MapWangTile {
    std::uint32_t tileid = 0;
    std::vector<std::uint32_t> wangid;  // Tiled writes eight
};

struct MapWangSet {
    std::uint32_t tile = 0;
    std::string name;
    std::string type;
    std::vector<MapWangColor> colors;
    std::vector<MapWangTile> wangtiles;
};

struct MapTileset {
    std::uint32_t columns = 0;
    std::uint32_t firstgid = 0;
    std::uint32_t imagewidth = 0;
    float imageheight = 0;
    float margin = 0;
    float spacing = 0;
    std::uint32_t tilecount = 0;
    std::uint32_t tilewidth = 0;
    std::uint32_t tileheight = 0;
    std::string image;
    std::string name;
    std::string source;
    std::vector<MapWangSet> wangsets;
};

struct MapDocument {
    bool infinite = false;
    std::uint32_t width = 0;  // map size in tiles
    std::uint32_t height = 0;
    std::uint32_t tilewidth = 0;  // tile size in pixels
    std::uint32_t tileheight = 0;
    std::uint32_t nextlayerid = 0;
    std::uint32_t nextobjectid = 0;
    float compressionlevel = 0;
    std::string orientation;
    std::string renderorder;
    std::string tiledversion;
    std::string type;
    std::string version;
    std::vector<MapLayer> layers;
    std::vector<MapTileset> tilesets;
};

// The map in the file at path; none when the file is missing, unreadable,
// larger than MAX_MAP_FILE_SIZE, not valid JSON, nested too deeply, not a
// JSON object at the top, or too large in records (MAX_MAP_RECORD_BYTES).
// Reading takes time in proportion to the file's size.
// With shape, the same pass also records the JSON's form of the map.
std::optional<MapDocument> read_map(const std::string& path, MapShape* shape = nullptr);
// The same rules for a text already in memory.
std::optional<MapDocument> parse_map(std::string_view text, MapShape* shape = nullptr);

}  // namespace fw
