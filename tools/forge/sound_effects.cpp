// The sound effects, synthesized. Their loudness is set by a table of peaks:
// the game plays each at its own fixed volume (a footstep at 10, an
// explosion at 0.25, ...), so a peak here is the loudness we want heard
// divided by that volume, which keeps any one sound from drowning the rest.
// Heard level (the loudest 50 ms with that volume) stays between 6 dB under
// and 24 dB over each level's music, or a short click is lost under it; the
// asset tests measure it.
#include <array>
#include <cmath>

#include "generators.hpp"
#include "synth.hpp"

namespace fw::forge {

namespace {

using Maker = Samples (*)(Rng&);

Samples noise_burst(Rng& rng, double seconds, double tau, double centre0, double centre1,
                    double q) {
    Samples s(frames(seconds));
    BandPass bp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i), u = t / seconds;
        const double centre = centre0 * std::pow(centre1 / centre0, u);
        s[i] = float(bp.step(rng.signed_next(), centre, q) * exp_decay(t, tau));
    }
    return s;
}

Samples tone_sweep(double seconds, double f0, double f1, double tau, double (*wave)(double)) {
    Samples s(frames(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i), u = t / seconds;
        phase += f0 * std::pow(f1 / f0, u) / SAMPLE_RATE;
        s[i] = float(wave(phase) * exp_decay(t, tau));
    }
    return s;
}

double sine_wave(double p) {
    return std::sin(TAU * p);
}

// Struck metal: a few inharmonic partials with their own decays.
Samples metal(double seconds, double base, double tau) {
    static constexpr double ratios[] = {1.0, 2.76, 5.40, 8.93};
    Samples s(frames(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        double v = 0;
        for (int k = 0; k < 4; ++k)
            v += std::sin(TAU * base * ratios[k] * t) * exp_decay(t, tau / (1 + k * 0.7)) / (1 + k);
        s[i] = float(v);
    }
    return s;
}

Samples dash(Rng& r) {
    Samples s = noise_burst(r, 0.25, 0.08, 3000, 900, 1.2);
    mix_into(s, noise_burst(r, 0.25, 0.05, 6000, 4000, 0.8), 0, 0.5);
    edge_fades(s, 0.004, 0.03);
    return s;
}

Samples jump(Rng& r) {
    Samples s = noise_burst(r, 0.2, 0.06, 2500, 5000, 1.5);
    mix_into(s, tone_sweep(0.2, 120, 260, 0.05, sine_wave), 0, 0.8);
    edge_fades(s, 0.002, 0.03);
    return s;
}

// A boot on iron: a dull thump and a tick, all in the first 60 ms.
Samples walk(Rng& r) {
    Samples s = tone_sweep(0.09, 140, 70, 0.018, sine_wave);
    mix_into(s, noise_burst(r, 0.09, 0.008, 2500, 1800, 2.0), 0, 0.6);
    edge_fades(s, 0.001, 0.02);
    return s;
}

Samples medium_armor(Rng& r) {
    Samples s = tone_sweep(0.2, 110, 60, 0.05, sine_wave);
    mix_into(s, noise_burst(r, 0.2, 0.03, 600, 300, 1.0), 0, 0.6);
    edge_fades(s, 0.001, 0.03);
    return s;
}

Samples high_armor(Rng& r) {
    Samples s = metal(0.2, 620, 0.08);
    mix_into(s, noise_burst(r, 0.2, 0.01, 4000, 3000, 1.0), 0, 0.5);
    edge_fades(s, 0.001, 0.03);
    return s;
}

Samples missile(Rng& r) {
    Samples s(frames(0.8));
    BandPass bp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        const double env = attack_decay(t, 0.12, 0.3);
        s[i] = float(
            bp.step(r.signed_next(), 400 + 2600 * std::sin(std::min(t / 0.8, 1.0) * 3.14159), 0.9) *
            env);
    }
    mix_into(s, tone_sweep(0.8, 70, 45, 0.3, triangle), 0, 0.4);
    edge_fades(s, 0.002, 0.08);
    return s;
}

Samples raygun(Rng& r) {
    Samples s(frames(0.3));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        const double f = 1900 * std::exp(-t * 11) + 180 + 40 * std::sin(TAU * 55 * t);
        phase += f / SAMPLE_RATE;
        s[i] = float((0.6 * square(phase, 0.3) + 0.4 * std::sin(TAU * phase * 2)) *
                     exp_decay(t, 0.09));
    }
    lowpass(s, 5000);
    mix_into(s, noise_burst(r, 0.3, 0.02, 6000, 5000, 1.0), 0, 0.3);
    edge_fades(s, 0.001, 0.04);
    return s;
}

Samples click_at(Samples s, Rng& r, double at, double gain, double centre) {
    mix_into(s, noise_burst(r, 0.03, 0.004, centre, centre * 0.8, 3.0), frames(at), gain);
    return s;
}

Samples no_ammo(Rng& r) {
    Samples s(frames(0.15));
    s = click_at(s, r, 0.0, 1.0, 3200);
    s = click_at(s, r, 0.07, 0.7, 2400);
    s.resize(frames(0.15));
    edge_fades(s, 0.0005, 0.02);
    return s;
}

Samples reload(Rng& r) {
    Samples s(frames(0.4));
    double at = 0.0, gap = 0.07;
    for (int k = 0; k < 5; ++k, at += gap, gap *= 0.8) s = click_at(s, r, at, 0.6, 2600 + 200 * k);
    mix_into(s, metal(0.1, 900, 0.03), frames(0.3), 0.8);
    s.resize(frames(0.4));
    edge_fades(s, 0.0005, 0.03);
    return s;
}

Samples swish(Rng& r, double seconds) {
    Samples s(frames(seconds));
    BandPass bp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double u = seconds_at(i) / seconds;
        const double env = std::sin(3.14159 * std::min(u * 1.3, 1.0));
        s[i] = float(bp.step(r.signed_next(), 500 + 2500 * std::sin(3.14159 * u), 2.0) * env * env);
    }
    return s;
}

Samples axe_miss(Rng& r) {
    Samples s = swish(r, 0.25);
    edge_fades(s, 0.002, 0.02);
    return s;
}

Samples axe_hit(Rng& r) {
    Samples s = swish(r, 0.35);
    mix_into(s, noise_burst(r, 0.3, 0.12, 7000, 5000, 0.7), frames(0.05), 0.5);
    mix_into(s, metal(0.2, 400, 0.06), frames(0.12), 0.4);
    s.resize(frames(0.35));
    edge_fades(s, 0.002, 0.03);
    return s;
}

Samples freeze(Rng& r) {
    Samples s(frames(0.5));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        s[i] = float(0.25 * std::sin(TAU * (2400 + 600 * t) * t) * exp_decay(t, 0.25));
    }
    for (int k = 0; k < 14; ++k) {  // crackles, denser at the start
        const double at = 0.4 * std::pow(r.next(), 2.0);
        mix_into(s, noise_burst(r, 0.04, 0.005, 5000 + 3000 * r.next(), 4000, 4.0), frames(at),
                 0.8);
    }
    s.resize(frames(0.5));
    edge_fades(s, 0.001, 0.05);
    return s;
}

Samples explosion(Rng& r) {
    Samples s(frames(0.8));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = float(r.signed_next() * attack_decay(seconds_at(i), 0.005, 0.22));
    lowpass(s, 900);
    lowpass(s, 1400);
    mix_into(s, tone_sweep(0.8, 90, 30, 0.25, sine_wave), 0, 0.35);
    edge_fades(s, 0.001, 0.1);
    return s;
}

Samples break_box(Rng& r) {
    Samples s(frames(0.4));
    for (int k = 0; k < 9; ++k) {
        const double at = 0.3 * std::pow(r.next(), 1.5);
        mix_into(s, noise_burst(r, 0.08, 0.02, 900 + 1800 * r.next(), 700, 3.0), frames(at),
                 1.0 - k * 0.06);
    }
    mix_into(s, tone_sweep(0.15, 180, 90, 0.04, sine_wave), 0, 0.6);
    s.resize(frames(0.4));
    edge_fades(s, 0.001, 0.04);
    return s;
}

Samples jet_steam(Rng& r) {
    Samples s = noise_burst(r, 0.4, 0.1, 1200, 4500, 0.9);
    mix_into(s, tone_sweep(0.1, 90, 60, 0.03, sine_wave), 0, 0.5);
    edge_fades(s, 0.003, 0.05);
    return s;
}

// Treads and engine, 1.6 s: every periodic part has a whole number of cycles
// in the loop and the noise is cross-faded, so it repeats without a seam.
Samples tracks(Rng& r) {
    constexpr double len = 1.6, overlap = 0.1;
    Samples s(frames(len + overlap));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        const double chug = 0.5 + 0.5 * std::sin(TAU * 5 * t);  // 8 cycles per loop
        s[i] = float(0.5 * saw(55 * t) * (0.6 + 0.4 * chug) + 0.15 * r.signed_next());
    }
    lowpass(s, 700);
    for (int k = 0; k < 16; ++k) {  // tread links every 0.1 s
        Samples clank = metal(0.08, 300 + 40 * (k % 4), 0.02);
        mix_into(s, clank, frames(k * 0.1), 0.35);
    }
    s.resize(frames(len + overlap));
    make_loop(s, overlap);
    return s;
}

Samples drone_buzz(Rng& r) {
    Samples s(frames(2.0));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = seconds_at(i);
        const double blade = 0.55 + 0.45 * std::sin(TAU * 38 * t);
        s[i] = float((0.6 * saw(142 * t) + 0.3 * saw(284.5 * t)) * blade + 0.05 * r.signed_next());
    }
    lowpass(s, 2200);
    edge_fades(s, 0.02, 0.15);
    return s;
}

struct Effect {
    const char* path;
    Maker make;
    double peak;  // linear; see the note at the top of the file
};

constexpr std::array<Effect, 17> EFFECTS = {{
    {"Sounds/dash.ogg", dash, 0.33},
    {"Sounds/jump.ogg", jump, 0.6},
    {"Sounds/walk.ogg", walk, 0.0224},  // -33 dBFS: played at volume 10, i.e. at full level
    {"Sounds/medium_armor.ogg", medium_armor, 0.4},
    {"Sounds/high_armor_hit.ogg", high_armor, 0.4},
    {"Sounds/missile_launch.ogg", missile, 0.9},
    {"Sounds/raygun_shoot.ogg", raygun, 0.6},
    {"Sounds/mi-steel_no_ammo.ogg", no_ammo, 0.16},  // two 4 ms clicks: a high peak, little body
    {"Sounds/mi-steel_reload.ogg", reload, 0.08},
    {"Sounds/axe_miss.ogg", axe_miss, 0.25},
    {"Sounds/axe_hit.ogg", axe_hit, 0.3},
    {"Sounds/Freeze.wav", freeze, 0.12},
    {"Sounds/explosion.ogg", explosion, 0.95},
    {"Sounds/BreakBox.wav", break_box, 0.9},
    {"Sounds/JetSteam.wav", jet_steam, 0.6},
    {"Sounds/tracks_move.ogg", tracks, 0.12},
    {"Sounds/drone_sound.ogg", drone_buzz, 0.25},
}};

}  // namespace

void add_sound_jobs(std::vector<Job>& jobs) {
    for (std::size_t k = 0; k < EFFECTS.size(); ++k)
        jobs.push_back([k](Outputs& o) {
            const Effect& e = EFFECTS[k];
            Rng rng{1000 + k};
            Samples s = e.make(rng);
            normalize(s, e.peak);
            o.add_file(e.path, encode_audio(e.path, s));
        });
}

}  // namespace fw::forge
