// Full-screen pictures of the menus and the splash, drawn at 240x135 for the
// game's x8 menu scale: the workshop wall, the pipe frames and brass panels,
// the studio lettering and the light cog emblem.
#include <cmath>

#include "generators.hpp"
#include "noise.hpp"
#include "palette.hpp"
#include "pixel_font.hpp"
#include "screen_parts.hpp"

namespace fw::forge {

namespace {

constexpr int W = 240, H = 135;

Canvas fond_noir() {
    return make_canvas(W, H, ink("soot0"));
}

Canvas menu_background() {
    Canvas c = workshop_wall(W, H, 11);
    // Tall windows with a smoky dusk behind, a boiler and shelves.
    for (int k = 0; k < 3; ++k) window_pane(c, 128 + k * 36, 14, 24, 44);
    boiler(c, 24, 58, 30, 62);
    fill_rect(c, 0, 120, W, 15, ink("soot2"));
    fill_rect(c, 0, 120, W, 1, ink("iron1"));
    return c;
}

// Pipes round the edge of the screen; the middle stays clear for the menu.
Canvas starting_menu_overlay() {
    Canvas c = make_canvas(W, H);
    // The top row of menu words sits in rows 0..10, so the pipe runs below it.
    pipe_run(c, 0, 12, W, true, 5);
    pipe_run(c, 0, H - 8, W, true, 6);
    pipe_run(c, W - 8, 0, H, false, 6);
    for (int x : {150, 200}) valve(c, x, 14);
    for (int y : {40, 96}) valve(c, W - 5, y);
    pressure_dial(c, 228, 118, 7);
    return c;
}

// The selection screen: wall, the tab rail on the left, and the dark
// description panel at texture (117,12)-(237,88) for the white text.
Canvas selection_menu_overlay() {
    Canvas c = workshop_wall(W, H, 23);
    brass_panel(c, 1, 30, 17, 96, ink("soot2"));     // behind the three tabs
    brass_panel(c, 26, 16, 80, 80, ink("soot2"));    // behind the vignettes
    brass_panel(c, 115, 10, 124, 80, ink("soot1"));  // the description
    pipe_run(c, 0, H - 9, W, true, 6);
    for (int x : {60, 180}) valve(c, x, H - 6);
    return c;
}

// The splash emblem: a light cog drawn in 4x4 blocks, 1000x1000; the splash
// cuts it at row 500 and slides the halves together.
Canvas quirnel_logo() {
    constexpr int S = 250;
    Canvas small = make_canvas(S, S);
    const double cx = S / 2.0, cy = S / 2.0;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            const double a = std::atan2(dy, dx);
            const bool tooth = d < 118 && std::cos(a * 12) > 0.15;
            Rgba col = CLEAR;
            if ((d < 100 || tooth) && d > 38) col = (dx + dy < 0) ? ink("steam2") : ink("steam1");
            if (d > 70 && d < 78) col = ink("brass3");
            for (int k = 0; k < 6; ++k) {  // spokes' windows
                const double sa = k * 3.14159265 / 3 + 0.52;
                const double wx = cx + std::cos(sa) * 56, wy = cy + std::sin(sa) * 56;
                if (std::hypot(x + 0.5 - wx, y + 0.5 - wy) < 11) col = CLEAR;
            }
            if (d < 24) col = ink("brass3");
            if (d < 12) col = CLEAR;
            put(small, x, y, col);
        }
    Canvas big = make_canvas(S * 4, S * 4);
    for (int y = 0; y < S * 4; ++y)
        for (int x = 0; x < S * 4; ++x) put(big, x, y, get(small, x / 4, y / 4));
    return big;
}

// 160x90 brass lettering in two lines, the splash cuts it at row 45.
Canvas studio() {
    Canvas c = make_canvas(160, 90);
    const char* lines[] = {"FERRO", "WORKS"};
    for (int k = 0; k < 2; ++k) {
        const int scale = 6, x = (160 - text_width(lines[k], scale) + scale) / 2, y = 6 + k * 45;
        draw_text(c, x + 2, y + 2, lines[k], ink("brass0"), scale);
        draw_text(c, x, y, lines[k], ink("brass2"), scale);
        for (int j = y; j < y + 5 * scale; ++j)
            for (int i = x; i < x + text_width(lines[k], scale); ++i)
                if (get(c, i, j) == ink("brass2") && (j - y) < scale) put(c, i, j, ink("brass3"));
    }
    return c;
}

}  // namespace

void add_screen_jobs(std::vector<Job>& jobs) {
    jobs.push_back([](Outputs& o) {
        o.add_picture({"Sprites/fondNoir.png", fond_noir(), 0, 0, 1});
    });
    jobs.push_back([](Outputs& o) {
        o.add_picture({"Sprites/menu_background.png", menu_background(), 0, 0, 2});
        o.add_picture({"Sprites/starting_menu_overlay.png", starting_menu_overlay(), 0, 0, 2});
        o.add_picture({"Sprites/selection_menu_overlay.png", selection_menu_overlay(), 0, 0, 2});
    });
    jobs.push_back([](Outputs& o) {
        o.add_picture({"Sprites/LOGO_QUIRNEL_negatif_RVB.png", quirnel_logo(), 0, 0, 1});
        o.add_picture({"Sprites/studio.png", studio(), 0, 0, 2});
    });
    add_end_screen_jobs(jobs);
}

}  // namespace fw::forge
