/*
 * Routes a cell to the drawing code for its family and supplies the noise, rims and rivets those
 * families share. Pixel positions are local to the cell, while noise is keyed on world position,
 * so texture varies across a map yet repeats exactly for the same layout. The sheet is made
 * through the same path as a single cell.
 */
#include "tiles.hpp"

#include "noise.hpp"

namespace fw::forge {

const std::array<std::string_view, TILE_COUNT> TILE_NAMES = {
    "iron plate",
    "riveted iron floor",
    "brick",
    "copper plate",
    "hazard stripes",
    "steel girder",
    "pipe horizontal",
    "pipe vertical",
    "concrete",
    "grating",
    "wood deck",
    "brass trim",
    "dark iron",
    "hanging chain",
    "rivet panel",
    "stone",
    "factory wall",
    "window",
    "boiler",
    "pipe bundle",
    "girder lattice",
    "back brick",
    "gauge panel",
    "vent",
    "lamp",
    "shelf",
    "furnace glow",
    "cog decor",
    "chains",
    "ducts",
    "dark wall",
    "arch",
    "hull plank",
    "deck plank",
    "brass rail",
    "balloon canvas",
    "porthole",
    "rigging",
    "mast wood",
    "copper hull",
    "propeller housing",
    "cloud",
    "cabin wall",
    "rope",
    "sail",
    "lantern",
    "crate",
    "flag",
    "dock stone",
    "dock planks",
    "water",
    "crane girder",
    "warehouse wall",
    "warehouse window",
    "barrel",
    "cargo container",
    "test solid",
    "test platform",
    "test hazard",
    "test zone",
    "test back",
    "spare iron",
    "spare soot",
    "spare brass",
};

double TilePen::noise(int x, int y, int seed) const {
    return hash01(wx(x), wy(y), 7000 + seed * 31 + cell.index);
}

double TilePen::cell_noise(int seed) const {
    return hash01(cell.cx, cell.cy, 9100 + seed * 17 + cell.index);
}

// Open top and left edges are lit, and a different material gives a dark seam instead. Bottom and
// right come last, so they win the corners they share.
void solid_rims(const TilePen& p, Rgba light, Rgba dark) {
    const TileCell& t = p.cell;
    if (t.up != Near::SAME) p.rect(0, 0, TILE, 1, t.up == Near::EMPTY ? light : dark);
    if (t.left != Near::SAME) p.rect(0, 0, 1, TILE, t.left == Near::EMPTY ? light : dark);
    if (t.down != Near::SAME) p.rect(0, TILE - 1, TILE, 1, dark);
    if (t.right != Near::SAME) p.rect(TILE - 1, 0, 1, TILE, dark);
}

// Covers 2x2 pixels from (x, y). The shine is written last because it replaces the body colour at
// the top left.
void rivet(const TilePen& p, int x, int y, Rgba body, Rgba shine) {
    p.px(x, y, body);
    p.px(x + 1, y, body);
    p.px(x, y + 1, body);
    p.px(x + 1, y + 1, shade(body, 0.6));
    p.px(x, y, shine);
}

void draw_tile(Canvas& c, int x0, int y0, const TileCell& cell) {
    const TilePen pen{c, x0, y0, cell};
    if (cell.index < 16)
        draw_front_tile(pen);
    else if (cell.index < 32)
        draw_factory_tile(pen);
    else if (cell.index < 48)
        draw_airship_tile(pen);
    else
        draw_dock_tile(pen);
}

Canvas render_tileset() {
    Canvas sheet = make_canvas(TILE * TILE_COLUMNS, TILE * (TILE_COUNT / TILE_COLUMNS));
    for (int i = 0; i < TILE_COUNT; ++i) {
        // Neighbours stay EMPTY, so tiles appear with all their open-edge trim. Index 37 gets cell
        // (5, 2) and lands at pixel (80, 32).
        TileCell cell;
        cell.index = i;
        cell.cx = i % TILE_COLUMNS;
        cell.cy = i / TILE_COLUMNS;
        draw_tile(sheet, cell.cx * TILE, cell.cy * TILE, cell);
    }
    return sheet;
}

}  // namespace fw::forge
