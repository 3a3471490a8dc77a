// Row 1 of the tileset: factory halls for the back layer.
#include <algorithm>
#include <cmath>

#include "noise.hpp"
#include "palette.hpp"
#include "tiles.hpp"

namespace fw::forge {

namespace {

// The plain hall wall most factory decor sits on: sooty panels in columns.
void wall(const TilePen& p) {
    // Later tests win here. A column at wx % 32 == 0 turns soot1 and its neighbour is half mixed
    // with iron1, but a row at wy % 48 == 0 replaces both, so horizontal seams run unbroken across
    // the vertical ones.
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double grime = value_noise(p.wx(x) / 9.0, p.wy(y) / 9.0, 0, 71);
            // Broad patches of soot and light so long halls do not look printed.
            const double broad = fbm(p.wx(x) / 128.0, p.wy(y) / 128.0, 0, 2, 72);
            Rgba col = shade(mix(ink("soot3"), ink("iron0"), grime), 0.8 + 0.35 * broad);
            if (p.wx(x) % 32 == 0) col = ink("soot1");
            if (p.wx(x) % 32 == 1) col = mix(col, ink("iron1"), 0.5);
            if (p.wy(y) % 48 == 0) col = ink("soot2");
            p.px(x, y, col);
        }
}

// Windows next to each other share their frames and form one large pane.
void window(const TilePen& p) {
    wall(p);
    const TileCell& t = p.cell;
    // These are half-open bounds. A side shared with another window reaches the cell edge, and any
    // other side leaves one pixel of wall. With only the left side shared, x runs from 0 up to 15,
    // so column 15 stays wall.
    const int x0 = t.left == Near::SAME ? 0 : 1, x1 = t.right == Near::SAME ? 16 : 15;
    const int y0 = t.up == Near::SAME ? 0 : 1, y1 = t.down == Near::SAME ? 16 : 15;
    p.rect(x0, y0, x1 - x0, y1 - y0, ink("iron1"));
    // The glass starts one pixel further in than the frame on unshared sides, which leaves a
    // one-pixel rim of iron1. On shared sides both bounds meet the cell edge, so no rim divides
    // the two panes.
    const int gx0 = t.left == Near::SAME ? 0 : 2, gx1 = t.right == Near::SAME ? 16 : 14;
    const int gy0 = t.up == Near::SAME ? 0 : 2, gy1 = t.down == Near::SAME ? 16 : 14;
    // Dim, sooty panes set into the wall: a window in the back, not a lit
    // glass box standing in front of it.
    for (int y = gy0; y < gy1; ++y)
        for (int x = gx0; x < gx1; ++x) {
            const double u = value_noise(p.wx(x) / 12.0, p.wy(y) / 12.0, 0, 17);
            p.px(x, y, mix(ink("sky0"), ink("sky1"), 0.2 + 0.4 * u));
        }
    // The glazing bars come after the glass, which would otherwise cover them. They follow the
    // glass bounds, so they join up across shared sides.
    p.rect(7, gy0, 2, gy1 - gy0, ink("iron1"));
    p.rect(gx0, 7, gx1 - gx0, 1, ink("iron1"));
    // The sill replaces the last frame row. Row 14 is that row only because y1 is 15 when the cell
    // below is not a window.
    if (t.down != Near::SAME) p.rect(x0, 14, x1 - x0, 1, ink("iron3"));
}

// A boiler stack: a domed top cell with its dial, banded shell below, a
// firebox on the bottom cell.
void boiler(const TilePen& p) {
    wall(p);
    // Both flags hold for a boiler one cell high. It then gets dome, dial and firebox together,
    // with the firebox drawn last over the lower edge of the dial.
    const bool top = p.cell.up != Near::SAME, bottom = p.cell.down != Near::SAME;
    for (int y = 0; y < TILE; ++y)
        for (int x = 1; x < 15; ++x) {
            // Scaling the height by 1.8 squeezes a circle into four rows. Row 0 stays wall
            // throughout, row 1 keeps x 3 to 12, row 2 keeps 2 to 13 and row 3 is full width.
            if (top && y < 4 && std::hypot(x - 7.5, (4 - y) * 1.8) > 7.2) continue;  // the dome
            const double u = (x - 1) / 13.0;
            // The sine rounds the shell, and the extra 0.2 moves the highlight left of centre. At
            // x = 5, u is 0.31 and light about 0.86, while the middle columns stay just under 0.8.
            const double light = std::sin(u * 3.14159) * 0.8 + (u < 0.35 ? 0.2 : 0);
            p.px(x, y, mix(ink("copper0"), ink("copper2"), light));
        }
    // The top cell carries its band at row 12 to clear the dial in rows 4 to 10. Other cells carry
    // it at row 3, above the firebox that starts at row 9.
    const int band = top ? 12 : 3;
    for (int x = 1; x < 15; ++x) p.px(x, band, ink("brass1"));
    for (int x = 3; x < 14; x += 4) p.px(x, band - 1, ink("brass3"));
    if (top) {
        for (int y = 4; y < 11; ++y)
            for (int x = 4; x < 11; ++x)
                if (std::hypot(x - 7, y - 7) < 3.2)
                    p.px(x, y, std::hypot(x - 7, y - 7) > 2.4 ? ink("brass1") : ink("parch2"));
        p.px(7, 7, ink("fire1"));
        p.px(8, 6, ink("fire1"));
    }
    if (bottom) {
        p.rect(4, 9, 8, 5, ink("soot1"));
        p.rect(5, 10, 6, 3, ink("fire2"));
        p.rect(6, 11, 4, 1, ink("fire3"));
        p.rect(1, 14, 14, 2, ink("iron1"));
    }
}

void pipe_bundle(const TilePen& p) {
    wall(p);
    // Each pipe is four columns wide, so one wall column stays free between neighbours: 1 to 4, 6
    // to 9 and 11 to 14. A new spacing must also suit the collars, which reach one pixel past each
    // side.
    const int xs[] = {1, 6, 11};
    const char* tones[][3] = {{"copper0", "copper2", "copper3"},
                              {"iron0", "iron2", "iron3"},
                              {"brass0", "brass1", "brass2"}};
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < TILE; ++y) {
            p.px(xs[k], y, ink(tones[k][1]));
            p.px(xs[k] + 1, y, ink(tones[k][2]));
            p.px(xs[k] + 2, y, ink(tones[k][1]));
            p.px(xs[k] + 3, y, ink(tones[k][0]));
            // Collars repeat every 24 rows and are staggered by pipe, at remainders 0, 5 and 10,
            // so they never line up in one row.
            if (p.wy(y) % 24 == k * 5) p.rect(xs[k] - 1, y, 6, 1, ink("brass2"));
        }
}

// There is no call to wall here, and pixels off the frame and diagonals are not written at all.
// Filling the cell first would close the gaps.
void lattice(const TilePen& p) {
    // An open truss: the parallax shows through the gaps.
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const bool frame = x < 2 || x > 13;
            // Each diagonal is three pixels wide. The second follows x + y = 15, so the two cross
            // in the middle of the cell.
            const bool diag = std::abs(x - y) < 2 || std::abs(x - (15 - y)) < 2;
            if (frame)
                p.px(x, y, x == 0 || x == 14 ? ink("iron2") : ink("iron1"));
            else if (diag)
                p.px(x, y, ink("iron1"));
        }
    // The crossbars close a truss only where it ends, so stacked cells read as one tall piece.
    if (p.cell.up != Near::SAME) p.rect(0, 0, TILE, 2, ink("iron2"));
    if (p.cell.down != Near::SAME) p.rect(0, 14, TILE, 2, ink("iron1"));
}

void gauge_panel(const TilePen& p) {
    back_plate(p, ink("iron1"), ink("iron2"), ink("soot1"));
    // Covering all but the outermost pixels keeps just a one-pixel border of the plate beneath.
    p.rect(1, 1, 14, 14, ink("iron0"));
    const int cx[] = {4, 11};
    for (int k = 0; k < 2; ++k) {
        for (int y = 0; y < TILE; ++y)
            for (int x = 0; x < TILE; ++x) {
                // The half-pixel offsets put each dial's centre between pixels, at (3.5, 5.5) and
                // (10.5, 5.5), which gives an even, symmetrical circle. Distances from 2.4 to 3.2
                // form the brass ring.
                const double d = std::hypot(x - cx[k] + 0.5, y - 5.5);
                if (d < 3.2) p.px(x, y, d > 2.4 ? ink("brass2") : ink("parch2"));
            }
        p.px(cx[k], 5 - k, ink("fire1"));
    }
    // The lamps start at x = 2, 5, 8 and 11. There x / 3 is 0, 1, 2 and 3, so the colours
    // alternate, beginning with patina1.
    for (int x = 2; x < 14; x += 3)
        p.rect(x, 11, 2, 2, (x / 3) % 2 ? ink("fire2") : ink("patina1"));
}

void vent(const TilePen& p) {
    wall(p);
    p.rect(1, 2, 14, 12, ink("iron2"));
    // Slots fall on the odd rows 3 to 11, and the iron2 rows left between them read as slats.
    for (int y = 3; y < 13; y += 2) p.rect(2, y, 12, 1, ink("soot0"));
    p.rect(1, 13, 14, 1, ink("iron0"));
}

void lamp(const TilePen& p) {
    wall(p);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double d = std::hypot(x - 7.5, y - 10.0);
            // Alpha falls in a straight line from 70 at the centre to 0 at distance 8, so d = 4
            // gives 35. The d < 8 test keeps it from going negative. The glow is blended before
            // the fixture is drawn, so it tints the wall and not the lamp.
            if (d < 8) p.over(x, y, with_alpha(ink("fire3"), int(70 * (1 - d / 8))));
        }
    p.rect(7, 0, 2, 6, ink("iron1"));
    p.rect(5, 6, 6, 2, ink("brass1"));
    p.rect(6, 8, 4, 4, ink("fire4"));
    p.rect(5, 12, 6, 1, ink("brass0"));
}

void shelf(const TilePen& p) {
    wall(p);
    p.rect(0, 7, TILE, 2, ink("wood2"));
    p.rect(0, 15, TILE, 1, ink("wood2"));
    // Each item's top plus its height equals the row of the board below it, 7 for these three and
    // 15 for the next three. Change both together or the item floats or sinks into the board.
    p.rect(2, 3, 3, 4, ink("patina1"));
    p.rect(6, 2, 2, 5, ink("brass2"));
    p.rect(10, 4, 4, 3, ink("wood1"));
    p.rect(3, 11, 5, 4, ink("copper1"));
    p.rect(10, 12, 2, 3, ink("steam1"));
    p.rect(12, 10, 2, 5, ink("iron2"));
}

void furnace(const TilePen& p) {
    back_brick(p);
    for (int y = 4; y < TILE; ++y)
        for (int x = 2; x < 14; ++x) {
            const double d = std::hypot(x - 7.5, (y - 4) * 0.8);
            // This rounds the mouth by leaving one brick pixel at each side, x = 2 and x = 13, in
            // rows 4 and 5.
            if (y < 6 && std::abs(x - 7.5) > 4.5) continue;
            const double flicker = p.noise(x, y, 3);
            Rgba col = y > 11 ? ink("fire4") : y > 8 ? ink("fire3") : ink("fire2");
            if (flicker < 0.2) col = ink("fire1");
            // The distance test overrides the heat bands. At y = 14 the scaled height alone is
            // already 8, so rows 14 and 15 are fire1 across the whole mouth.
            if (d > 8) col = ink("fire1");
            p.px(x, y, col);
        }
    p.rect(1, 3, 14, 1, ink("iron2"));
}

void cog(const TilePen& p) {
    wall(p);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double dx = x - 7.5, dy = y - 7.5, d = std::hypot(dx, dy);
            const double a = std::atan2(dy, dx);
            // The cosine peaks eight times per turn, which makes eight teeth between radius 6 and
            // 7.6. A whole number of peaks is needed for the teeth to meet where atan2 jumps from
            // pi to -pi.
            const bool tooth = d < 7.6 && std::cos(a * 8) > 0.2;
            // Leaving out d up to 1.5 keeps the wall visible through the axle hole.
            if ((d < 6 || tooth) && d > 1.5) {
                Rgba col = dx + dy < 0 ? ink("brass2") : ink("brass1");
                if (d < 4.5 && d > 3) col = ink("brass0");
                p.px(x, y, col);
            }
        }
}

void chains(const TilePen& p) {
    wall(p);
    for (int k : {4, 11})
        for (int y = 0; y < TILE; ++y) {
            // Adding k puts the two chains out of step: at wy = 0 the left one has s = 4, a single
            // link pixel, and the right one s = 1, an open link.
            const int s = (p.wy(y) + k) % 5;
            if (s < 3) {
                p.px(k - 1, y, ink("iron2"));
                p.px(k + 1, y, ink("iron1"));
            } else {
                p.px(k, y, ink("iron2"));
            }
        }
}

void ducts(const TilePen& p) {
    wall(p);
    for (int x = 0; x < TILE; ++x) {
        for (int y = 3; y < 13; ++y) {
            const double u = (y - 3) / 9.0;
            p.px(x, y, mix(ink("iron3"), ink("iron0"), u));
        }
        // The straps span rows 2 to 13, one pixel beyond the duct on both sides, and are drawn
        // after the column's gradient so that they stay on top.
        if (p.wx(x) % 24 < 2) p.rect(x, 2, 1, 12, ink("iron1"));
    }
}

void dark_wall(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x)
            p.px(x, y, p.noise(x, y) < 0.1 ? ink("soot1") : ink("soot2"));
}

void arch(const TilePen& p) {
    back_brick(p);
    // The dark opening of a doorway: open below, curved where nothing is above.
    const bool top = p.cell.up != Near::SAME;
    for (int y = 0; y < TILE; ++y)
        for (int x = 2; x < 14; ++x) {
            // The circle is centred on row 12 with radius 7.5, so the opening begins at row 5 with
            // x 5 to 10. Cells below the top one skip this test and are dark from x 2 to 13 over
            // their full height.
            if (top && std::hypot(x - 7.5, 12.0 - y) > 7.5) continue;
            p.px(x, y, ink("soot0"));
        }
    if (top)
        for (int y = 0; y < TILE; ++y)
            for (int x = 0; x < TILE; ++x) {
                const double d = std::hypot(x - 7.5, 12.0 - y);
                if (d > 7.5 && d < 9) p.px(x, y, ink("stone1"));
            }
}

}  // namespace

// An index outside this row is not rejected. The default takes 31 and every other value without a
// case, and draws an arch.
void draw_factory_tile(const TilePen& p) {
    switch (p.cell.index) {
        case 16:
            return wall(p);
        case 17:
            return window(p);
        case 18:
            return boiler(p);
        case 19:
            return pipe_bundle(p);
        case 20:
            return lattice(p);
        case 21:
            return back_brick(p);
        case 22:
            return gauge_panel(p);
        case 23:
            return vent(p);
        case 24:
            return lamp(p);
        case 25:
            return shelf(p);
        case 26:
            return furnace(p);
        case 27:
            return cog(p);
        case 28:
            return chains(p);
        case 29:
            return ducts(p);
        case 30:
            return dark_wall(p);
        default:
            return arch(p);
    }
}

}  // namespace fw::forge
