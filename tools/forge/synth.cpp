/*
 * Signal code that shapes sample buffers in place and shares no state between calls. Oscillators
 * and envelopes are pure functions of phase or time. BandPass alone carries history, so each sound
 * needs a fresh one fed in sample order.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

namespace fw::forge {

double exp_decay(double t, double time_constant) {
    return t < 0 ? 0 : std::exp(-t / time_constant);
}

double attack_decay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

void lowpass(Samples& s, double cutoff) {
    const double a = 1 - std::exp(-TAU * cutoff / SAMPLE_RATE);
    double y = 0;
    for (float& v : s) v = float(y += a * (v - y));
}

void highpass(Samples& s, double cutoff) {
    const double a = 1 - std::exp(-TAU * cutoff / SAMPLE_RATE);
    double y = 0;
    for (float& v : s) {
        y += a * (v - y);
        v = float(v - y);
    }
}

double BandPass::step(double in, double centre, double q) {
    // Capping the centre at a sixth of the rate holds f to 2 * sin(30 degrees) = 1, which keeps
    // this filter from running away.
    const double f = 2 * std::sin(3.14159265 * std::min(centre, SAMPLE_RATE / 6.0) / SAMPLE_RATE);
    low += f * band;
    const double high = in - low - band / q;
    band += f * high;
    return band;
}

double saw(double phase) {
    return 2 * (phase - std::floor(phase)) - 1;
}
double square(double phase, double duty) {
    return (phase - std::floor(phase)) < duty ? 1 : -1;
}
double triangle(double phase) {
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

void mix_into(Samples& dst, const Samples& src, std::size_t at, double gain) {
    // A late or long source lengthens dst, so callers wanting a fixed length must resize
    // afterwards.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += float(src[i] * gain);
}

double peak_of(const Samples& s) {
    double p = 0;
    for (float v : s) p = std::max(p, double(std::abs(v)));
    return p;
}

void normalize(Samples& s, double peak) {
    const double p = peak_of(s);
    // Silence has no peak to scale by and is left as it is, avoiding a division by zero.
    if (p <= 0) return;
    for (float& v : s) v = float(v * peak / p);
}

void edge_fades(Samples& s, double fade_in, double fade_out) {
    const std::size_t a = std::min(frames(fade_in), s.size()),
                      b = std::min(frames(fade_out), s.size());
    for (std::size_t i = 0; i < a; ++i) s[i] *= float(double(i) / a);
    for (std::size_t i = 0; i < b; ++i) s[s.size() - 1 - i] *= float(double(i) / b);
}

void make_loop(Samples& s, double overlap) {
    const std::size_t f = frames(overlap);
    if (s.size() <= 2 * f) return;
    const std::size_t n = s.size() - f;
    // At i = 0 the result is exactly s[n], the sample that followed s[n - 1], so the jump from end
    // to start is continuous.
    for (std::size_t i = 0; i < f; ++i) {
        const double t = double(i) / f;
        s[i] = float(s[i] * t + s[n + i] * (1 - t));
    }
    s.resize(n);
}

}  // namespace fw::forge
