/*
 * Turns the raw bytes of a file name into text the game font can draw, and cuts that text to a
 * given width. Bytes are decoded one sequence at a time, tested against the font, replaced where
 * they cannot be shown, then measured with a copy of the target text. Erasing a character walks
 * the bytes with the same decoder, so what is removed matches what is seen.
 */
#include "screens/slot_name_text.hpp"

#include <array>

#include "core/font_coverage.hpp"
#include "core/resources.hpp"

namespace fw {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';
constexpr char32_t ELLIPSIS = U'\u2026';

// The ranges of one UTF-8 sequence by its lead byte: the number of bytes
// after it and the first continuation byte's range (which rules out long
// forms, surrogates and code points past U+10FFFF).
struct LeadByte {
    unsigned char first, last;
    int continuation_bytes;
    unsigned char second_low, second_high;
};
constexpr std::array<LeadByte, 7> LEAD_BYTES = {{
    {0xC2, 0xDF, 1, 0x80, 0xBF},
    {0xE0, 0xE0, 2, 0xA0, 0xBF},
    {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F},
    {0xEE, 0xEF, 2, 0x80, 0xBF},
    {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF4, 3, 0x80, 0xBF},
}};

struct Decoded {
    char32_t code_point;
    std::size_t length;  // bytes taken; 0: not a UTF-8 sequence
};

bool continuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The bytes must not be empty, since the lead byte is read at once; both callers check this. A
// sequence cut off by the end of the name gives length 0.
Decoded decode_one(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {lead, 1};
    for (const LeadByte& l : LEAD_BYTES) {
        if (lead < l.first || lead > l.last) continue;
        const std::size_t length = 1 + l.continuation_bytes;
        if (bytes.size() < length) return {0, 0};
        const auto second = static_cast<unsigned char>(bytes[1]);
        if (second < l.second_low || second > l.second_high) return {0, 0};
        // The mask keeps the lead byte's payload: five, four or three bits for one, two or three
        // continuation bytes. For E2 80 A6 it leaves 2, then the loop makes 0x80 and finally
        // 0x2026, the ellipsis.
        char32_t code = lead & (0x3F >> l.continuation_bytes);
        for (std::size_t i = 1; i < length; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (!continuation(c)) return {0, 0};
            code = (code << 6) | (c & 0x3F);
        }
        return {code, length};
    }
    return {0, 0};
}

bool control(char32_t c) {
    return c < U' ' || (c >= 0x7F && c < 0xA0);
}

bool drawable(char32_t c) {
    return !control(c) && font_has_glyph(FONT_PATH, c);
}

// U+FFFD where the font has it, else a question mark.
char32_t replacement_mark() {
    return drawable(REPLACEMENT_CHARACTER) ? REPLACEMENT_CHARACTER : U'?';
}

sf::String ellipsis() {
    if (drawable(ELLIPSIS)) return sf::String(static_cast<sf::Uint32>(ELLIPSIS));
    return sf::String("...");
}

float width_of(sf::Text& measure, const sf::String& string) {
    measure.setString(string);
    const sf::FloatRect bounds = measure.getLocalBounds();
    // The glyphs may start a little right of the origin, so the offset is added to get the right
    // edge.
    return bounds.left + bounds.width;
}

}  // namespace

sf::String decoded_slot_name(std::string_view bytes) {
    sf::String out;
    while (!bytes.empty()) {
        const Decoded d = decode_one(bytes);
        const bool shown = d.length > 0 && drawable(d.code_point);
        out += sf::String(static_cast<sf::Uint32>(shown ? d.code_point : replacement_mark()));
        // After a bad sequence only one byte is skipped, so the loop always advances and the next
        // byte is read afresh: C3 41 shows as a mark followed by A.
        bytes.remove_prefix(d.length > 0 ? d.length : 1);
    }
    return out;
}

// Scans from the front because the steps must be the same as in decoded_slot_name. For 41 C3 A9
// the result is 1; for an empty name it is 0.
std::size_t last_character_start(std::string_view bytes) {
    std::size_t at = 0, last = 0;
    while (at < bytes.size()) {
        last = at;
        const Decoded d = decode_one(bytes.substr(at));
        at += d.length > 0 ? d.length : 1;
    }
    return last;
}

sf::String fitted_to_width(const sf::String& string, const sf::Text& text, float max_width) {
    sf::Text measure = text;
    if (width_of(measure, string) <= max_width) return string;
    const sf::String mark = ellipsis();
    // Drops one character at a time until the rest and the mark fit together. If even the mark is
    // too wide, kept reaches 0 and the mark is returned alone.
    std::size_t kept = string.getSize();
    while (kept > 0 && width_of(measure, string.substring(0, kept) + mark) > max_width) --kept;
    return string.substring(0, kept) + mark;
}

void show_slot_name(sf::Text& text, std::string_view name, float max_width) {
    text.setString(fitted_to_width(decoded_slot_name(name), text, max_width));
}

}  // namespace fw
