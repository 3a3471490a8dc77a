/*
 * Turns the text of a tune into a Tune and note names into frequencies. parse_tune reads line by
 * line and remembers the current section, so a section line must come before its note lines. Each
 * note line has its bracketed repeats unrolled into plain tokens, which parse_line then turns into
 * events timed in beats. Checks that need the whole tune, such as section names in the order and
 * equal line lengths, run after the last line. Errors raised through fail carry the tune's name
 * and a line number.
 */
#include "tune.hpp"

#include <cmath>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace fw::forge {

namespace {

[[noreturn]] void fail(const std::string& name, int line, const std::string& why) {
    throw std::runtime_error(name + ":" + std::to_string(line) + ": " + why);
}

// Expands "[ a b ]*3" groups into plain token lists.
std::vector<std::string> expand(std::istringstream& in, bool nested,
                                const std::function<void(const std::string&)>& bad);

}  // namespace

double note_hz(std::string_view n) {
    static constexpr int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // At least two characters are required, which also makes the read of n[1] below valid.
    if (n.size() < 2 || n[0] < 'A' || n[0] > 'G')
        throw std::runtime_error("bad note " + std::string(n));
    int semi = semis[n[0] - 'A'];
    std::size_t i = 1;
    if (n[i] == '#')
        ++semi, ++i;
    else if (n[i] == 'b')
        --semi, ++i;
    // The length test comes first, so "C#" is refused before n[2] is looked at. Exactly one octave
    // digit from 0 to 8 must remain.
    if (i + 1 != n.size() || n[i] < '0' || n[i] > '8')
        throw std::runtime_error("bad note " + std::string(n));
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz. Bb3 gives 12 * 4 + 10 = 58, about 233 Hz. Cb4 has
    // semi = -1 and lands on 59, the same as B3.
    const int midi = 12 * (n[i] - '0' + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

// Reads tokens up to a closing "]*N" (when nested) and returns them with the
// repeat count in `repeat`.
std::vector<std::string> expand_group(std::istringstream& in, bool nested, int& repeat,
                                      const std::function<void(const std::string&)>& bad) {
    std::vector<std::string> out;
    std::string tok;
    while (in >> tok) {
        // Brackets count only as separate words: "[ A4" opens a group, while "[A4" is passed on as
        // an ordinary token.
        if (tok == "[") {
            int n = 1;
            // The inner call consumes the closing bracket and sets n. Groups nest and their counts
            // multiply, so "[ a [ b ]*2 ]*3" yields nine tokens.
            auto group = expand_group(in, true, n, bad);
            for (int k = 0; k < n; ++k) out.insert(out.end(), group.begin(), group.end());
        } else if (tok[0] == ']') {
            // The code below relies on bad to throw; it has no path for carrying on after an
            // error.
            if (!nested) bad("']' without '['");
            std::string rep = tok.substr(1);
            // The count may be attached, as in "]*3", or follow as its own word, as in "] *3".
            if (rep.empty() && !(in >> rep)) bad("expected *N after ]");
            if (rep.size() < 2 || rep[0] != '*') bad("expected *N after ]");
            repeat = std::stoi(rep.substr(1));
            return out;
        } else {
            out.push_back(tok);
        }
    }
    if (nested) bad("'[' without ']'");
    return out;
}

std::vector<std::string> expand(std::istringstream& in, bool nested,
                                const std::function<void(const std::string&)>& bad) {
    int repeat = 1;
    return expand_group(in, nested, repeat, bad);
}

std::vector<NoteEvent> parse_line(const std::string& body,
                                  const std::function<void(const std::string&)>& bad) {
    std::istringstream in(body);
    std::vector<NoteEvent> events;
    // A length stays in force until another is given, rests included. "A4:2 B4 r:1 C4" has lengths
    // 2, 2, 1, 1, so C4 starts at beat 5.
    double beat = 0, last = 1;
    for (const std::string& tok : expand(in, false, bad)) {
        const auto colon = tok.find(':');
        const std::string what = tok.substr(0, colon);
        if (colon != std::string::npos) last = std::stod(tok.substr(colon + 1));
        if (last <= 0) bad("length must be positive in " + tok);
        // A rest adds no event and only moves beat forward.
        if (what != "r") {
            NoteEvent e{beat, last, {}, 0};
            // A lone C is a drum. It cannot be confused with a note, because notes need an octave
            // digit.
            if (what.size() == 1 && std::string("KSHC").find(what[0]) != std::string::npos) {
                e.drum = what[0];
            } else {
                std::stringstream parts(what);
                std::string p;
                try {
                    while (std::getline(parts, p, '+')) e.hz.push_back(note_hz(p));
                } catch (const std::exception& ex) {
                    // note_hz knows nothing of the text around it, so its message is passed
                    // through bad to gain the tune name and line number.
                    bad(ex.what());
                }
            }
            events.push_back(e);
        }
        beat += last;
    }
    return events;
}

}  // namespace

Tune parse_tune(std::string_view text, const std::string& name) {
    Tune tune;
    std::istringstream in{std::string(text)};
    std::string line, current;
    int no = 0;
    // no is captured by reference, so each message reports the line being read at that moment.
    auto bad = [&](const std::string& why) { fail(name, no, why); };
    while (std::getline(in, line)) {
        ++no;
        // A comment starts with '#' at the start of a line or after a blank
        // (a '#' right after a note letter is a sharp).
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.erase(i);
                break;
            }
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        if (key.back() == ':') {  // a note line of the current section
            if (current.empty()) bad("note line outside a section");
            Section& s = tune.sections[current];
            std::string rest;
            std::getline(words, rest);
            auto events = parse_line(rest, bad);
            double end = 0;
            for (const auto& e : events) end = std::max(end, e.beat + e.beats);
            // The length is summed from the tokens because rests leave no event. "A4:2 r:2" lasts
            // 4 beats although its only event ends at beat 2.
            std::istringstream again(rest);
            double beats = 0, last = 1;
            for (const std::string& tok : expand(again, false, bad)) {
                if (auto c = tok.find(':'); c != std::string::npos)
                    last = std::stod(tok.substr(c + 1));
                beats += last;
            }
            s.beats = std::max(s.beats, beats);
            s.line_beats[key.substr(0, key.size() - 1)] += beats;
            auto& dst = s.lines[key.substr(0, key.size() - 1)];
            dst.insert(dst.end(), events.begin(), events.end());
        } else if (key == "tempo") {
            words >> tune.tempo;
        } else if (key == "length") {
            words >> tune.length;
        } else if (key == "passes") {
            words >> tune.passes;
        } else if (key == "ending") {
            std::string e;
            words >> e;
            if (e == "loop")
                tune.ending = Ending::LOOP;
            else if (e == "fade")
                tune.ending = Ending::FADE;
            else
                bad("ending is loop or fade");
        } else if (key == "track") {
            Track t;
            if (!(words >> t.name >> t.instrument >> t.gain)) bad("track NAME INSTRUMENT GAIN");
            tune.tracks.push_back(t);
        } else if (key == "section") {
            // Only the name is stored here. The section itself comes into being with its first
            // note line, so one without notes is still unknown to the order check.
            if (!(words >> current)) bad("section NAME");
        } else if (key == "order") {
            for (std::string s; words >> s;) tune.order.push_back(s);
        } else {
            bad("unknown line '" + key + "'");
        }
    }
    // Checking after the loop lets the order line stand before the sections it names. The line
    // number reported is then that of the last line read.
    for (const auto& s : tune.order)
        if (!tune.sections.count(s)) fail(name, no, "order names unknown section " + s);
    // A line shorter than its section leaves the other tracks playing alone.
    for (const auto& [section_name, s] : tune.sections)
        for (const auto& [track, beats] : s.line_beats)
            if (std::abs(beats - s.beats) > 1e-6)
                fail(name, no,
                     "section " + section_name + ": line '" + track + "' has " +
                         std::to_string(beats) + " beats, the section " + std::to_string(s.beats));
    if (tune.order.empty()) fail(name, no, "no order");
    return tune;
}

}  // namespace fw::forge
