// Animated strips drawn by rule: the explosion, the steam jet and the steam
// gauge's 17 fill levels.
#include <cmath>

#include "generators.hpp"
#include "noise.hpp"
#include "palette.hpp"

namespace fw::forge {

namespace {

constexpr double PI = 3.14159265358979;

// Four 16x16 frames: a white-hot core, the full fireball, a cooling ring of
// flame round rising smoke, then thin smoke with a few embers.
Canvas explosion() {
    Canvas c = make_canvas(64, 16);
    constexpr double radius[] = {4.5, 7.2, 7.8, 7.9};
    for (int f = 0; f < 4; ++f)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const double d = std::hypot(x + 0.5 - 8, y + 0.5 - 8);
                const double n = value_noise(x / 2.2, y / 2.2 + f * 5, 0, 400 + f);
                const double r = radius[f] * (0.78 + 0.35 * n);
                if (d > r) continue;
                const double t = d / r;  // 0 at the centre, 1 at the ragged rim
                Rgba col;
                switch (f) {
                    case 0:
                        col = t < 0.45 ? ink("fire4") : t < 0.75 ? ink("fire3") : ink("fire2");
                        break;
                    case 1:
                        col = t < 0.3    ? ink("fire4")
                              : t < 0.55 ? ink("fire3")
                              : t < 0.8  ? ink("fire2")
                                         : ink("fire1");
                        break;
                    case 2:
                        col = t < 0.45   ? with_alpha(mix(ink("steam0"), ink("soot3"), n), 235)
                              : t < 0.75 ? (n > 0.5 ? ink("fire3") : ink("fire2"))
                                         : ink("fire1");
                        break;
                    default:
                        if (n < 0.42) continue;  // the smoke breaks up
                        col = with_alpha(n > 0.7 ? ink("steam0") : ink("soot3"),
                                         int(90 + 120 * (1 - t)));
                }
                put(c, f * 16 + x, y, col);
            }
    // Embers thrown outwards in the last two frames.
    for (int k = 0; k < 8; ++k) {
        const double a = hash01(k, 0, 77) * 2 * PI;
        for (int f = 2; f < 4; ++f) {
            const double d = 4.0 + f * 1.5 + hash01(k, 1, 77) * 1.5;
            put(c, f * 16 + int(8 + std::cos(a) * d), int(8 + std::sin(a) * d),
                f == 2 ? ink("fire3") : ink("fire2"));
        }
    }
    return c;
}

// Four 16x32 frames of a floor vent: frame 0 at rest (a wisp), then plumes
// growing to the full 32 px reach. The vent sits on the bottom rows.
Canvas jet_stream() {
    Canvas c = make_canvas(64, 32);
    const int reach[] = {6, 14, 24, 32};
    for (int f = 0; f < 4; ++f) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x) {
                const double up = 31 - y;  // height above the vent
                if (up > reach[f] - 1) continue;
                const double spread = 2.5 + up * 0.22;
                const double n = value_noise(x / 3.0, (y + f * 7) / 3.0, 0, 500 + f);
                const double dx = std::abs(x + 0.5 - 8) / spread;
                const double density = (1 - dx) * (1 - up / (reach[f] + 2)) + (n - 0.5) * 0.6;
                if (density <= 0.05) continue;
                const Rgba col = density > 0.6   ? ink("steam2")
                                 : density > 0.3 ? ink("steam1")
                                                 : ink("steam0");
                put(c, f * 16 + x, y, with_alpha(col, int(130 + 125 * std::min(1.0, density))));
            }
        // The vent grille.
        fill_rect(c, f * 16 + 3, 30, 10, 2, ink("iron1"));
        for (int x = 4; x < 13; x += 2) put(c, f * 16 + x, 30, ink("soot1"));
        fill_rect(c, f * 16 + 3, 31, 10, 1, ink("iron0"));
    }
    return c;
}

// One gauge frame: a brass pressure dial whose needle and coloured arc show
// `level` sixteenths of steam. The top two rows stay off screen.
void gauge_frame(Canvas& c, int top, int level) {
    const double cx = 16, cy = top + 18;
    const double start = PI * 0.75, sweep = PI * 1.5;  // from lower left round to lower right
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double dx = x + 0.5 - cx, dy = top + y + 0.5 - cy, d = std::hypot(dx, dy);
            if (d > 13.5) continue;
            Rgba col = d > 12     ? ink("brass0")
                       : d > 10.5 ? (dx + dy < 0 ? ink("brass3") : ink("brass1"))
                                  : ink("parch2");
            double a = std::atan2(dy, dx) - start;
            while (a < 0) a += 2 * PI;
            const double u = a / sweep;  // 0..1 along the scale
            if (d <= 10.5 && d > 7.5 && u <= 1) {
                if (u * 16 < level)
                    col = u > 0.75 ? ink("fire1") : u > 0.4 ? ink("fire2") : ink("patina1");
                else
                    col = ink("parch1");
                if (std::fmod(u * 16 + 1e-9, 2.0) < 0.18) col = ink("soot2");  // ticks
            }
            put(c, x, top + y, col);
        }
    const double na = start + sweep * level / 16.0;
    for (double r = 0; r < 9; r += 0.5)
        put(c, int(cx + std::cos(na) * r), int(cy + std::sin(na) * r), ink("fire0"));
    fill_circle(c, cx, cy, 1.6, ink("iron1"));
    // A steam pipe into the dial, and a rivet band so the frame reads as a fitting.
    fill_rect(c, 14, top + 2, 4, 3, ink("copper1"));
    fill_rect(c, 13, top + 30, 6, 2, ink("iron1"));
}

Canvas gauge() {
    Canvas c = make_canvas(32, 544);
    for (int n = 0; n <= 16; ++n) gauge_frame(c, 32 * n, n);
    return c;
}

}  // namespace

void add_effect_jobs(std::vector<Job>& jobs) {
    jobs.push_back([](Outputs& o) {
        o.add_picture({"Sprites/explosion.png", explosion(), 16, 16, 5});
    });
    jobs.push_back([](Outputs& o) {
        o.add_picture({"Sprites/jetStream.png", jet_stream(), 16, 32, 4});
    });
    jobs.push_back([](Outputs& o) { o.add_picture({"Sprites/gauge.png", gauge(), 32, 32, 2}); });
}

}  // namespace fw::forge
