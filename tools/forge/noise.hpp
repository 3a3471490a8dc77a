// Deterministic hashing and value noise: every "random" detail of the art and
// the audio comes from here, so the same sources always give the same bytes.
#pragma once

#include <cmath>
#include <cstdint>

namespace fw::forge {

constexpr std::uint64_t mix64(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// A uniform value in [0, 1) from up to three integer coordinates and a seed.
constexpr double hash01(std::int64_t x, std::int64_t y = 0, std::int64_t seed = 0) {
    const std::uint64_t h =
        mix64(std::uint64_t(x) * 0x100000001b3ull ^ mix64(std::uint64_t(y) + mix64(seed)));
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

// Smooth value noise in [0, 1); the periods (in lattice cells, 0 = none) wrap
// it so that pictures built from it tile seamlessly.
inline double value_noise2(double x, double y, int period_x, int period_y, std::int64_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const double tx = x - fx, ty = y - fy;
    auto wrap = [](std::int64_t v, int period) {
        return period > 0 ? ((v % period) + period) % period : v;
    };
    const std::int64_t x0 = wrap(std::int64_t(fx), period_x),
                       x1 = wrap(std::int64_t(fx) + 1, period_x);
    const std::int64_t y0 = wrap(std::int64_t(fy), period_y),
                       y1 = wrap(std::int64_t(fy) + 1, period_y);
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = hash01(x0, y0, seed), b = hash01(x1, y0, seed);
    const double c = hash01(x0, y1, seed), d = hash01(x1, y1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

inline double value_noise(double x, double y, int period, std::int64_t seed) {
    return value_noise2(x, y, period, period, seed);
}

// Fractal sum of octaves; each octave doubles the frequency and the periods.
inline double fbm2(double x, double y, int period_x, int period_y, int octaves, std::int64_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * value_noise2(x, y, period_x, period_y, seed + o * 101);
        norm += amp;
        amp *= 0.5, x *= 2, y *= 2, period_x *= 2, period_y *= 2;
    }
    return sum / norm;
}

inline double fbm(double x, double y, int period, int octaves, std::int64_t seed) {
    return fbm2(x, y, period, period, octaves, seed);
}

// A small sequential generator for the synthesizers.
struct Rng {
    std::uint64_t state;
    double next() {
        state = mix64(state);
        return double(state >> 11) * (1.0 / 9007199254740992.0);
    }
    double signed_next() { return next() * 2 - 1; }
};

}  // namespace fw::forge
