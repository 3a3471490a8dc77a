/*
 * Turns sheet text into a canvas in one pass from top to bottom. parse_sheet strips line endings
 * and feeds lines to a parser that remembers the canvas, the current position and whether a block
 * is open. Order matters: the size must come before pixels, and a copy sees just what was drawn
 * above it. Errors throw and abandon the whole sheet.
 */
#include "textart.hpp"

#include <sstream>
#include <stdexcept>

#include "files.hpp"

namespace fw::forge {

namespace {

struct SheetParser {
    const Palette& pal;
    const std::string& name;
    Canvas sheet;
    int line_no = 0, x = 0, y = 0;
    bool in_block = false;

    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error(name + ":" + std::to_string(line_no) + ": " + why);
    }

    void row(const std::string& text) {
        if (!in_block) fail("pixel row outside an 'at' block");
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Going through unsigned char keeps bytes above 127 from becoming negative indexes.
            // The range test must precede the table lookup.
            const auto k = static_cast<unsigned char>(text[i]);
            if (k >= 128 || !pal.defined[k]) fail(std::string("unknown colour '") + text[i] + "'");
            const int px = x + int(i);
            if (!inside(sheet, px, y)) fail("row leaves the sheet");
            put(sheet, px, y, pal.by_char[k]);
        }
        // Only y moves, so the next row starts under this one at the same x.
        ++y;
    }

    void directive(const std::string& text) {
        std::istringstream in(text);
        std::string word;
        in >> word;
        if (word == "sheet") {
            int w = 0, h = 0;
            if (!(in >> w >> h) || w <= 0 || h <= 0) fail("bad sheet size");
            sheet = make_canvas(w, h);
        } else if (word == "at") {
            if (!(in >> x >> y)) fail("bad 'at'");
            in_block = true;
        } else if (word == "copy") {
            // A copy leaves the open block and its position alone, so rows after it carry on where
            // they were.
            int sx, sy, w, h, tx, ty;
            if (!(in >> sx >> sy >> w >> h >> tx >> ty)) fail("bad 'copy'");
            copy(sheet, crop(sheet, sx, sy, w, h), tx, ty);
        } else {
            fail("unknown directive '" + word + "'");
        }
    }

    void feed(const std::string& text) {
        ++line_no;
        if (!text.empty() && text[0] == '#') return;
        if (text.empty()) {
            in_block = false;
            return;
        }
        // The trailing space is part of the match: "at 0 0" is a directive, but a row such as
        // "at.." is read as pixels.
        const bool is_directive = text.rfind("sheet ", 0) == 0 || text.rfind("at ", 0) == 0 ||
                                  text.rfind("copy ", 0) == 0;
        if (is_directive)
            directive(text);
        else if (sheet.width == 0)
            fail("pixels before the 'sheet' line");
        else
            row(text);
    }
};

}  // namespace

Canvas parse_sheet(std::string_view text, const Palette& pal, const std::string& name) {
    SheetParser p{pal, name, {}};
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        p.feed(line);
    }
    // Width stays 0 until a 'sheet' line is read, so text that is empty or all comments ends here.
    if (p.sheet.width == 0) throw std::runtime_error(name + ": no 'sheet' line");
    return p.sheet;
}

Canvas load_sheet(const std::string& path) {
    return parse_sheet(read_text(path), palette(), path);
}

}  // namespace fw::forge
