/*
 * Synthesises notes and drum hits sample by sample from sines, saws, triangles and noise.
 * play_note picks a voice by name and play_drum by letter, and both hand back a fresh buffer. The
 * organ, brass, bass and strings share one loudness envelope, while the pluck, bell and drums
 * shape their own decay. The only state carried between calls is the caller's Rng: pluck, snare
 * and hat draw from it, so changing how many numbers they take alters later sounds made with the
 * same Rng.
 */
#include "instruments.hpp"

#include <cmath>
#include <stdexcept>

namespace fw::forge {

namespace {

// Linear rise, flat hold, then exponential decay from the moment the note ends. The decay never
// reaches zero, so each caller's extra length decides how quiet the cut is: the organ's 0.25 s
// tail at release 0.07 ends near exp(-3.6), about 3%.
double held(double t, double seconds, double attack, double release) {
    if (t < attack) return t / attack;
    if (t < seconds) return 1.0;
    return std::exp(-(t - seconds) / release);
}

// Reed organ: a stack of harmonics, slightly beating against a detuned copy.
Samples organ(double hz, double seconds) {
    static constexpr double amp[] = {1.0, 0.55, 0.4, 0.22, 0.18, 0.08};
    Samples s(frames(seconds + 0.25));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        double v = 0;
        // The copy is 0.3% sharp, so at 440 Hz the fundamentals beat about 1.3 times a second, and
        // harmonic k + 1 beats k + 1 times as fast.
        for (int k = 0; k < 6; ++k)
            v += amp[k] * (std::sin(TAU * hz * (k + 1) * t) +
                           0.5 * std::sin(TAU * hz * 1.003 * (k + 1) * t));
        s[i] = float(v * 0.3 * held(t, seconds, 0.03, 0.07));
    }
    return s;
}

// Brass: a saw whose brightness follows the attack.
Samples brass(double hz, double seconds, double brightness) {
    Samples s(frames(seconds + 0.2));
    double y = 0, phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        const double env = held(t, seconds, 0.04, 0.06);
        const double vib = 1 + 0.004 * std::sin(TAU * 5.5 * t) * std::min(1.0, t * 3);
        // Phase is summed in cycles because vibrato changes the pitch from sample to sample.
        phase += hz * vib / SAMPLE_RATE;
        // With brightness 6 the cutoff peaks near 7.3 times the pitch as the attack ends, settles
        // to 5.7 times by 0.4 s, and sinks towards 1.5 times in the release.
        const double cutoff = hz * (1.5 + brightness * env * (1 - 0.3 * std::min(1.0, t / 0.4)));
        // One-pole low-pass; the exponential keeps the step between 0 and 1 for any positive
        // cutoff, so y cannot overshoot.
        y += (1 - std::exp(-TAU * cutoff / SAMPLE_RATE)) * (saw(phase) - y);
        s[i] = float(y * env);
    }
    return s;
}

// Plucked string (Karplus-Strong).
Samples pluck(double hz, double seconds, Rng& rng) {
    // At least two cells, so that a cell and its neighbour differ.
    const std::size_t period = std::max<std::size_t>(2, std::size_t(SAMPLE_RATE / hz));
    std::vector<double> ring(period);
    for (double& v : ring) v = rng.signed_next();
    // Long notes are capped: the buffer never exceeds 1.5 s.
    Samples s(frames(std::min(seconds, 1.2) + 0.3));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t k = i % period;
        const double next = ring[(k + 1) % period];
        const double out = ring[k];
        // Averaging neighbours dulls the high harmonics first, and 0.498 instead of 0.5 loses a
        // further 0.4% per pass. The old value must be read into out before this overwrites it.
        ring[k] = 0.498 * (out + next);
        const double t = seconds_at(i);
        s[i] = float(out * 0.6 * (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.05)));
    }
    return s;
}

Samples bass(double hz, double seconds) {
    Samples s(frames(seconds + 0.15));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        // On top of the hold, the level sinks from full towards 60%, giving each note a firm
        // front.
        const double env = held(t, seconds, 0.008, 0.05) * (0.6 + 0.4 * std::exp(-t / 0.25));
        s[i] = float((std::sin(TAU * hz * t) + 0.35 * triangle(2 * hz * t) + 0.15 * saw(hz * t)) *
                     env * 0.6);
    }
    return s;
}

// Bowed strings: detuned saws, slow attack, gently filtered.
Samples strings(double hz, double seconds) {
    Samples s(frames(seconds + 0.3));
    double y = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        const double vib = 1 + 0.005 * std::sin(TAU * 5 * t);
        // The start offsets keep the three saws from jumping together at t = 0.
        const double v = saw(hz * vib * t) + saw(hz * 1.004 * t + 0.3) + saw(hz * 0.997 * t + 0.6);
        y += (1 - std::exp(-TAU * hz * 4 / SAMPLE_RATE)) * (v - y);
        s[i] = float(y * 0.3 * held(t, seconds, 0.09, 0.12));
    }
    return s;
}

// No hold stage: seconds only sets the buffer length. The upper partial is inharmonic and has both
// decays multiplied, so it fades with a time constant of 0.15 s against 0.6 s for the fundamental.
Samples bell(double hz, double seconds) {
    Samples s(frames(seconds + 1.0));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        s[i] = float(
            (std::sin(TAU * hz * t) + 0.4 * std::sin(TAU * hz * 2.76 * t) * std::exp(-t / 0.2)) *
            std::exp(-t / 0.6) * 0.5);
    }
    return s;
}

}  // namespace

Samples play_note(const std::string& instrument, double hz, double seconds, Rng& rng) {
    if (instrument == "organ") return organ(hz, seconds);
    if (instrument == "brass") return brass(hz, seconds, 6);
    // Same voice as the brass, with half the brightness for a darker tone.
    if (instrument == "tuba") return brass(hz, seconds, 3);
    if (instrument == "pluck") return pluck(hz, seconds, rng);
    if (instrument == "bass") return bass(hz, seconds);
    if (instrument == "strings") return strings(hz, seconds);
    if (instrument == "bell") return bell(hz, seconds);
    throw std::runtime_error("unknown instrument " + instrument);
}

Samples play_drum(char drum, Rng& rng) {
    Samples s;
    switch (drum) {
        case 'K': {  // kick: a falling sine thump
            s.resize(frames(0.3));
            double phase = 0;
            for (std::size_t i = 0; i < s.size(); ++i) {
                const double t = seconds_at(i);
                // Pitch falls from 135 Hz towards 45 Hz; summing the phase keeps the sweep smooth.
                phase += (45 + 90 * std::exp(-t * 30)) / SAMPLE_RATE;
                s[i] = float(std::sin(TAU * phase) * std::exp(-t / 0.09));
            }
            break;
        }
        case 'S': {  // snare: noise over a short tone
            s.resize(frames(0.25));
            for (std::size_t i = 0; i < s.size(); ++i) {
                const double t = seconds_at(i);
                s[i] = float((0.7 * rng.signed_next() + 0.4 * std::sin(TAU * 190 * t)) *
                             std::exp(-t / 0.06));
            }
            // Runs over the finished mix, so the 190 Hz tone is filtered along with the noise.
            highpass(s, 400);
            break;
        }
        case 'H': {  // hat: bright, very short noise
            s.resize(frames(0.08));
            for (std::size_t i = 0; i < s.size(); ++i)
                s[i] = float(rng.signed_next() * std::exp(-seconds_at(i) / 0.015) * 0.5);
            highpass(s, 6000);
            break;
        }
        // Any letter other than K, S or H lands here, lower case included; nothing throws.
        default: {  // clank: struck iron for the factory rhythm
            s.resize(frames(0.3));
            for (std::size_t i = 0; i < s.size(); ++i) {
                const double t = seconds_at(i);
                s[i] = float((std::sin(TAU * 520 * t) + 0.6 * std::sin(TAU * 1430 * t) +
                              0.4 * std::sin(TAU * 2810 * t)) *
                             std::exp(-t / 0.05) * 0.4);
            }
            break;
        }
    }
    return s;
}

}  // namespace fw::forge
