#include "pixel_font.hpp"

#include <array>
#include <cctype>

namespace fw::forge {

namespace {

struct Glyph {
    char ch;
    const char* rows;  // 5 rows of 3 columns, '#' = ink
};

constexpr std::array<Glyph, 44> GLYPHS = {{
    {'A', ".#.#.#####.##.#"},  {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"},
    {'D', "##.#.##.##.###."},  {'E', "####..##.#..###"}, {'F', "####..##.#..#.."},
    {'G', ".###..#.##.#.##"},  {'H', "#.##.#####.##.#"}, {'I', "###.#..#..#.###"},
    {'J', "..#..#..##.#.#."},  {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"},
    {'M', "#.########.##.#"},  {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."},
    {'P', "##.#.###.#..#.."},  {'Q', ".#.#.##.##.#.##"}, {'R', "##.#.###.#.##.#"},
    {'S', ".###...#...###."},  {'T', "###.#..#..#..#."}, {'U', "#.##.##.##.####"},
    {'V', "#.##.##.##.#.#."},  {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"},
    {'Y', "#.##.#.#..#..#."},  {'Z', "###..#.#.#..###"}, {'0', "####.##.##.####"},
    {'1', ".#.##..#..#.###"},  {'2', "##...#.#.#..###"}, {'3', "##...#.#...###."},
    {'4', "#.##.####..#..#"},  {'5', "####..##...###."}, {'6', ".###..####.####"},
    {'7', "###..#.#.#..#.."},  {'8', "####.#####.####"}, {'9', "####.####..###."},
    {'_', "............###"},  {'-', "......###......"}, {'.', ".............#."},
    {'/', "..#..#.#.#..#.."},  {',', "..........#.#.."}, {':', "....#.....#...."},
    {'\'', ".#..#.........."}, {'!', ".#..#..#.....#."},
}};

const char* find(char ch) {
    for (const Glyph& g : GLYPHS)
        if (g.ch == ch) return g.rows;
    return nullptr;
}

}  // namespace

int text_width(std::string_view text, int scale) {
    return int(text.size()) * 4 * scale;
}

int draw_text(Canvas& c, int x, int y, std::string_view text, Rgba colour, int scale) {
    int cx = x;
    for (char raw : text) {
        const char* rows = find(char(std::toupper(static_cast<unsigned char>(raw))));
        if (rows)
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 3; ++i)
                    if (rows[j * 3 + i] == '#')
                        fill_rect(c, cx + i * scale, y + j * scale, scale, scale, colour);
        cx += 4 * scale;
    }
    return cx - x;
}

}  // namespace fw::forge
