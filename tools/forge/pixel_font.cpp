/*
 * Draws labels from a built-in table of five-row glyphs. draw_text upper-cases each character,
 * looks it up, fills one block per inked cell and steps on by the glyph's width plus one blank
 * column.
 */
#include "pixel_font.hpp"

#include <array>
#include <cctype>
#include <cstring>

namespace fw::forge {

namespace {

struct Glyph {
    char ch;
    const char* rows;  // 5 rows of 3 (or, for M and W, 5) columns, '#' = ink
};

// Rows are joined top to bottom without separators: L is "#.." four times, then "###".
constexpr std::array<Glyph, 45> GLYPHS = {{
    {'A', ".#.#.#####.##.#"},           {'B', "##.#.###.#.###."},
    {'C', ".###..#..#...##"},           {'D', "##.#.##.##.###."},
    {'E', "####..##.#..###"},           {'F', "####..##.#..#.."},
    {'G', ".###..#.##.#.##"},           {'H', "#.##.#####.##.#"},
    {'I', "###.#..#..#.###"},           {'J', "..#..#..##.#.#."},
    {'K', "#.##.###.#.##.#"},           {'L', "#..#..#..#..###"},
    {'M', "#...###.###.#.##...##...#"}, {'N', "##.#.##.##.##.#"},
    {'O', ".#.#.##.##.#.#."},           {'P', "##.#.###.#..#.."},
    {'Q', ".#.#.##.##.#.##"},           {'R', "##.#.###.#.##.#"},
    {'S', ".###...#...###."},           {'T', "###.#..#..#..#."},
    {'U', "#.##.##.##.####"},           {'V', "#.##.##.##.#.#."},
    {'W', "#...##...##.#.###.###...#"}, {'X', "#.##.#.#.#.##.#"},
    {'Y', "#.##.#.#..#..#."},           {'Z', "###..#.#.#..###"},
    {'0', "####.##.##.####"},           {'1', ".#.##..#..#.###"},
    {'2', "##...#.#.#..###"},           {'3', "##...#.#...###."},
    {'4', "#.##.####..#..#"},           {'5', "####..##...###."},
    {'6', ".###..####.####"},           {'7', "###..#.#.#..#.."},
    {'8', "####.#####.####"},           {'9', "####.####..###."},
    {'_', "............###"},           {'-', "......###......"},
    {'.', ".............#."},           {'/', "..#..#.#.#..#.."},
    {',', "..........#.#.."},           {':', "....#.....#...."},
    {'\'', ".#..#.........."},          {'!', ".#..#..#.....#."},
    {'?', "##...#.#.....#."},
}};

int glyph_columns(const char* rows) {
    // The width follows from the string length, so every glyph must have exactly five rows: 15
    // cells make 3 columns, 25 make 5.
    return int(std::strlen(rows)) / 5;
}

// Gives null for a character outside the table, the space among them.
const char* find(char ch) {
    for (const Glyph& g : GLYPHS)
        if (g.ch == ch) return g.rows;
    return nullptr;
}

}  // namespace

int text_width(std::string_view text, int scale) {
    // Counts three columns and a gap per character, the gap after the last one included: five
    // characters at scale 2 give 40.
    return int(text.size()) * 4 * scale;
}

int draw_text(Canvas& c, int x, int y, std::string_view text, Rgba colour, int scale) {
    int cx = x;
    for (char raw : text) {
        // The cast matters because toupper is undefined for negative char values.
        const char* rows = find(char(std::toupper(static_cast<unsigned char>(raw))));
        // An unknown character draws nothing but still takes three columns, which is how spaces
        // work.
        const int cols = rows ? glyph_columns(rows) : 3;
        if (rows)
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < cols; ++i)
                    if (rows[j * cols + i] == '#')
                        fill_rect(c, cx + i * scale, y + j * scale, scale, scale, colour);
        // At scale 2 a three-column glyph advances 8 pixels and an M advances 12.
        cx += (cols + 1) * scale;
    }
    return cx - x;
}

}  // namespace fw::forge
