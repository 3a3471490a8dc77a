// The scenery of the back pictures (stacked crates, barrels, cargo, the
// windows) against the breakable box: drawn as the game draws the back
// picture (tinted 169/255), each sits darker and flatter than the box, so
// the box alone reads as something to break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "forge/palette.hpp"
#include "forge/textart.hpp"
#include "forge/tiles.hpp"

namespace fw::forge {
namespace {

constexpr double BACK_TINT = 169.0 / 255;
// At most this share of the box's brightness and of its light-to-dark spread.
constexpr double MOST_TONE = 0.55;
constexpr double MOST_CONTRAST = 0.55;

struct Tone {
    double mean = 0;    // luminance of the opaque pixels
    double spread = 0;  // their standard deviation
};

Tone tone_of(const Canvas& c, int x0, int y0, double tint) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = y0; y < y0 + TILE; ++y)
        for (int x = x0; x < x0 + TILE; ++x) {
            const Rgba p = get(c, x, y);
            if (p.a < 128) continue;
            const double l = tint * (0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b);
            sum += l, squares += l * l, ++n;
        }
    const double mean = sum / n;
    return {mean, std::sqrt(std::max(0.0, squares / n - mean * mean))};
}

TEST(Scenery, BackgroundCargoAndWindowsSitDarkerAndFlatterThanTheBreakableBox) {
    const std::string source = FORGE_SOURCE_DIR;
    load_palette(source + "/art/palette.txt");
    const Tone box = tone_of(load_sheet(source + "/art/sprites/Box.txt"), 0, 0, 1);
    const Canvas sheet = render_tileset();
    for (const std::string_view name : {"crate", "barrel", "cargo container", "window"}) {
        const auto at = std::find(TILE_NAMES.begin(), TILE_NAMES.end(), name);
        ASSERT_NE(at, TILE_NAMES.end()) << name;
        const int index = int(at - TILE_NAMES.begin());
        const Tone t =
            tone_of(sheet, index % TILE_COLUMNS * TILE, index / TILE_COLUMNS * TILE, BACK_TINT);
        EXPECT_LE(t.mean, MOST_TONE * box.mean) << name << ": as bright as the box";
        EXPECT_LE(t.spread, MOST_CONTRAST * box.spread) << name << ": as crisp as the box";
    }
}

}  // namespace
}  // namespace fw::forge
