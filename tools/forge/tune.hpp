// Tunes as text: a tempo, instruments, named sections of note lines and the
// order they play in. See assets/music/README.txt for the notation.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fw::forge {

struct NoteEvent {
    double beat = 0;         // start, in beats from the start of the section
    double beats = 1;        // length in beats
    std::vector<double> hz;  // pitches (empty for a drum hit)
    char drum = 0;           // K kick, S snare, H hat, C clank, 0 for a pitched note
};

struct Track {
    std::string name, instrument;
    double gain = 0.5;
};

struct Section {
    double beats = 0;                          // the longest line
    std::map<std::string, double> line_beats;  // beats of each track, for the length check
    std::map<std::string, std::vector<NoteEvent>> lines;  // by track name
};

enum class Ending { LOOP, FADE };

struct Tune {
    double tempo = 120;  // beats per minute
    double length = 0;   // seconds (FADE: the exact length; LOOP: whole passes are used)
    int passes = 1;      // LOOP: how many times the order plays
    Ending ending = Ending::FADE;
    std::vector<Track> tracks;
    std::map<std::string, Section> sections;
    std::vector<std::string> order;
};

// Throws with the line number on anything it does not understand.
Tune parse_tune(std::string_view text, const std::string& name);
double note_hz(std::string_view name);  // "A4" = 440, "C#3", "Bb2"; throws if bad

}  // namespace fw::forge
