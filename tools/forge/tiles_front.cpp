// Row 0 of the tileset: the solid materials of the front layer.
#include <algorithm>
#include <cmath>

#include "noise.hpp"
#include "palette.hpp"
#include "tiles.hpp"

namespace fw::forge {

namespace {

// This is narrower than the != Near::SAME tests used elsewhere: a neighbour that differs from this
// cell counts only when it is EMPTY.
bool open(Near n) {
    return n == Near::EMPTY;
}

// A plate of base colour with speckle, seams on the cell grid and rivets near
// the open corners.
void plate(const TilePen& p, Rgba base, Rgba light, Rgba dark, double speckle) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double n = p.noise(x, y);
            // Each plate (two cells square) gets its own slight tint.
            const double tint = 0.94 + 0.12 * hash01(p.cell.cx / 2, p.cell.cy / 2, 555);
            // Smooth grime rather than salt and pepper: it reads better enlarged.
            const double grime = value_noise(p.wx(x) / 5.0, p.wy(y) / 5.0, 0, 21);
            // With both noises between 0 and 1, the plate tint spans 0.94 to 1.06 and the grime
            // 0.93 to 1.03. Halving cx and cy gives cells 0 and 1 the same tint.
            Rgba col = shade(base, tint * (0.93 + 0.1 * grime));
            // Speckles come from both ends of one noise value. With speckle 0.12, n below 0.048
            // darkens and n above 0.97 lightens. Both start again from base, so they drop the tint
            // and grime.
            if (n < speckle * 0.4) col = shade(base, 0.86);
            if (n > 1 - speckle * 0.25) col = mix(base, light, 0.3);
            p.px(x, y, col);
        }
    // Plate seams every second cell so large walls are not a checkerboard.
    if ((p.cell.cx & 1) == 1) p.rect(TILE - 1, 0, 1, TILE, shade(dark, 1.1));
    // Seams lie on the last row or column of odd cells. That is where a two-cell plate ends, so
    // they match the tint grouping of cx / 2 and cy / 2.
    if ((p.cell.cy & 1) == 1) p.rect(0, TILE - 1, TILE, 1, shade(dark, 1.1));
    solid_rims(p, light, dark);
}

void corner_rivets(const TilePen& p, Rgba body, Rgba shine) {
    const TileCell& t = p.cell;
    // Besides the open corners, a cell with even cx and cy gets a top left rivet and one with odd
    // cx and cy a bottom right one. A plate made of cells (0,0) to (1,1) is thus pinned at two
    // opposite corners even deep inside a wall.
    if (open(t.up) || open(t.left) || (t.cx % 2 == 0 && t.cy % 2 == 0)) rivet(p, 2, 2, body, shine);
    if (open(t.up) || open(t.right)) rivet(p, 12, 2, body, shine);
    if (open(t.down) || open(t.left)) rivet(p, 2, 12, body, shine);
    if (open(t.down) || open(t.right) || (t.cx % 2 == 1 && t.cy % 2 == 1))
        rivet(p, 12, 12, body, shine);
}

void iron_plate(const TilePen& p) {
    plate(p, ink("iron1"), ink("iron3"), ink("soot1"), 0.12);
    corner_rivets(p, ink("iron2"), ink("iron3"));
}

void riveted_floor(const TilePen& p) {
    plate(p, ink("iron1"), ink("iron3"), ink("soot1"), 0.1);
    if (open(p.cell.up)) {
        // A walking surface: a brass-edged tread strip with a row of rivets.
        p.rect(0, 0, TILE, 4, ink("iron2"));
        // The brass edge replaces the first of the four strip rows, and the soot1 line at row 4
        // sets the strip off from the plate below.
        p.rect(0, 0, TILE, 1, ink("brass2"));
        p.rect(0, 4, TILE, 1, ink("soot1"));
        for (int x = 1; x < TILE; x += 4) rivet(p, x, 1, ink("iron3"), ink("steam2"));
    } else {
        for (int x = 2; x < TILE; x += 6) rivet(p, x, 3, ink("iron2"), ink("iron3"));
    }
    // Coming last, this edge also covers column 0 of the tread strip.
    if (p.cell.left != Near::SAME) p.rect(0, 0, 1, TILE, ink("iron2"));
}

void brick(const TilePen& p, Rgba dark, Rgba light, Rgba mortar, int seed) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const int wy = p.wy(y), row = wy / 4;
            // Odd rows shift by half a brick, and everything after this uses the shifted value. In
            // row 1 an unshifted 3 becomes 7, a joint, and 4 becomes 8, the start of brick 1.
            const int wx = p.wx(x) + (row % 2) * 4;
            const bool joint = (wy % 4 == 3) || (wx % 8 == 7);
            if (joint) {
                p.px(x, y, mortar);
                continue;
            }
            // Hashing the brick's own number and row gives all its pixels one shade. The joints
            // take the last row and column, so the visible face is 7 by 3.
            const double b = hash01(wx / 8, row, seed);
            Rgba col = mix(dark, light, b * 0.8);
            if (wy % 4 == 0) col = mix(col, light, 0.3);
            if (p.noise(x, y, seed) < 0.08) col = shade(col, 0.8);
            p.px(x, y, col);
        }
}

void front_brick(const TilePen& p) {
    brick(p, ink("brick0"), ink("brick1"), ink("soot3"), 1);
    if (open(p.cell.up)) {
        // An exposed top gets a three-row stone cap whose lowest row is darker. The rims follow so
        // that they lie over the cap.
        p.rect(0, 0, TILE, 3, ink("stone1"));
        p.rect(0, 2, TILE, 1, ink("stone0"));
    }
    solid_rims(p, ink("brick1"), ink("soot1"));
}

void copper_plate(const TilePen& p) {
    plate(p, ink("copper1"), ink("copper3"), ink("copper0"), 0.1);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double n = value_noise(p.wx(x) / 5.0, p.wy(y) / 5.0, 0, 33);
            if (n > 0.72) p.px(x, y, ink(n > 0.8 ? "patina1" : "patina0"));
        }
    // plate has already drawn rims, but the patina may fall on any pixel and cover them. They are
    // drawn again here, and the rivets go on top.
    solid_rims(p, ink("copper3"), ink("copper0"));
    corner_rivets(p, ink("copper2"), ink("copper3"));
}

void hazard(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Stripes are four pixels wide along the diagonal: sums 0 to 3 are hazard, 4 to 7
            // soot1, and at 8 the pattern starts over.
            const bool stripe = ((p.wx(x) + p.wy(y)) / 4) % 2 == 0;
            p.px(x, y, stripe ? ink("hazard") : ink("soot1"));
        }
    solid_rims(p, ink("brass3"), ink("soot0"));
}

void girder(const TilePen& p) {
    p.rect(0, 0, TILE, TILE, ink("iron0"));
    // Flanges at top and bottom, a web of diagonals between.
    p.rect(0, 0, TILE, 3, ink("iron2"));
    p.rect(0, 0, TILE, 1, ink("iron3"));
    p.rect(0, 13, TILE, 3, ink("iron2"));
    p.rect(0, 15, TILE, 1, ink("soot1"));
    for (int y = 3; y < 13; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Adding 100 keeps the left side of % from going negative, and as a multiple of 10 it
            // does not move the pattern. At wx = 0 and y = 5, plain -5 % 10 is -5, which would
            // pass e < 2 and paint a stray pixel. With 100 added, e is 5.
            const int d = (p.wx(x) + y) % 10, e = (p.wx(x) - y + 100) % 10;
            if (d < 2 || e < 2) p.px(x, y, ink("iron1"));
        }
    for (int x = 1; x < TILE; x += 5) {
        p.px(x, 1, ink("soot2"));
        p.px(x, 14, ink("soot2"));
    }
    if (p.cell.left != Near::SAME) p.rect(0, 0, 1, TILE, ink("iron3"));
    if (p.cell.right != Near::SAME) p.rect(TILE - 1, 0, 1, TILE, ink("soot1"));
}

// One pipe run: a shaded cylinder across the cell with flanges at open ends.
void pipe(const TilePen& p, bool horizontal) {
    // ramp holds one colour for each row from lo up to hi, ten in all, and is indexed by b - lo.
    // Widening the pipe without extending ramp would read past its end.
    constexpr int lo = 3, hi = 13;
    const Rgba ramp[] = {ink("copper0"), ink("copper1"), ink("copper2"), ink("copper3"),
                         ink("copper2"), ink("copper2"), ink("copper1"), ink("copper1"),
                         ink("copper0"), ink("soot2")};
    for (int a = 0; a < TILE; ++a)
        for (int b = lo; b < hi; ++b) {
            // a runs along the pipe and b across it, so swapping them is all that separates a
            // horizontal run from a vertical one.
            const int x = horizontal ? a : b, y = horizontal ? b : a;
            p.px(x, y, ramp[b - lo]);
        }
    const Near start = horizontal ? p.cell.left : p.cell.up;
    const Near end = horizontal ? p.cell.right : p.cell.down;
    auto flange = [&](int a) {
        // A flange is two pixels long and reaches one pixel past the pipe on both sides, from b =
        // 2 to b = 13. The first of these is the lit edge and the last the shaded one.
        for (int w = 0; w < 2; ++w)
            for (int b = lo - 1; b < hi + 1; ++b) {
                const int x = horizontal ? a + w : b, y = horizontal ? b : a + w;
                p.px(x, y, b == lo - 1 ? ink("brass3") : (b >= hi ? ink("brass0") : ink("brass2")));
            }
    };
    if (start != Near::SAME) flange(0);
    // Starting at TILE - 2 keeps both flange pixels inside the cell.
    if (end != Near::SAME) flange(TILE - 2);
    // A long run also gets a joint in each cell whose coordinate is a multiple of 3. The SAME test
    // avoids drawing the start flange twice.
    if (start == Near::SAME && (horizontal ? p.cell.cx : p.cell.cy) % 3 == 0) flange(0);
}

void concrete(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double n = p.noise(x, y);
            const double m = value_noise(p.wx(x) / 6.0, p.wy(y) / 6.0, 0, 8);
            Rgba col = mix(ink("stone0"), ink("stone1"), 0.3 + m * 0.5);
            if (n < 0.07) col = shade(col, 0.8);
            p.px(x, y, col);
        }
    if (p.cell_noise() < 0.3) {
        // For noise below 1 the crack starts between x = 3 and x = 11. It steps sideways by one
        // pixel at rows 3, 6 and 9, so it stays within column 12.
        const int x = 3 + int(p.cell_noise(1) * 9);
        for (int y = 2; y < 10; ++y) p.px(x + (y / 3) % 2, y, ink("soot3"));
    }
    solid_rims(p, ink("steam1"), ink("soot2"));
}

void grating(const TilePen& p) {
    // A one-way walkway: a brass-lipped grid deck with struts below.
    for (int x = 0; x < TILE; ++x) {
        p.px(x, 0, ink("brass2"));
        p.px(x, 1, ink("brass1"));
        for (int y = 2; y < 5; ++y) p.px(x, y, (x % 3 == 0) ? ink("iron2") : ink("soot1"));
        p.px(x, 5, ink("iron1"));
    }
    for (int y = 6; y < 12; ++y) {
        // The struts run inward from (2, 6) and (13, 6) and meet at (7, 11) and (8, 11). Nothing
        // else is written below row 5.
        p.px((y - 6) + 2, y, ink("iron1"));
        p.px(13 - (y - 6), y, ink("iron1"));
    }
}

void wood_deck(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const int plank = p.wy(y) / 4;
            // Board ends repeat every 24 pixels and shift by 11 per plank, so neighbouring planks
            // do not end together: plank 0 ends at wx 0, plank 1 at 13 and plank 2 at 2.
            const bool gap = p.wy(y) % 4 == 3 || (p.wx(x) + plank * 11) % 24 == 0;
            // The grain is sampled by plank and not by row, so each streak keeps its tone over the
            // full height of the plank.
            const double grain = value_noise(p.wx(x) / 4.0, plank * 3.0, 0, 5);
            Rgba col = mix(ink("wood1"), ink("wood2"), grain * 0.7 + hash01(plank, 0, 6) * 0.3);
            p.px(x, y, gap ? ink("wood0") : col);
        }
    // There is one nail per plank, and its column depends on the cell. For cx = 0 the nails sit at
    // x = 2, 6, 10 and 14. The % 14 + 1 keeps them off both side columns.
    for (int y = 1; y < TILE; y += 4) p.px((p.cell.cx * 5 + y) % 14 + 1, y, ink("iron2"));
    solid_rims(p, ink("wood3"), ink("soot1"));
}

void brass_trim(const TilePen& p) {
    for (int y = 0; y < TILE; ++y) {
        const Rgba row = y < 2    ? ink("brass3")
                         : y < 6  ? ink("brass2")
                         : y < 12 ? ink("brass1")
                                  : ink("brass0");
        for (int x = 0; x < TILE; ++x) p.px(x, y, row);
    }
    // The dashes are three pixels on and three off. Their period of 6 does not divide the tile
    // width, so they count in wx instead of x.
    for (int x = 0; x < TILE; ++x)
        if ((p.wx(x) % 6) < 3) p.px(x, 8, ink("brass2"));
    p.rect(0, 4, TILE, 1, ink("brass0"));
    solid_rims(p, ink("brass3"), ink("soot1"));
}

void dark_iron(const TilePen& p) {
    plate(p, ink("iron0"), ink("iron1"), ink("soot0"), 0.15);
    if (p.cell_noise() < 0.25) rivet(p, 7, 7, ink("iron1"), ink("iron2"));
}

void chain(const TilePen& p) {
    for (int y = 0; y < TILE; ++y) {
        // Four rows form an open link, closed by bars at k = 0 and 3, and two rows show the next
        // link edge-on. The background is left unpainted.
        const int k = (p.wy(y)) % 6;
        if (k < 4) {
            p.px(6, y, ink("iron2"));
            p.px(9, y, ink("iron1"));
            if (k == 0 || k == 3) p.rect(7, y, 2, 1, ink("iron3"));
        } else {
            p.rect(7, y, 2, 1, ink("iron1"));
        }
    }
}

void rivet_panel(const TilePen& p) {
    plate(p, ink("iron2"), ink("iron3"), ink("iron0"), 0.08);
    for (int y = 2; y < TILE; y += 4)
        for (int x = 2; x < TILE; x += 4) rivet(p, x, y, ink("iron1"), ink("steam1"));
    // The outer rivets start at 14, close to the edge, so the rims are drawn once more on top of
    // them.
    solid_rims(p, ink("iron3"), ink("iron0"));
}

void stone(const TilePen& p) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const int row = p.wy(y) / 8;
            // Each course gets its own shift of 0 to 11 pixels in place of the regular half-brick
            // offset. The joint test and the block number must both use the shifted value, or a
            // block would change shade away from its joint.
            const int wx = p.wx(x) + int(hash01(row, 0, 44) * 12);
            const bool joint = p.wy(y) % 8 == 7 || wx % 12 == 11;
            const double b = hash01(wx / 12, row, 45);
            Rgba col = mix(ink("stone0"), ink("stone1"), 0.2 + b * 0.6);
            if (p.noise(x, y) < 0.1) col = shade(col, 0.85);
            p.px(x, y, joint ? ink("soot3") : col);
        }
    solid_rims(p, ink("stone1"), ink("soot2"));
}

}  // namespace

// Indices 6 and 7 share pipe and differ only in direction. The default takes 15 and any value
// without a case, so a wrong index shows up as stone and not as an error.
void draw_front_tile(const TilePen& p) {
    switch (p.cell.index) {
        case 0:
            return iron_plate(p);
        case 1:
            return riveted_floor(p);
        case 2:
            return front_brick(p);
        case 3:
            return copper_plate(p);
        case 4:
            return hazard(p);
        case 5:
            return girder(p);
        case 6:
            return pipe(p, true);
        case 7:
            return pipe(p, false);
        case 8:
            return concrete(p);
        case 9:
            return grating(p);
        case 10:
            return wood_deck(p);
        case 11:
            return brass_trim(p);
        case 12:
            return dark_iron(p);
        case 13:
            return chain(p);
        case 14:
            return rivet_panel(p);
        default:
            return stone(p);
    }
}

// Shared with the back families, which reuse brick and plate looks.
void back_brick(const TilePen& p) {
    // The separate seed gives back walls a different pattern of brick shades from front_brick. No
    // cap or rims are added, so the wall looks the same beside open space.
    brick(p, ink("soot3"), ink("brick0"), ink("soot1"), 2);
}
// Lets other source files reach plate, which is local to this one. The speckle is fixed at 0.1,
// and the rims drawn by plate come with it.
void back_plate(const TilePen& p, Rgba base, Rgba light, Rgba dark) {
    plate(p, base, light, dark, 0.1);
}

}  // namespace fw::forge
