/*
 * Paints the scenery of the full-screen pictures, taking colours by name through ink, so the
 * palette must be loaded first. workshop_wall makes a new canvas; the other functions draw onto
 * the caller's, with later strokes covering earlier ones. The noise depends on position and seed
 * alone, so equal arguments repeat the same picture.
 */
#include "screen_parts.hpp"

#include <cmath>

#include "noise.hpp"
#include "palette.hpp"

namespace fw::forge {

Canvas workshop_wall(int w, int h, int seed) {
    Canvas c = make_canvas(w, h);
    // Bricks fill the lower third: with h = 135 they start at row 90.
    const int brick_top = h * 2 / 3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double grime = fbm(x / 24.0, y / 24.0, 0, 3, seed);
            Rgba col;
            if (y >= brick_top) {
                // Courses are five rows high, odd ones shifted by half a ten-pixel brick. The last
                // row and column of each brick are the joint, and bx / 10 with row identifies the
                // brick, so it gets one tint throughout.
                const int row = (y - brick_top) / 5, bx = x + (row % 2) * 5;
                const bool joint = (y - brick_top) % 5 == 4 || bx % 10 == 9;
                col = joint ? ink("soot2")
                            : mix(ink("brick0"), ink("brick1"), hash01(bx / 10, row, seed) * 0.6);
            } else {
                col = mix(ink("iron0"), ink("soot3"), grime);
                // The later tests win, so a horizontal seam runs unbroken across the vertical
                // ones.
                if (x % 30 == 0) col = ink("soot1");
                if (x % 30 == 1) col = ink("iron1");
                if (y % 28 == 0) col = ink("soot2");
                if ((x % 30 == 3 || x % 30 == 27) && y % 28 == 3) col = ink("iron2");
            }
            // Darker towards the top and bottom, as if lit from the middle.
            const double v = 1.0 - 0.35 * std::abs(y - h * 0.45) / h - 0.25 * grime;
            // v is highest 45% of the way down; at the top edge it is about 0.84 before grime
            // takes up to another 0.25.
            put(c, x, y, shade(col, v));
        }
    fill_rect(c, 0, brick_top - 2, w, 2, ink("brass1"));
    fill_rect(c, 0, brick_top - 2, w, 1, ink("brass2"));
    return c;
}

void window_pane(Canvas& c, int x, int y, int w, int h) {
    // The frame goes down first as a solid block; the pane then covers all but a two-pixel border.
    fill_rect(c, x - 2, y - 2, w + 4, h + 4, ink("iron1"));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const double t = double(j) / h;
            Rgba col = mix(ink("fire2"), ink("sky0"), 1 - t);
            // The lowest 30% has its own blend, with t rescaled from 0.7..1 to 0..1.
            if (t > 0.7) col = mix(ink("fire3"), ink("soot2"), (t - 0.7) / 0.3 * 0.9);
            // Distant chimneys.
            const int chimney = int(hash01((x + i) / 5, 0, 3) * 12);
            // Heights run from 0 to 11, so a chimney covers the bottom 5 to 16 rows. They use
            // canvas x, not pane x, so panes side by side show different stretches of one skyline.
            if (j > h - 6 - chimney && ((x + i) % 11 < 3)) col = ink("soot1");
            put(c, x + i, y + j, col);
        }
    // Needs w of at least 2, and the next loop h of at least 3; otherwise the step is zero and the
    // loop never ends.
    for (int i = 0; i < w; i += w / 2) fill_rect(c, x + i - 1, y, 2, h, ink("iron1"));
    for (int j = h / 3; j < h; j += h / 3) fill_rect(c, x, y + j, w, 1, ink("iron1"));
    fill_rect(c, x - 3, y + h + 2, w + 6, 2, ink("iron2"));
}

void boiler(Canvas& c, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Dividing by w - 1 brings the last column to u = 1, so the sine shading is symmetric;
            // w must exceed 1.
            const double u = double(i) / (w - 1);
            Rgba col = mix(ink("copper0"), ink("copper2"), std::sin(u * 3.14159) * 0.9);
            if (j % 12 == 0) col = ink("brass1");
            put(c, x + i, y + j, col);
        }
    fill_circle(c, x + w / 2.0, y + 18, 6, ink("brass1"));
    fill_circle(c, x + w / 2.0, y + 18, 4.8, ink("parch2"));
    line(c, x + w / 2, y + 18, x + w / 2 + 3, y + 15, ink("fire1"));
    // The flue rises 20 pixels above y, so leave that much room over the boiler.
    fill_rect(c, x + w / 2 - 2, y - 20, 4, 20, ink("copper1"));
}

void pipe_run(Canvas& c, int x, int y, int length, bool horizontal, int thickness) {
    for (int a = 0; a < length; ++a)
        for (int b = 0; b < thickness; ++b) {
            // Runs from 0 to 1 across the pipe, which needs a thickness of at least 2.
            const double u = double(b) / (thickness - 1);
            Rgba col = mix(ink("copper3"), ink("copper0"), u);
            if (b == 0) col = ink("copper2");
            // A three-pixel collar opens every 40 pixels, starting at the pipe's first pixel; it
            // comes last to override the edge colour.
            if (a % 40 < 3) col = b == 0 ? ink("brass3") : ink("brass1");
            put(c, horizontal ? x + a : x + b, horizontal ? y + b : y + a, col);
        }
}

void valve(Canvas& c, int cx, int cy) {
    ring(c, cx, cy, 2.2, 4.2, ink("fire1"));
    line(c, cx - 3, cy, cx + 3, cy, ink("fire1"));
    line(c, cx, cy - 3, cx, cy + 3, ink("fire1"));
    // The hub goes on last to cover the crossing of the spokes.
    fill_circle(c, cx + 0.5, cy + 0.5, 1.2, ink("brass2"));
}

void pressure_dial(Canvas& c, int cx, int cy, int r) {
    fill_circle(c, cx, cy, r, ink("brass1"));
    fill_circle(c, cx, cy, r - 1.5, ink("parch2"));
    // y grows downwards, so the needle points up and right: r = 7 ends it 3 pixels each way.
    line(c, cx, cy, cx + r / 2, cy - r / 2, ink("fire0"));
}

void brass_panel(Canvas& c, int x, int y, int w, int h, Rgba inside) {
    fill_rect(c, x, y, w, h, ink("brass1"));
    fill_rect(c, x, y, w, 1, ink("brass3"));
    fill_rect(c, x, y + h - 1, w, 1, ink("brass0"));
    fill_rect(c, x + 2, y + 2, w - 4, h - 4, inside);
    frame_rect(c, x + 2, y + 2, w - 4, h - 4, ink("soot0"));
    // One rivet per corner, on the two-pixel brass rim: with w = 17 they sit at x + 1 and x + 15.
    for (int k : {0, 1})
        for (int m : {0, 1}) put(c, x + 1 + k * (w - 3), y + 1 + m * (h - 3), ink("brass3"));
}

}  // namespace fw::forge
