// The world's backdrops: the smoky sky behind every level and the two
// parallax layers. Everything is periodic in the picture size (periodic
// noise, patterns on divisors of it), so they repeat without seams.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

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

// The airship level's sky, 1280x768 and opaque: an evening gradient in
// dithered bands, the low sun, layered clouds with clean edges, far airships
// and birds. The game shows rows 0..710 at most (the view is at most 454 tall
// and slides 256), so the unseen bottom rows lead the gradient back to the
// top's colour and the picture also wraps vertically; horizontally
// everything is drawn modulo the width.
constexpr int SKY_W = 1280, SKY_H = 768;
constexpr int SKY_SHOWN = 712;

void sky_put(Canvas& c, int x, int y, Rgba col) {
    put(c, ((x % SKY_W) + SKY_W) % SKY_W, y, col);
}

// The sky's colour at a row, as a position on the ramp of stops.
struct SkyStop {
    int row;
    const char* ink;
};
constexpr SkyStop SKY_STOPS[] = {{0, "sky1"},      {170, "sky2"},          {300, "sky3"},
                                 {380, "parch2"},  {450, "copper3"},       {540, "fire3"},
                                 {640, "copper2"}, {SKY_SHOWN, "copper1"}, {SKY_H, "sky1"}};

Rgba sky_colour(double row) {
    for (std::size_t i = 1; i < std::size(SKY_STOPS); ++i) {
        const SkyStop &a = SKY_STOPS[i - 1], &b = SKY_STOPS[i];
        if (row <= b.row) return mix(ink(a.ink), ink(b.ink), (row - a.row) / double(b.row - a.row));
    }
    return ink(SKY_STOPS[0].ink);
}

// Ordered 4x4 dithering between bands of 12 rows: a stepped gradient with
// crisp pixel edges instead of a smooth blur.
double bayer4(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

void sky_gradient(Canvas& c) {
    constexpr int BAND = 12;
    for (int y = 0; y < SKY_H; ++y)
        for (int x = 0; x < SKY_W; ++x) {
            const double f = double(y) / BAND;
            const int band = int(std::floor(f + bayer4(x, y) - 0.5));
            put(c, x, y, sky_colour(std::clamp(band, 0, SKY_H / BAND) * double(BAND)));
        }
}

void sun(Canvas& c, int cx, int cy) {
    for (int y = cy - 60; y <= cy + 60; ++y)
        for (int x = cx - 60; x <= cx + 60; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d < 22)
                sky_put(c, x, y, d < 19 ? ink("fire4") : ink("fire3"));
            else if (d < 60 && bayer4(x, y) < (60 - d) / 38 * 0.55)
                sky_put(c, x, y, mix(get(c, x, y), ink("fire4"), 0.45));
        }
}

struct CloudInks {
    Rgba light, body, shadow;
};

// A cloud: puffs along a flat base, lit from above, shaded underneath.
void cloud(Canvas& c, int x0, int base, int length, int height, const CloudInks& k, int seed) {
    std::vector<std::array<double, 3>> puffs;  // centre x, centre y, radius
    for (int i = 0, x = x0; x < x0 + length; ++i) {
        const double along = double(x - x0) / length;
        const double r =
            height * (0.35 + 0.65 * std::sin(along * 3.14159)) * (0.7 + 0.5 * hash01(seed, i, 11));
        puffs.push_back({double(x), base - r * 0.55, std::max(3.0, r)});
        x += int(std::max(4.0, r * 0.9));
    }
    auto inside = [&](int x, int y) {
        if (y > base) return false;
        for (const auto& p : puffs)
            if ((x - p[0]) * (x - p[0]) + (y - p[1]) * (y - p[1]) <= p[2] * p[2]) return true;
        return false;
    };
    for (int y = base - 2 * height; y <= base; ++y)
        for (int x = x0 - height; x <= x0 + length + height; ++x) {
            if (!inside(x, y)) continue;
            Rgba col = k.body;
            if (!inside(x, y - 2))
                col = k.light;
            else if (y > base - height * 0.3 || !inside(x, y + 3))
                col = k.shadow;
            sky_put(c, x, y, col);
        }
}

// A long thin streak of high cloud.
void streak(Canvas& c, int x0, int y, int length, Rgba col) {
    for (int i = 0; i < length; ++i) {
        const int w = int(2.5 * std::sin(double(i) / length * 3.14159)) + 1;
        for (int j = 0; j < w; ++j) sky_put(c, x0 + i, y + j - w / 2, col);
    }
}

// A far airship as a hazy silhouette: envelope, fins, gondola and rigging.
void far_airship(Canvas& c, int cx, int cy, int length, Rgba hull, Rgba lit) {
    const int half = length / 2, tall = std::max(3, length / 5);
    for (int j = -tall; j <= tall; ++j)
        for (int i = -half; i <= half; ++i) {
            const double e = double(i) / half, f = double(j) / tall;
            if (e * e * (e > 0 ? 1.0 : 0.8) + f * f > 1) continue;
            const bool top = double(j - 1) / tall * (double(j - 1) / tall) + e * e > 1 && j < 0;
            sky_put(c, cx + i, cy + j, top ? lit : hull);
        }
    for (int t = 0; t < tall; ++t) {  // tail fins
        for (int s : {-1, 1}) sky_put(c, cx - half + t / 2, cy + s * (tall + tall / 2 - t), hull);
        sky_put(c, cx - half - 1 + t / 3, cy - tall - t / 2, hull);
    }
    const int gw = std::max(4, length / 4), gy = cy + tall + std::max(2, tall / 2);
    for (int i = -gw / 2; i <= gw / 2; ++i) {
        sky_put(c, cx + i, gy, hull);
        sky_put(c, cx + i, gy + 1, hull);
    }
    for (int s : {-1, 1})
        for (int y = cy + tall - 1; y < gy; ++y) sky_put(c, cx + s * gw / 3, y, hull);
    sky_put(c, cx + gw / 2 + 2, gy, lit);  // a lamp on the gondola
}

void bird(Canvas& c, int x, int y, Rgba col) {
    sky_put(c, x - 2, y - 1, col);
    sky_put(c, x - 1, y, col);
    sky_put(c, x, y + 1, col);
    sky_put(c, x + 1, y, col);
    sky_put(c, x + 2, y - 1, col);
}

Canvas airship_sky() {
    Canvas c = make_canvas(SKY_W, SKY_H, ink("sky1"));
    sky_gradient(c);
    sun(c, 860, 470);
    for (int k = 0; k < 9; ++k)  // high streaks in the blue
        streak(c, int(hash01(k, 1, 31) * SKY_W), 50 + int(hash01(k, 2, 31) * 150),
               90 + int(hash01(k, 3, 31) * 160), mix(ink("sky3"), ink("steam2"), 0.5));
    const CloudInks far{mix(ink("parch2"), ink("copper3"), 0.3),
                        mix(ink("copper3"), ink("sky3"), 0.4),
                        mix(ink("copper2"), ink("sky2"), 0.5)};
    for (int k = 0; k < 10; ++k)  // a low bank over the glow
        cloud(c, k * 128 + int(hash01(k, 4, 31) * 60), 500 + int(hash01(k, 5, 31) * 30),
              70 + int(hash01(k, 6, 31) * 90), 16 + int(hash01(k, 7, 31) * 12), far, 100 + k);
    const Rgba haze = mix(ink("sky1"), ink("soot3"), 0.45), glint = ink("copper3");
    struct Ship {
        int x, y, length;
    };
    for (const Ship& s : {Ship{210, 250, 46}, Ship{640, 150, 30}, Ship{1040, 330, 62}})
        far_airship(c, s.x, s.y, s.length, haze, glint);
    const CloudInks mid{ink("steam2"), mix(ink("parch2"), ink("sky3"), 0.5),
                        mix(ink("sky2"), ink("copper2"), 0.35)};
    for (int k = 0; k < 6; ++k)  // big clouds drifting in the middle
        cloud(c, k * 213 + int(hash01(k, 8, 31) * 80), 300 + int(hash01(k, 9, 31) * 140),
              110 + int(hash01(k, 10, 31) * 120), 28 + int(hash01(k, 11, 31) * 14), mid, 200 + k);
    for (int f = 0; f < 4; ++f)  // small flocks
        for (int b = 0; b < 5; ++b)
            bird(c, 120 + f * 317 + b * 9 + int(hash01(f, b, 41) * 6),
                 170 + f * 47 + (b % 2) * 5 + int(hash01(f, b, 42) * 6), ink("soot2"));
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
        o.add_picture({"Maps/parallax_lv2_la1.png", airship_sky(), 0, 0, 1});
    });
}

}  // namespace fw::forge
