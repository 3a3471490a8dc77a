// The end-of-level backgrounds: an airship sailing at dawn after a win, and
// after a defeat a 20-frame strip of a great automaton toppling in the
// foundry, with a pale glow behind the dark-red title.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "noise.hpp"
#include "palette.hpp"
#include "screen_parts.hpp"

namespace fw::forge {

namespace {

constexpr int W = 240, H = 135;

// Deep blue above (white scores, green title), a low warm glow on the
// horizon and a dark sea of clouds under the orange options.
void dawn_sky(Canvas& c) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Rgba col = mix(ink("sky0"), ink("sky1"), y / 95.0);
            if (y > 92) col = mix(col, ink("fire2"), std::min(1.0, (y - 92) / 16.0) * 0.8);
            put(c, x, y, col);
        }
    fill_circle(c, 120, 110, 9, ink("fire3"));
    fill_circle(c, 120, 110, 6, ink("fire4"));
}

void airship(Canvas& c, int x, int y) {
    for (int j = -9; j <= 9; ++j)
        for (int i = -26; i <= 26; ++i)
            if ((i / 26.0) * (i / 26.0) + (j / 9.0) * (j / 9.0) <= 1)
                put(c, x + i, y + j, j < -3 ? ink("parch1") : j < 4 ? ink("parch0") : ink("wood1"));
    for (int i = -22; i <= 22; i += 8)
        line(c, x + i, y - 8, x + i, y + 8, with_alpha(ink("wood1"), 120));
    fill_rect(c, x - 10, y + 12, 20, 5, ink("wood1"));
    fill_rect(c, x - 10, y + 12, 20, 1, ink("brass2"));
    line(c, x - 8, y + 8, x - 9, y + 12, ink("soot2"));
    line(c, x + 8, y + 8, x + 9, y + 12, ink("soot2"));
    fill_rect(c, x + 25, y - 2, 2, 5, ink("iron1"));
    fill_rect(c, x - 29, y - 6, 4, 12, ink("fire1"));
}

Canvas win_screen() {
    Canvas c = make_canvas(W, H);
    dawn_sky(c);
    for (int x = 0; x < W; ++x) {  // sea of clouds below
        const int top = 108 + int(5 * fbm(x / 20.0, 0, 0, 3, 5));
        for (int y = top; y < H; ++y)
            put(c, x, y,
                y < top + 2 ? ink("fire3") : mix(ink("sky1"), ink("sky0"), (y - top) / 14.0));
    }
    airship(c, 160, 40);
    for (int k = 0; k < 3; ++k) {  // small escort ships far off
        const int x = 24 + k * 20, y = 62 + k * 3;
        fill_rect(c, x, y, 8, 3, ink("sky0"));
        fill_rect(c, x + 3, y + 3, 2, 1, ink("sky0"));
    }
    return c;
}

// The automaton in its own coordinates (u across, v up from the feet);
// `glow` (1 alive .. 0 dead) lights its furnace and eye.
bool automaton_shape(double u, double v, Rgba& col, double glow) {
    struct Part {
        double u0, v0, u1, v1;
        const char* ink;
    };
    static const Part parts[] = {
        {-10, 0, -2, 4, "iron0"},     {2, 0, 10, 4, "iron0"},      // feet
        {-8, 4, -3, 26, "iron1"},     {3, 4, 8, 26, "iron1"},      // legs
        {-12, 24, 12, 50, "copper1"},                              // boiler body
        {-14, 44, -8, 52, "brass1"},  {8, 44, 14, 52, "brass1"},   // shoulders
        {-19, 22, -13, 46, "iron1"},  {13, 22, 19, 46, "iron1"},   // arms
        {-20, 17, -12, 23, "brass1"}, {12, 17, 20, 23, "brass1"},  // fists
        {-6, 50, 6, 62, "iron2"},                                  // head
        {-2, 62, 2, 70, "soot3"},                                  // smokestack
    };
    for (const Part& p : parts)
        if (u >= p.u0 && u < p.u1 && v >= p.v0 && v < p.v1) {
            col = ink(p.ink);
            if (u - p.u0 < 1.2) col = shade(col, 1.25);  // lit from the left
            if (p.u1 - u < 1.2) col = shade(col, 0.7);
            if (std::string_view(p.ink) == "copper1" && std::fmod(v, 8.0) < 1) col = ink("brass1");
            if (std::abs(u) < 5 && v > 30 && v < 38)
                col = mix(ink("soot1"), ink("fire3"), glow);  // furnace
            if (std::abs(u) < 4 && v > 55 && v < 57.5)
                col = mix(ink("soot1"), ink("fire4"), glow);  // eye slot
            return true;
        }
    return false;
}

// The shape with a dark outline one unit wide.
bool automaton(double u, double v, Rgba& col, double glow) {
    if (automaton_shape(u, v, col, glow)) return true;
    Rgba unused;
    for (auto [du, dv] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}})
        if (automaton_shape(u + du, v + dv, unused, glow)) {
            col = ink("soot0");
            return v + dv >= 0;
        }
    return false;
}

void defeat_frame(Canvas& strip, int k) {
    const int top = k * H;
    const double fall = std::min(1.0, std::pow(k / 14.0, 2.0));  // accelerating topple
    const double angle = -fall * 1.45;                           // away from the title, to the left
    const double cx = 64, ground = 118;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Foundry gloom with a pale glow in the middle for the title.
            const double glow =
                std::exp(-std::pow((y - 84) / 22.0, 2) - std::pow((x - 120) / 90.0, 2));
            Rgba col = mix(ink("soot1"), ink("parch2"), glow * 0.9);
            if (y >= ground) col = mix(ink("soot2"), ink("soot0"), (y - ground) / 17.0);
            const double dx = x + 0.5 - cx, dy = ground - (y + 0.5);
            const double u = dx * std::cos(angle) - dy * std::sin(angle);
            const double v = dx * std::sin(angle) + dy * std::cos(angle);
            Rgba body;
            if (v >= -1 && automaton(u, v, body, 1.0 - k / 19.0))
                col = mix(body, ink("soot0"), 0.2 + 0.35 * fall);
            put(strip, x, top + y, col);
        }
    // Sparks as it goes down, then dust after the impact.
    for (int s = 0; s < 14; ++s) {
        const double a = hash01(s, k, 9) * 3.1416, r = 4 + hash01(s, k, 10) * (k < 15 ? 18 : 30);
        const int x = int(cx - 40 * fall + std::cos(a) * r),
                  y = int(ground - 4 - std::sin(a) * r * 0.6);
        if (k > 4) blend(strip, x, top + y, k < 15 ? ink("fire3") : with_alpha(ink("steam0"), 150));
    }
}

Canvas defeat_strip() {
    Canvas c = make_canvas(W, H * 20);
    for (int k = 0; k < 20; ++k) defeat_frame(c, k);
    return c;
}

}  // namespace

void add_end_screen_jobs(std::vector<Job>& jobs) {
    jobs.push_back([](Outputs& o) {
        o.add_picture({"Sprites/game_over_win.png", win_screen(), 0, 0, 2});
    });
    jobs.push_back([](Outputs& o) {
        Canvas strip = defeat_strip();
        // The review sheet shows all twenty frames, five to a row.
        Canvas review = make_canvas(W * 5, H * 4);
        for (int k = 0; k < 20; ++k)
            copy(review, crop(strip, 0, k * H, W, H), (k % 5) * W, (k / 5) * H);
        o.add_picture({"Sprites/game_over_loose.png", std::move(strip), 0, 0, 0});
        o.add_picture({"review/game_over_loose frames 0-19", std::move(review), W, H, 1});
    });
}

}  // namespace fw::forge
