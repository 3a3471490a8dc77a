/*
 * Answers glyph questions from a cache kept per font path: the first question opens the font with
 * FreeType, copies its Unicode character codes into a set and closes it, and later ones only
 * search that set.
 */
#include "core/font_coverage.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <set>

#include "core/folders.hpp"

namespace fw {

namespace {

// The character codes of one font, read once through its Unicode map.
struct Coverage {
    bool read = false;
    std::set<char32_t> codes;
};

Coverage read_coverage(const std::string& path) {
    Coverage coverage;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return coverage;
    FT_Face face = nullptr;
    const std::string file = asset_file(path);
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        coverage.read = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
        FT_UInt index = 0;
        // FreeType marks the end of the map with glyph index 0, so the loop tests index and not
        // code.
        for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
             code = FT_Get_Next_Char(face, code, &index))
            coverage.codes.insert(static_cast<char32_t>(code));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return coverage;
}

}  // namespace

bool font_has_glyph(const std::string& font_path, char32_t code_point) {
    static std::map<std::string, Coverage> fonts;
    auto it = fonts.find(font_path);
    // A failed read is cached too, so that font keeps the ASCII fallback for the whole run.
    if (it == fonts.end()) it = fonts.emplace(font_path, read_coverage(font_path)).first;
    if (!it->second.read) return code_point >= U' ' && code_point <= U'~';
    return it->second.codes.count(code_point) > 0;
}

}  // namespace fw
