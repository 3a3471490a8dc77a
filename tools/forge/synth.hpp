// Sound building blocks: buffers of float samples at the forge's one sample
// rate, oscillators, noise, envelopes and simple filters.
#pragma once

#include <cstdint>
#include <vector>

#include "audio_file.hpp"
#include "noise.hpp"

namespace fw::forge {

using Samples = std::vector<float>;

inline constexpr double TAU = 6.283185307179586;

inline std::size_t frames(double seconds) {
    return std::size_t(seconds * SAMPLE_RATE + 0.5);
}
inline double seconds_at(std::size_t i) {
    return double(i) / SAMPLE_RATE;
}

// Envelopes over t seconds.
double exp_decay(double t, double time_constant);
double attack_decay(double t, double attack, double decay);

// One-pole filters run in place; cutoff in Hz.
void lowpass(Samples& s, double cutoff);
void highpass(Samples& s, double cutoff);
// A state-variable band-pass whose centre may move per sample.
struct BandPass {
    double low = 0, band = 0;
    double step(double in, double centre, double q);
};

double saw(double phase);  // phase in cycles
double square(double phase, double duty = 0.5);
double triangle(double phase);

// Adds src into dst from sample `at`, growing dst if needed.
void mix_into(Samples& dst, const Samples& src, std::size_t at, double gain = 1.0);
// Scales so that the largest magnitude equals peak (linear, 0..1).
void normalize(Samples& s, double peak);
double peak_of(const Samples& s);
// Short fades at both ends so a sound never starts or stops with a click.
void edge_fades(Samples& s, double fade_in, double fade_out);
// Makes s loop seamlessly: the last `overlap` seconds are cross-faded into
// the start, and s is cut to its length minus the overlap.
void make_loop(Samples& s, double overlap);

}  // namespace fw::forge
