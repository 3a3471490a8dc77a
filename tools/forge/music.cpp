// Renders the tunes under assets/music/ to the game's seven music files.
// Level themes loop: whatever rings past the loop point is added back onto
// the start, so the end runs into the beginning exactly as into a next pass.
// Menu and once-through pieces fade out and end on a second of silence.
#include <array>
#include <cmath>

#include "files.hpp"
#include "generators.hpp"
#include "instruments.hpp"
#include "tune.hpp"

namespace fw::forge {

namespace {

struct Piece {
    const char* tune;  // under assets/music/
    const char* path;  // under Assets/
};

constexpr std::array<Piece, 7> PIECES = {{
    {"level1_cog.tune", "Musics/Niveau_1_Cog.wav"},
    {"level2_cog.tune", "Musics/Niveau_2_Cog.wav"},
    {"tipperary.tune", "Musics/1914_Its_A_Long_Way_To_Tipperary.ogg"},
    {"oh_johnny.tune", "Musics/1917_Oh_Johnny,_Oh_Johnny,_Oh.ogg"},
    {"clockwork.tune", "Musics/vorlaine-clockwork-adventure-steampunk-music-no-melody-288522.wav"},
    {"against_the_clock.tune",
     "Musics/vorlaine-against-the-clock-steampunk-victorian-music-292800_1.wav"},
    {"orchestra.tune", "Musics/vorlaine-steampunk-victorian-orchestra-183196_1.wav"},
}};

constexpr double FADE_SECONDS = 6.0;
constexpr double SILENT_END = 1.5;    // the jukebox moves on with under a second left
constexpr double MASTER_PEAK = 0.89;  // -1 dBFS: level music is played 20 dB down

void render_section(Samples& out, const Tune& tune, const Section& s, double start,
                    std::uint64_t seed) {
    const double beat = 60.0 / tune.tempo;
    for (const Track& t : tune.tracks) {
        auto line = s.lines.find(t.name);
        if (line == s.lines.end()) continue;
        Rng rng{seed ^ std::hash<std::string>{}(t.name)};
        for (const NoteEvent& e : line->second) {
            const std::size_t at = frames(start + e.beat * beat);
            if (e.drum) {
                mix_into(out, play_drum(e.drum, rng), at, t.gain);
                continue;
            }
            for (double hz : e.hz)
                mix_into(out, play_note(t.instrument, hz, e.beats * beat * 0.92, rng), at, t.gain);
        }
    }
}

Samples render(const Tune& tune) {
    const double beat = 60.0 / tune.tempo;
    double pass = 0;
    for (const auto& name : tune.order) pass += tune.sections.at(name).beats * beat;
    const int passes =
        tune.ending == Ending::LOOP ? tune.passes : int(std::ceil(tune.length / pass));
    Samples out;
    double at = 0;
    std::uint64_t seed = 77;
    for (int p = 0; p < passes; ++p)
        for (const auto& name : tune.order) {
            render_section(out, tune, tune.sections.at(name), at, seed++);
            at += tune.sections.at(name).beats * beat;
        }
    if (tune.ending == Ending::LOOP) {
        const std::size_t n = frames(at);
        out.resize(std::max(out.size(), n), 0.0f);
        for (std::size_t i = n; i < out.size(); ++i) out[i - n] += out[i];
        out.resize(n);
    } else {
        const std::size_t n = frames(tune.length), silent = frames(SILENT_END),
                          fade = frames(FADE_SECONDS);
        out.resize(n, 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t left = n - i;
            if (left <= silent)
                out[i] = 0;
            else if (left <= silent + fade)
                out[i] *= float(std::pow(double(left - silent) / fade, 2.0));
        }
    }
    normalize(out, MASTER_PEAK);
    return out;
}

}  // namespace

void add_music_jobs(std::vector<Job>& jobs, const std::string& source_dir) {
    for (const Piece& p : PIECES)
        jobs.push_back([p, dir = source_dir + "/music/"](Outputs& o) {
            const Tune tune = parse_tune(read_text(dir + p.tune), p.tune);
            o.add_file(p.path, encode_audio(p.path, render(tune)));
        });
}

}  // namespace fw::forge
