/*
 * Parses the palette text and keeps one loaded copy that colour lookups share. load_palette has to
 * run before the jobs that draw: until then no character is defined and ink throws for every name.
 */
#include "palette.hpp"

#include <sstream>
#include <stdexcept>

#include "files.hpp"

namespace fw::forge {

namespace {
Palette loaded;

int hex_pair(std::string_view s, std::size_t at) {
    return std::stoi(std::string(s.substr(at, 2)), nullptr, 16);
}
}  // namespace

Palette parse_palette(std::string_view text) {
    Palette p;
    p.defined['.'] = true;
    p.names['.'] = "clear";
    std::istringstream in{std::string(text)};
    std::string row;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream fields(row);
        std::string key, name, hex;
        // The key must be a single ASCII character because it indexes arrays of 128.
        if (!(fields >> key >> name >> hex) || key.size() != 1 || hex.size() < 7 || hex[0] != '#' ||
            static_cast<unsigned char>(key[0]) >= 128)
            throw std::runtime_error("bad palette line: " + row);
        // Alpha is optional and starts at index 7: "#10203080" gives 128, "#102030" gives 255.
        const int a = hex.size() >= 9 ? hex_pair(hex, 7) : 255;
        const auto k = static_cast<unsigned char>(key[0]);
        p.by_char[k] = Rgba{std::uint8_t(hex_pair(hex, 1)), std::uint8_t(hex_pair(hex, 3)),
                            std::uint8_t(hex_pair(hex, 5)), std::uint8_t(a)};
        p.defined[k] = true;
        p.names[k] = name;
    }
    return p;
}

const Palette& palette() {
    return loaded;
}

void load_palette(const std::string& path) {
    // A throw while reading or parsing comes before the assignment, so the earlier palette stays.
    loaded = parse_palette(read_text(path));
}

Rgba ink(std::string_view name) {
    // Scans by character code, so of two entries sharing a name the lower code wins.
    for (std::size_t k = 0; k < loaded.names.size(); ++k)
        if (loaded.defined[k] && loaded.names[k] == name) return loaded.by_char[k];
    throw std::runtime_error("colour not in the palette: " + std::string(name));
}

}  // namespace fw::forge
