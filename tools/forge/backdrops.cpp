// The world's backdrops: the smoky sky behind every level and the two
// parallax layers. Everything is periodic in the picture size (periodic
// noise, patterns on divisors of it), so they repeat without seams.
#include <cmath>

#include "generators.hpp"
#include "noise.hpp"
#include "palette.hpp"

namespace fw::forge {

namespace {

// 256x256, bright (the game tints it to 100/255), opaque.
Canvas smoky_sky() {
    constexpr int S = 256;
    Canvas c = make_canvas(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const double n = fbm(x / 32.0, y / 32.0, S / 32, 4, 201);
            const double m = fbm(x / 16.0 + 3, y / 16.0, S / 16, 3, 202);
            Rgba col = mix(ink("sky2"), ink("parch1"), n);
            col = mix(col, ink("steam1"), std::max(0.0, m - 0.45) * 1.6);
            put(c, x, y, col);
        }
    return c;
}

// 512x512: a far-off frame of girders, cross-bracing and hanging chains.
Canvas girder_layer() {
    constexpr int S = 512;
    Canvas c = make_canvas(S, S);
    const Rgba beam = ink("iron1"), edge = ink("iron2"), dark = ink("iron0");
    for (int col : {40, 296}) {  // columns
        fill_rect(c, col, 0, 14, S, beam);
        fill_rect(c, col, 0, 2, S, edge);
        fill_rect(c, col + 12, 0, 2, S, dark);
        for (int y = 0; y < S; y += 16) fill_rect(c, col + 5, y + 6, 4, 4, dark);
    }
    for (int row : {100, 356}) {  // beams with X bracing between
        fill_rect(c, 0, row, S, 10, beam);
        fill_rect(c, 0, row, S, 2, edge);
        fill_rect(c, 0, row + 8, S, 2, dark);
        for (int x = 0; x < S; x += 32) {
            line(c, x, row + 10, x + 32, row + 42, dark);
            line(c, x + 32, row + 10, x, row + 42, dark);
            line(c, x + 1, row + 10, x + 33, row + 42, beam);
        }
        fill_rect(c, 0, row + 42, S, 4, beam);
    }
    for (int k = 0; k < 6; ++k) {  // chains of different lengths
        const int x = 20 + k * 85, len = 60 + int(hash01(k, 0, 5) * 140), y0 = k % 2 ? 110 : 366;
        for (int y = 0; y < len; ++y) {
            const int yy = (y0 + y) % S;
            if (y % 6 < 4)
                put(c, x, yy, edge), put(c, x + 2, yy, dark);
            else
                put(c, x + 1, yy, edge);
        }
        fill_rect(c, x - 2, (y0 + len) % S, 7, 4, ink("brass0"));
    }
    return c;
}

// 1280x768 for the airship level: drifting clouds and far airships.
Canvas cloud_layer() {
    constexpr int WD = 1280, HT = 768;
    Canvas c = make_canvas(WD, HT);
    for (int y = 0; y < HT; ++y)
        for (int x = 0; x < WD; ++x) {
            // Wide cloud banks: noise periodic in 1280 and 768 (both multiples of 64).
            const double v = fbm2(x / 128.0, y / 64.0, 10, 12, 4, 301) * 0.85 +
                             0.15 * fbm2(x / 32.0, y / 32.0, 40, 24, 2, 302);
            const double band = 0.5 + 0.5 * std::cos((y / double(HT)) * 2 * 3.14159265 * 3);
            const double d = v + band * 0.12 - 0.58;
            if (d > 0) {
                const Rgba col = d > 0.12 ? ink("steam2") : d > 0.05 ? ink("sky3") : ink("sky2");
                put(c, x, y, with_alpha(col, int(std::min(255.0, 120 + d * 1200))));
            }
        }
    // Far airships as silhouettes.
    for (int k = 0; k < 4; ++k) {
        const int cx = 160 + k * 310, cy = 120 + (k * 211) % 520;
        for (int j = -10; j <= 10; ++j)
            for (int i = -34; i <= 34; ++i)
                if ((i / 34.0) * (i / 34.0) + (j / 10.0) * (j / 10.0) <= 1)
                    put(c, cx + i, cy + j, ink("sky1"));
        fill_rect(c, cx - 12, cy + 12, 24, 6, ink("sky1"));
        fill_rect(c, cx + 34, cy - 6, 3, 12, ink("sky1"));
    }
    return c;
}

}  // namespace

void add_world_backdrop_jobs(std::vector<Job>& jobs) {
    jobs.push_back([](Outputs& o) {
        o.add_picture({"Maps/game_background.png", smoky_sky(), 0, 0, 1});
    });
    jobs.push_back([](Outputs& o) {
        o.add_picture({"Maps/parallax_lv1_la1.png", girder_layer(), 0, 0, 1});
    });
    jobs.push_back([](Outputs& o) {
        o.add_picture({"Maps/parallax_lv2_la1.png", cloud_layer(), 0, 0, 1});
    });
}

}  // namespace fw::forge
