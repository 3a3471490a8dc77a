// The level tileset: 64 materials of 16x16 pixels, each drawn from the cell's
// own material and what its four neighbours hold, so map authors paint
// materials and the rims, seams and shading follow from the layout.
#pragma once

#include <array>
#include <string_view>

#include "canvas.hpp"

namespace fw::forge {

inline constexpr int TILE = 16;
inline constexpr int TILE_COLUMNS = 16;
inline constexpr int TILE_COUNT = 64;

enum class Near { EMPTY, SAME, OTHER };

struct TileCell {
    int index = 0;       // 0..63, the gid minus one
    int cx = 0, cy = 0;  // the cell's grid position (variation, patterns)
    Near up = Near::EMPTY, down = Near::EMPTY, left = Near::EMPTY, right = Near::EMPTY;
};

// Draws one cell with its top-left at (x0, y0) of the canvas.
void draw_tile(Canvas& c, int x0, int y0, const TileCell& cell);

// The 256x64 tileset sheet, every tile drawn on its own (no neighbours).
Canvas render_tileset();

// Tile names for people editing maps, in index order.
extern const std::array<std::string_view, TILE_COUNT> TILE_NAMES;

// Drawing helpers shared by the tile families.
struct TilePen {
    Canvas& c;
    int x0, y0;
    const TileCell& cell;
    int wx(int x) const { return cell.cx * TILE + x; }  // world pixel x
    int wy(int y) const { return cell.cy * TILE + y; }
    void px(int x, int y, Rgba col) const {
        if (x >= 0 && y >= 0 && x < TILE && y < TILE) put(c, x0 + x, y0 + y, col);
    }
    void over(int x, int y, Rgba col) const {
        if (x >= 0 && y >= 0 && x < TILE && y < TILE) blend(c, x0 + x, y0 + y, col);
    }
    void rect(int x, int y, int w, int h, Rgba col) const {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) px(i, j, col);
    }
    Rgba at(int x, int y) const { return get(c, x0 + x, y0 + y); }
    double noise(int x, int y, int seed = 0) const;  // per world pixel, in [0, 1)
    double cell_noise(int seed = 0) const;           // per cell, in [0, 1)
};

// Rims for a solid block: light where the top or left is open, dark where
// the bottom or right is, and a dark seam against a different material.
void solid_rims(const TilePen& p, Rgba light, Rgba dark);
void rivet(const TilePen& p, int x, int y, Rgba body, Rgba shine);

void back_brick(const TilePen& p);
void back_plate(const TilePen& p, Rgba base, Rgba light, Rgba dark);

void draw_front_tile(const TilePen& p);    // indices 0..15
void draw_factory_tile(const TilePen& p);  // 16..31
void draw_airship_tile(const TilePen& p);  // 32..47
void draw_dock_tile(const TilePen& p);     // 48..63

}  // namespace fw::forge
