// The level pictures: each map's tile layers drawn with the autotiling
// tileset at one pixel per world pixel, transparent where a layer is empty.
#pragma once

#include <string>
#include <vector>

#include "canvas.hpp"
#include "outputs.hpp"

namespace fw::forge {

struct TileLayer {
    std::string name;
    int width = 0, height = 0;  // in tiles
    std::vector<int> tiles;     // tile index per cell, -1 empty, row-major
};

// The top-level tile layers of a Tiled JSON map, in file order; gids become
// tile indices (flip bits dropped). Throws on malformed JSON.
std::vector<TileLayer> read_tile_layers(const std::string& json_text);
Canvas render_layer(const TileLayer& layer);

// After the pictures are encoded: a stamp beside each level picture's tiles
// with the picture's size and the hashes of its file and of every tile file.
void add_tile_stamps(Outputs& o);
// After the files are written to out_dir: a level picture's tile folder keeps
// only what this run wrote there, so tiles of older art or of an older format
// (PNG tiles) do not linger in the build or the package.
void remove_stale_tiles(const Outputs& o, const std::string& out_dir);

}  // namespace fw::forge
