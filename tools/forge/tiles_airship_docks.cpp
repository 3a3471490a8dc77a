// Rows 2 and 3 of the tileset: the airship, the docks and the test blocks.
#include <algorithm>
#include <cmath>

#include "noise.hpp"
#include "palette.hpp"
#include "tiles.hpp"

namespace fw::forge {

namespace {

// Horizontal planks of a given height with staggered butt joints.
void planks(const TilePen& p, int height, Rgba dark, Rgba light, Rgba gap, int seed) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Rows are counted in world pixels so planks line up across cells even when the height
            // does not divide 16, as with the 5-pixel dock planks.
            const int row = p.wy(y) / height;
            // The last pixel row of a plank is the gap. Butt joints come every 40 pixels, shifted
            // by a per-row hash: a hash of 0.25 shifts by 10 and puts joints at world x 30, 70 and
            // so on.
            const bool joint = p.wy(y) % height == height - 1 ||
                               (p.wx(x) + int(hash01(row, 0, seed) * 40)) % 40 == 0;
            // Noise changes slowly along x, which draws the grain out lengthwise, and the row term
            // gives each plank its own streaks. The weights 0.6 and 0.4 add up to 1, splitting the
            // colour between grain and a fixed tone per plank.
            const double grain = value_noise(p.wx(x) / 5.0, row * 2.0 + y * 0.2, 0, seed);
            const Rgba col = mix(dark, light, grain * 0.6 + hash01(row, 1, seed) * 0.4);
            p.px(x, y, joint ? gap : col);
        }
}

void hull_plank(const TilePen& p) {
    planks(p, 4, ink("wood0"), ink("wood1"), ink("soot1"), 81);
}

void deck_plank(const TilePen& p) {
    planks(p, 4, ink("wood1"), ink("wood2"), ink("wood0"), 82);
    if (p.cell.up == Near::EMPTY) {
        p.rect(0, 0, TILE, 1, ink("wood3"));
        p.rect(0, 1, TILE, 1, ink("brass1"));
    }
    // Rims go on after the trim, so an open side darkens or lights the ends of the brass line too.
    solid_rims(p, ink("wood3"), ink("soot1"));
}

void brass_rail(const TilePen& p) {
    p.rect(0, 2, TILE, 2, ink("brass2"));
    p.rect(0, 2, TILE, 1, ink("brass3"));
    p.rect(0, 9, TILE, 1, ink("brass1"));
    // Posts 8 pixels apart at x 2 and 10 keep that spacing into the next cell. They are drawn
    // after the thin lower rail and so pass in front of it; pixels between the bars are not
    // touched.
    for (int x : {2, 10}) p.rect(x, 4, 2, 12, ink("brass1"));
    for (int x : {2, 10}) p.rect(x, 4, 1, 12, ink("brass2"));
}

void balloon(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // The sine has a 48-pixel period, twice the seam spacing, so neighbouring 24-pixel
            // gores alternate: world x 12 reaches parch2 and x 36 reaches parch0. Seams are drawn
            // over this, the horizontal ones last.
            const double band = std::sin(p.wx(x) * 3.14159 / 24.0);
            Rgba col = mix(ink("parch0"), ink("parch2"), 0.5 + 0.5 * band);
            if (p.wx(x) % 24 == 0) col = ink("wood1");
            if (p.wy(y) % 32 == 0) col = ink("parch0");
            p.px(x, y, col);
        }
}

void porthole(const TilePen& p) {
    hull_plank(p);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // The centre is 7.5 because a 16-pixel cell has its middle between pixels 7 and 8.
            // Distances above 5 form the ring, lit where x + y < 15, the upper left; the rest is
            // glass shaded from top to bottom.
            const double d = std::hypot(x - 7.5, y - 7.5);
            if (d < 6.5)
                p.px(x, y,
                     d > 5 ? (x + y < 15 ? ink("brass3") : ink("brass1"))
                           : mix(ink("sky3"), ink("sky1"), (y - 2) / 11.0));
        }
    p.px(5, 5, ink("steam2"));
    p.px(6, 5, ink("steam2"));
}

void rigging(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Two sets of diagonals, 8 pixels apart. Adding 1024, a multiple of 8, keeps the
            // difference from going negative near the map's left edge without moving a line. Other
            // pixels keep what is behind them.
            const int a = (p.wx(x) + p.wy(y)) % 8, b = (p.wx(x) - p.wy(y) + 1024) % 8;
            if (a == 0 || b == 0) p.px(x, y, ink("wood2"));
        }
}

void mast(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 3; x < 13; ++x) {
            const double u = (x - 3) / 9.0;
            Rgba col = mix(ink("wood2"), ink("wood0"), u);
            // Grain uses world y, so it runs on through stacked cells, but local x, so masts in
            // different columns look alike at the same height.
            if (value_noise(x * 0.7, p.wy(y) / 6.0, 0, 3) > 0.7) col = shade(col, 0.85);
            p.px(x, y, col);
        }
    // True for one cell in three (cy 0, 3, 6), giving an iron band every 48 pixels that sticks out
    // one pixel on both sides of the pole.
    if (p.wy(0) % 48 == 0) p.rect(2, 6, 12, 2, ink("iron2"));
}

void copper_hull(const TilePen& p) {
    back_plate(p, ink("copper1"), ink("copper2"), ink("copper0"));
    for (int x = 1; x < TILE; x += 5) rivet(p, x, 1, ink("copper2"), ink("copper3"));
    if (p.cell.up == Near::EMPTY) p.rect(0, 0, TILE, 1, ink("copper3"));
}

void propeller(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double dx = x - 7.5, dy = y - 7.5, d = std::hypot(dx, dy);
            // cos(3a) peaks three times a turn, and the 0.75 limit leaves blades about 28 degrees
            // wide. The hub is tested separately afterwards so that it covers the blade roots.
            const double a = std::atan2(dy, dx);
            if (d > 6 && d < 8)
                p.px(x, y, dx + dy < 0 ? ink("iron3") : ink("iron1"));
            else if (d < 6 && std::cos(3 * a) > 0.75)
                p.px(x, y, ink("wood2"));
            else if (d < 6)
                p.px(x, y, ink("soot2"));
            if (d < 1.5) p.px(x, y, ink("brass2"));
        }
}

void cloud(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double n = value_noise(p.wx(x) / 7.0, p.wy(y) / 5.0, 0, 91);
            // Rises from 0.25 on the border to 1 at the fourth pixel in. With noise between 0 and
            // 1 the middle is always filled, as 0.6 already passes 0.55, while a border pixel
            // needs noise above about 0.67; that makes the outline ragged.
            const double edge = std::min({x + 1, y + 1, TILE - x, TILE - y}) / 4.0;
            const double v = n * 0.6 + std::min(edge, 1.0) * 0.6;
            if (v > 0.55) p.px(x, y, v > 0.85 ? ink("steam2") : ink("sky3"));
        }
}

// Cabin walls: patterned wallpaper above a brass rail, panelled wainscot
// below, in 48 px storeys, with broad light falling across them.
void cabin_wall(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // The second modulo keeps the row in 0..47 even for a negative world y. Rows 0..29 are
            // wallpaper, 30 and 31 the rail, and 32..47 the panels.
            const int wx = p.wx(x), wy = p.wy(y), row = ((wy % 48) + 48) % 48;
            Rgba col;
            if (row < 30) {
                // Lattice lines run along both diagonals every 12 pixels, and a dot sits where
                // both remainders are 6, such as (6, 0), the middle of a diamond. 4800 is a
                // multiple of 12, so it only keeps the difference positive.
                const bool lattice = (wx + wy) % 12 == 0 || (wx - wy + 4800) % 12 == 0;
                const bool dot = (wx + wy) % 12 == 6 && (wx - wy + 4800) % 12 == 6;
                col = lattice ? ink("leather1") : dot ? ink("brass1") : ink("leather0");
            } else if (row < 32) {
                col = row == 30 ? ink("brass2") : ink("brass0");
            } else {
                const int px = wx % 24, py = row - 32;
                const bool frame = px < 2 || px > 21 || py < 2 || py > 13;
                col = ink("wood1");
                // Light on the panel's top and left and dark on its bottom and right make it look
                // raised. The later tests win where two edges meet.
                if (!frame && (px == 2 || py == 2)) col = ink("wood2");
                if (!frame && (px == 21 || py == 13)) col = ink("wood0");
                if (frame && (px == 0 || py == 0)) col = ink("wood0");
            }
            const double light = 0.82 + 0.3 * fbm(wx / 96.0, wy / 96.0, 0, 2, 61);
            p.px(x, y, shade(col, light));
        }
}

void rope(const TilePen& p) {
    for (int y = 0; y < TILE; ++y) {
        // The bright strand on the right is one pixel lower than on the left, which reads as a
        // twist. World y carries the three-pixel repeat over cell borders, since 16 is not a
        // multiple of 3.
        const int s = (p.wy(y)) % 3;
        p.px(7, y, s == 0 ? ink("wood3") : ink("wood2"));
        p.px(8, y, s == 1 ? ink("wood3") : ink("wood1"));
    }
}

void sail(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // The 0.3 slants the folds: going down 10 pixels moves them 3 to the left.
            const double fold = std::sin((p.wx(x) + p.wy(y) * 0.3) / 5.0);
            p.px(x, y, mix(ink("parch1"), ink("parch2"), 0.5 + 0.5 * fold));
        }
    if (p.wx(0) % 64 == 0) p.rect(0, 0, 1, TILE, ink("wood1"));
}

void lantern(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double d = std::hypot(x - 7.5, y - 9.0);
            // The glow is blended over the background, with alpha falling from 90 at the centre to
            // 45 halfway out and 0 at 7.5 pixels. It must come before the lantern body, or it
            // would tint the metal.
            if (d < 7.5) p.over(x, y, with_alpha(ink("fire3"), int(90 * (1 - d / 7.5))));
        }
    p.rect(7, 0, 2, 4, ink("iron1"));
    p.rect(5, 4, 6, 1, ink("brass2"));
    p.rect(5, 5, 6, 7, ink("brass1"));
    p.rect(6, 6, 4, 5, ink("fire4"));
    p.rect(5, 12, 6, 1, ink("brass0"));
}

// Stacked cargo behind the play: dark, sooty slats between iron-strapped
// posts, a stencilled band across the stack. Nothing of the breakable box's
// light planks, rim and corner-to-corner brace, so no one shoots at scenery.
void crate(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double grain = value_noise(p.wx(x) / 5.0, p.wy(y) / 2.0, 0, 64);
            Rgba col = mix(ink("soot3"), ink("wood1"), 0.2 + 0.25 * grain);
            if (y % 5 == 4) col = ink("soot2");                               // slat joints
            // Tested after the joints so the posts run unbroken past the slats. The stencilled
            // band below fills rows 6..8, between the joints at rows 4 and 9, and appears in even
            // cell rows only.
            if (x < 2 || x > 13) col = mix(ink("soot2"), ink("iron0"), 0.5);  // the posts
            p.px(x, y, col);
        }
    if (p.cell.cy % 2 == 0) p.rect(4, 6, 8, 3, mix(ink("soot3"), ink("parch0"), 0.25));
    if (p.cell.up != Near::SAME) p.rect(0, 0, TILE, 1, ink("soot2"));
}

void flag(const TilePen& p) {
    p.rect(1, 0, 2, TILE, ink("wood0"));
    for (int y = 1; y < 10; ++y)
        for (int x = 3; x < 15; ++x) {
            // Rounds to -1, 0 or 1, so the cloth stays within rows 0..10 and nothing is clipped.
            // Colour is picked from y before the shift, which makes the stripes bend with the
            // cloth.
            const int wave = int(std::round(std::sin(x * 0.7) * 1.0));
            const int yy = y + wave;
            p.px(x, yy, (y < 4) ? ink("fire1") : (y < 7 ? ink("brass2") : ink("fire1")));
        }
}

void dock_stone(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const int row = p.wy(y) / 8;
            // Odd courses shift by half of a 16-pixel block. The shifted x also keys the tone, so
            // a block split between two cells keeps one colour.
            const int wx = p.wx(x) + (row % 2) * 8;
            const bool joint = p.wy(y) % 8 == 7 || wx % 16 == 15;
            const double b = hash01(wx / 16, row, 61);
            Rgba col = mix(ink("stone0"), ink("steam0"), 0.2 + b * 0.5);
            if (p.noise(x, y) < 0.12) col = shade(col, 0.82);
            p.px(x, y, joint ? ink("soot2") : col);
        }
    if (p.cell.up == Near::EMPTY) p.rect(0, 0, TILE, 2, ink("stone1"));
    // The rims repaint the first row and any exposed sides over the two-row cap, leaving its
    // second row visible between them.
    solid_rims(p, ink("stone1"), ink("soot1"));
}

void dock_planks(const TilePen& p) {
    planks(p, 5, ink("wood0"), ink("wood2"), ink("soot1"), 62);
    if (p.cell.up == Near::EMPTY) p.rect(0, 0, TILE, 1, ink("wood3"));
    solid_rims(p, ink("wood3"), ink("soot0"));
}

void water(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Two sines of different length give w between -2 and 2, which 0.5 + 0.25 * w maps
            // onto 0..1. Foam needs w above 1.6, so it shows only where both crests nearly meet.
            const double w = std::sin(p.wx(x) / 4.0 + p.wy(y) * 0.9) + std::sin(p.wx(x) / 9.0);
            Rgba col = mix(ink("sea0"), ink("sea1"), 0.5 + 0.25 * w);
            if (w > 1.6) col = ink("steam1");
            p.px(x, y, col);
        }
    if (p.cell.up == Near::EMPTY)
        for (int x = 0; x < TILE; ++x) p.px(x, int(1.5 + std::sin(p.wx(x) / 3.0)), ink("steam2"));
}

void crane_girder(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const bool frame = y < 2 || y > 13 || x < 2 || x > 13;
            // A brace three pixels wide from top left to bottom right. Everything here uses local
            // coordinates, so the pattern repeats in each cell, and the openings keep the
            // background.
            const bool diag = std::abs(x - y) < 2;
            if (frame || diag) p.px(x, y, (x + y) % 7 == 0 ? ink("brass1") : ink("hazard"));
        }
    if (p.cell.up != Near::SAME) p.rect(0, 0, TILE, 1, ink("brass3"));
}

// Corrugated sheeting in 48 px panels, hung on riveted girts every 64 px,
// rust running down below each girt, lit unevenly.
void warehouse_wall(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const int wx = p.wx(x), wy = p.wy(y), k = wx % 4, girt = wy % 64;
            Rgba col = k == 0   ? ink("patina0")
                       : k == 1 ? ink("patina1")
                                : mix(ink("patina0"), ink("patina1"), 0.45);
            if (wx % 48 == 47) col = ink("soot2");
            if (wx % 48 == 0) col = mix(col, ink("steam0"), 0.3);
            const double streak = value_noise(wx / 2.0, wy / 24.0, 0, 52);
            // Falls from 1 at a girt to 0 forty pixels below it, lowering the rust threshold from
            // 0.8 to 0.65. A streak of 0.75 therefore rusts just under a girt but not far down.
            const double below = girt < 40 ? 1.0 - girt / 40.0 : 0.0;
            if (streak > 0.8 - 0.15 * below)
                col = mix(col, ink("copper0"), std::min(1.0, (streak - 0.65) * 2.5));
            // Girts are painted after the rust so that streaks start beneath them: a light top
            // row, two darker ones with rivets every 8 pixels, then a shadow row.
            if (girt < 3) col = girt == 0 ? ink("iron2") : ink("iron1");
            if (girt == 1 && wx % 8 == 4) col = ink("iron3");
            if (girt == 3) col = ink("soot2");
            const double light = 0.8 + 0.32 * fbm(wx / 128.0, wy / 128.0, 0, 2, 62);
            p.px(x, y, shade(col, light));
        }
}

void warehouse_window(const TilePen& p) {
    // The wall has to be drawn first, since the window replaces just its middle 12x10 pixels.
    warehouse_wall(p);
    p.rect(2, 3, 12, 10, ink("iron1"));
    for (int y = 4; y < 12; ++y)
        for (int x = 3; x < 13; ++x)
            p.px(x, y, (x == 7 || x == 8 || y == 7) ? ink("iron1") : ink("fire3"));
}

// A barrel in the shadows behind the play: dull staves and iron hoops.
void barrel(const TilePen& p) {
    for (int y = 1; y < TILE; ++y)
        for (int x = 2; x < 14; ++x) {
            const double u = (x - 2) / 11.0;
            // The sine is 0 at both sides and 1 in the middle, so the wood share runs from 0.1 to
            // 0.65 and back, rounding the barrel.
            Rgba col = mix(ink("soot3"), ink("wood1"), 0.1 + 0.55 * std::sin(u * 3.14159));
            if (y == 3 || y == 12) col = ink("iron0");
            p.px(x, y, col);
        }
    p.rect(3, 1, 10, 1, ink("soot2"));
}

void container(const TilePen& p) {
    // Colour comes from map position alone: four cells in a row share it, and it flips with each
    // step across or down. Cell (5, 2) gives 1 + 2 = 3, which is odd, so it takes the patina
    // colours.
    const bool red = (p.cell.cx / 4 + p.cell.cy) % 2 == 0;
    const Rgba dark = red ? ink("fire0") : ink("patina0");
    const Rgba light = red ? ink("fire1") : ink("patina1");
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) p.px(x, y, p.wx(x) % 3 == 0 ? dark : light);
    solid_rims(p, light, ink("soot1"));
}

void test_tile(const TilePen& p, Rgba fill, Rgba edge) {
    p.rect(0, 0, TILE, TILE, fill);
    // The loop order leaves the top right and bottom left corners light, as k = 15 repaints what k
    // = 0 darkened.
    for (int k = 0; k < TILE; ++k) {
        p.px(k, 0, edge);
        p.px(0, k, edge);
        p.px(k, TILE - 1, shade(edge, 0.6));
        p.px(TILE - 1, k, shade(edge, 0.6));
    }
}

// The test level's solid: a workshop floor of riveted iron plates laid in
// 32-px squares, with a worn workbench top of planks wherever it is open
// above, so the sandbox reads as a workshop rather than a grid.
void workshop_block(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const int wx = p.wx(x), wy = p.wy(y);
            // Dividing by 3 makes 3x3 pixel patches share one noise value, giving worn blotches
            // rather than speckle.
            Rgba col = mix(ink("iron0"), ink("iron1"), 0.35 + 0.3 * p.noise(x / 3, y / 3));
            if (wx % 32 == 0 || wy % 32 == 0) col = ink("soot2");  // plate seams
            if (wx % 32 == 1 || wy % 32 == 1) col = shade(ink("iron2"), 0.9);
            p.px(x, y, col);
        }
    for (int y : {3, 12})
        for (int x : {3, 12})
            if ((p.wx(x) / 16 + p.wy(y) / 16) % 2 == 0) rivet(p, x, y, ink("iron2"), ink("iron3"));
    solid_rims(p, ink("iron2"), ink("soot1"));
    // A different material above is not enough for a bench top. Where there is one, it is drawn
    // after the rims and hides them in rows 0..6.
    if (p.cell.up != Near::EMPTY) return;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Joints come every 48 pixels and move 7 to the left with each cell row, so in row 1
            // the first is at world x 41.
            const bool joint = (p.wx(x) + 7 * (p.wy(0) / 16)) % 48 == 0;
            const double grain = value_noise(p.wx(x) / 6.0, y * 1.5, 0, 57);
            p.px(x, y, joint ? ink("wood0") : mix(ink("wood1"), ink("wood2"), grain));
        }
    p.rect(0, 0, TILE, 1, ink("wood3"));
    p.rect(0, 5, TILE, 1, ink("brass1"));
    p.rect(0, 6, TILE, 1, ink("soot1"));
}

}  // namespace

void draw_airship_tile(const TilePen& p) {
    switch (p.cell.index) {
        case 32:
            return hull_plank(p);
        case 33:
            return deck_plank(p);
        case 34:
            return brass_rail(p);
        case 35:
            return balloon(p);
        case 36:
            return porthole(p);
        case 37:
            return rigging(p);
        case 38:
            return mast(p);
        case 39:
            return copper_hull(p);
        case 40:
            return propeller(p);
        case 41:
            return cloud(p);
        case 42:
            return cabin_wall(p);
        case 43:
            return rope(p);
        case 44:
            return sail(p);
        case 45:
            return lantern(p);
        case 46:
            return crate(p);
        // draw_tile sends only 32..47 here, so this case is 47. A new index needs its own case, or
        // it would be drawn as a flag.
        default:
            return flag(p);
    }
}

void draw_dock_tile(const TilePen& p) {
    switch (p.cell.index) {
        case 48:
            return dock_stone(p);
        case 49:
            return dock_planks(p);
        case 50:
            return water(p);
        case 51:
            return crane_girder(p);
        case 52:
            return warehouse_wall(p);
        case 53:
            return warehouse_window(p);
        case 54:
            return barrel(p);
        case 55:
            return container(p);
        case 56:
            return workshop_block(p);
        case 57:
            // Only the top four rows are painted, leaving the background under the platform.
            p.rect(0, 0, TILE, 4, ink("brass2"));
            p.rect(0, 3, TILE, 1, ink("brass0"));
            return;
        case 58:
            test_tile(p, ink("fire1"), ink("fire3"));
            for (int k = 2; k < 14; ++k) p.px(k, k, ink("fire4")), p.px(15 - k, k, ink("fire4"));
            return;
        case 59:
            return test_tile(p, with_alpha(ink("sky1"), 120), ink("sky2"));
        case 60:
            for (int y = 0; y < TILE; ++y)
                for (int x = 0; x < TILE; ++x)
                    p.px(x, y, ((x / 8 + y / 8) % 2) ? ink("soot2") : ink("soot3"));
            return;
        case 61:
            return test_tile(p, ink("iron0"), ink("iron1"));
        case 62:
            return test_tile(p, ink("soot2"), ink("soot3"));
        default:
            return test_tile(p, ink("brass1"), ink("brass2"));
    }
}

}  // namespace fw::forge
