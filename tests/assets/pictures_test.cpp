// The pictures the forge writes: present, loadable, sized and laid out as
// the game draws them.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "inventory.hpp"

namespace fw::test {
namespace {

// Uses EXPECT because GoogleTest's ASSERT macros work only in functions returning void. After a
// failed load the caller therefore carries on with an empty image.
sf::Image load(std::string_view path) {
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile((assets_dir() / path).string())) << path;
    return image;
}

// Any alpha above 0 counts, so a faint pixel is enough. SFML's getPixel does not check its
// coordinates, so callers must pass a rectangle that lies inside the picture.
bool any_opaque(const sf::Image& img, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (img.getPixel(unsigned(i), unsigned(j)).a > 0) return true;
    return false;
}

// Compares two rectangles of the same picture exactly, alpha included. Both must lie inside it,
// for the same reason as above.
bool same_pixels(const sf::Image& img, int ax, int ay, int bx, int by, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (img.getPixel(unsigned(ax + i), unsigned(ay + j)) !=
                img.getPixel(unsigned(bx + i), unsigned(by + j)))
                return false;
    return true;
}

TEST(Pictures, EveryPictureLoadsWithItsRequiredSize) {
    for (const PictureRule& r : PICTURES) {
        SCOPED_TRACE(std::string(r.path));
        const sf::Image img = load(r.path);
        const int w = int(img.getSize().x), h = int(img.getSize().y);
        // A zero width or height in the rule means that side is not fixed, and only the minimum
        // and maximum checks apply to it.
        if (r.w) {
            EXPECT_EQ(w, r.w);
        }
        if (r.h) {
            EXPECT_EQ(h, r.h);
        }
        EXPECT_GE(w, r.min_w);
        EXPECT_GE(h, r.min_h);
        // A zero max_side falls back to a limit of 8192.
        EXPECT_LE(std::max(w, h), r.max_side ? r.max_side : 8192);
        EXPECT_TRUE(w > 0 && any_opaque(img, 0, 0, w, h));
    }
}

TEST(Pictures, FullScreenPicturesAreOpaque) {
    for (const PictureRule& r : PICTURES) {
        if (!r.opaque) continue;
        const sf::Image img = load(r.path);
        // Counts the see-through pixels instead of stopping at the first, so a failure shows how
        // much of the picture is affected.
        int clear = 0;
        for (unsigned y = 0; y < img.getSize().y; ++y)
            for (unsigned x = 0; x < img.getSize().x; ++x) clear += img.getPixel(x, y).a < 255;
        EXPECT_EQ(clear, 0) << r.path;
    }
}

TEST(Pictures, CursorAndMonogramHaveCentredShapes) {
    const sf::Image cursor = load("Sprites/crosshair.png");
    EXPECT_EQ(cursor.getSize().x % 2, 1u);  // an odd size puts the hot spot on a pixel
    EXPECT_EQ(cursor.getSize().x, cursor.getSize().y);
    const sf::Image title = load("Sprites/title.png");
    EXPECT_EQ(title.getSize().x, title.getSize().y);
}

// Each animation's frames, as (sheet, x, y, w, h, count, step x, step y).
struct Strip {
    std::string_view path;
    // Frame k starts at (x + k * dx, y + k * dy). Sheets laid out sideways set dx to the frame
    // width, and those stacked downwards set dy to the frame height.
    int x, y, w, h, count, dx, dy;
};

// These numbers also fix the smallest sheet that can be read: the gauge's 17 frames of 32 rows
// reach down to row 544, and the 20 game over frames of 135 rows to row 2700.
constexpr Strip STRIPS[] = {
    {"Sprites/player_sprite_sheet.png", 0, 0, 32, 32, 8, 32, 0},
    {"Sprites/player_sprite_sheet.png", 0, 32, 32, 32, 4, 32, 0},
    {"Sprites/player_sprite_sheet.png", 0, 64, 16, 32, 4, 16, 0},
    {"Sprites/arm.png", 0, 0, 32, 32, 8, 32, 0},
    {"Sprites/arm.png", 0, 64, 16, 32, 4, 16, 0},
    {"Sprites/arm.png", 0, 128, 32, 32, 7, 32, 0},
    {"Sprites/explosion.png", 0, 0, 16, 16, 4, 16, 0},
    {"Sprites/conveyor.png", 0, 0, 16, 16, 4, 16, 0},
    {"Sprites/jetStream.png", 0, 0, 16, 32, 4, 16, 0},
    {"Sprites/drone_medium.png", 0, 0, 22, 11, 8, 22, 0},
    {"Sprites/drone_large.png", 0, 0, 28, 18, 8, 28, 0},
    {"Sprites/gauge.png", 0, 0, 32, 32, 17, 0, 32},
    {"Sprites/game_over_loose.png", 0, 0, 240, 135, 20, 0, 135},
    {"Sprites/selection_menu_buttons.png", 0, 0, 18, 18, 3, 18, 0},
    {"Sprites/selection_menu_icons.png", 0, 0, 16, 16, 3, 16, 0},
};

TEST(Pictures, AnimationFramesAreDrawnAndEachDiffersFromTheNext) {
    for (const Strip& s : STRIPS) {
        const sf::Image img = load(s.path);
        for (int k = 0; k < s.count; ++k) {
            SCOPED_TRACE(std::string(s.path) + " frame " + std::to_string(k));
            const int x = s.x + k * s.dx, y = s.y + k * s.dy;
            EXPECT_TRUE(any_opaque(img, x, y, s.w, s.h));
            // The last frame has no successor, and looking for one would read beyond the strip. It
            // is not compared with the first frame either, so a loop may start and end on the same
            // drawing.
            if (k + 1 < s.count) {
                EXPECT_FALSE(same_pixels(img, x, y, x + s.dx, y + s.dy, s.w, s.h));
            }
        }
    }
}

TEST(Pictures, SingleFramesAndCellsHoldADrawing) {
    struct Cell {
        std::string_view path;
        int x, y, w, h;
    };
    // The selection menu cells are 56 x 18, so y 54 is the fourth row and x 0, 56 and 112 are its
    // three columns.
    constexpr Cell cells[] = {
        {"Sprites/player_sprite_sheet.png", 0, 96, 32, 32},
        {"Sprites/arm.png", 0, 96, 32, 32},
        {"Sprites/starting_menu_text1.png", 0, 39, 112, 97},
        {"Sprites/selection_menu_sprites.png", 0, 0, 56, 18},
        {"Sprites/selection_menu_sprites.png", 0, 54, 56, 18},
        {"Sprites/selection_menu_sprites.png", 56, 54, 56, 18},
        {"Sprites/selection_menu_sprites.png", 112, 54, 56, 18},
        {"Sprites/Elevator.png", 0, 0, 16, 16},
        {"Sprites/Elevator.png", 48, 0, 16, 16},
        {"Sprites/Elevator.png", 0, 24, 64, 16},
    };
    for (const Cell& c : cells)
        EXPECT_TRUE(any_opaque(load(c.path), c.x, c.y, c.w, c.h))
            << c.path << " at " << c.x << "," << c.y;
}

// Run frames start at y 0 and idle frames at y 64, both 32 high, so their lowest rows are 31 and
// 95. If a frame left that row empty, the player would appear to float.
TEST(Pictures, PlayerFramesStandOnTheBottomRow) {
    const sf::Image body = load("Sprites/player_sprite_sheet.png");
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(any_opaque(body, 32 * k, 31, 32, 1)) << "run " << k;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(any_opaque(body, 16 * k, 95, 16, 1)) << "idle " << k;
}

TEST(Pictures, SelectionVignettesKeepAClearBorderOverTheirFrames) {
    const sf::Image img = load("Sprites/selection_menu_sprites.png");
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 4; ++row) {
            // Cells are 56 x 18, so the outermost lines are at x and x + 55 and at y and y + 17.
            // Cell 1,3 starts at (56, 54). Only the first two columns are held to this.
            const int x = 56 * col, y = 18 * row;
            EXPECT_FALSE(any_opaque(img, x, y, 56, 1) || any_opaque(img, x, y + 17, 56, 1) ||
                         any_opaque(img, x, y, 1, 18) || any_opaque(img, x + 55, y, 1, 18))
                << "cell " << col << "," << row;
        }
}

// The fill is 8 rows high. With rows 0 and 7 clear, the last check can be met only by something
// drawn in rows 1 to 6. The left and right edges are not checked.
TEST(Pictures, BossLifeFillLeavesTheFrameBorderClear) {
    const sf::Image fill = load("Sprites/boss_life.png");
    EXPECT_FALSE(any_opaque(fill, 0, 0, 113, 1));
    EXPECT_FALSE(any_opaque(fill, 0, 7, 113, 1));
    EXPECT_TRUE(any_opaque(fill, 0, 0, 113, 8));
}

TEST(Pictures, HoverBossPartsEachHoldADrawing) {
    // Each entry is x, y, width and height. Together they need a sheet of at least 128 x 64, set
    // by the part at (96, 32) that is 32 x 32.
    constexpr int rects[][4] = {{32, 0, 4, 8},  {0, 0, 20, 20}, {16, 32, 80, 32}, {0, 32, 16, 16},
                                {64, 0, 18, 2}, {48, 0, 4, 8},  {48, 18, 28, 7},  {96, 32, 32, 32},
                                {96, 0, 8, 32}, {32, 16, 8, 4}};
    const sf::Image img = load("Sprites/Boss_2.png");
    for (const auto& r : rects) {
        EXPECT_LE(r[0] + r[2], int(img.getSize().x));
        EXPECT_LE(r[1] + r[3], int(img.getSize().y));
        EXPECT_TRUE(any_opaque(img, r[0], r[1], r[2], r[3])) << r[0] << "," << r[1];
    }
}

TEST(Pictures, WeaponOriginsAndMuzzlesLieInsideTheirPictures) {
    struct Point {
        std::string_view path;
        int x, y;
    };
    // Coordinates count from 0, so a point must be strictly less than the size: (14, 13) needs a
    // picture of at least 15 x 14.
    constexpr Point points[] = {{"Sprites/raygun.png", 14, 13},
                                {"Sprites/raygun.png", 4, 6},
                                {"Sprites/Axe.png", 5, 6},
                                {"Sprites/mi-steel_launcher.png", 15, 2},
                                {"Sprites/mi-steel_launcher.png", 3, 5},
                                {"Sprites/mi-steel_ammo.png", 12, 2}};
    for (const Point& p : points) {
        const sf::Image img = load(p.path);
        EXPECT_LT(p.x, int(img.getSize().x)) << p.path;
        EXPECT_LT(p.y, int(img.getSize().y)) << p.path;
    }
}

// Mean colour step between two columns (or rows) of a picture.
double step(const sf::Image& img, bool columns, unsigned a, unsigned b) {
    // The length of the compared lines: two columns are walked down the height, two rows along the
    // width.
    const unsigned n = columns ? img.getSize().y : img.getSize().x;
    double sum = 0;
    for (unsigned k = 0; k < n; ++k) {
        const sf::Color p = columns ? img.getPixel(a, k) : img.getPixel(k, a);
        const sf::Color q = columns ? img.getPixel(b, k) : img.getPixel(k, b);
        // The channels are bytes but are subtracted as int, so a negative difference does not wrap
        // round. Two pixels that differ by 2 in red, green and blue add 6.
        sum +=
            std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    return sum / n;
}

// When a picture repeats, its last column sits beside its first and its last row above its first.
// A seam would show as a much larger colour step there than between neighbours inside the picture.
TEST(Pictures, RepeatingBackdropsWrapWithoutASeam) {
    for (std::string_view path :
         {"Maps/game_background.png", "Maps/parallax_lv1_la1.png", "Maps/parallax_lv2_la1.png"}) {
        const sf::Image img = load(path);
        const unsigned w = img.getSize().x, h = img.getSize().y;
        // The step across the wrap should look like any step inside the picture.
        double inner_x = 0, inner_y = 0;
        // Averages eight neighbouring pairs spread across the picture. For a width of 480, w / 9
        // is 53, so the pairs start at columns 53, 106 and so on up to 424.
        for (unsigned k = 1; k < 9; ++k) inner_x += step(img, true, w / 9 * k, w / 9 * k + 1) / 8;
        for (unsigned k = 1; k < 9; ++k) inner_y += step(img, false, h / 9 * k, h / 9 * k + 1) / 8;
        // The limit grows with how busy the picture is: an inner step of 4 allows 20 at the wrap.
        // The added 8 leaves some room for a flat picture, whose inner step is close to 0.
        EXPECT_LE(step(img, true, w - 1, 0), 3 * inner_x + 8) << path;
        EXPECT_LE(step(img, false, h - 1, 0), 3 * inner_y + 8) << path;
    }
}

// The parser throws on a missing or malformed file, so the caller checks that the file exists
// first.
nlohmann::json read_json(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

TEST(Pictures, LevelPicturesMatchTheirMapsTileGrid) {
    for (const MapRule& m : MAPS) {
        const auto source = source_dir() / "maps" / m.map;
        if (!std::filesystem::exists(source)) continue;  // the map has not been written yet
        SCOPED_TRACE(std::string(m.map));
        // Once a map has a source, a file of the same name must also be present among the assets.
        ASSERT_TRUE(std::filesystem::exists(assets_dir() / "Maps" / m.map));
        const auto doc = read_json(source);
        int w = 0, h = 0;
        // Layers without tile data, such as object layers, are passed over, and the first one with
        // data sets the size in tiles. If none has any, both sides stay 0 and no loaded picture
        // can match.
        for (const auto& layer : doc["layers"])
            if (layer.contains("data")) {
                w = layer["width"], h = layer["height"];
                break;
            }
        for (std::string_view pic : m.pictures) {
            if (pic.empty()) continue;
            const sf::Image img = load(std::string("Maps/") + std::string(pic));
            // A tile is 16 pixels wide and high, so a map 100 tiles wide needs a picture 1600
            // pixels wide.
            EXPECT_EQ(int(img.getSize().x), 16 * w) << pic;
            EXPECT_EQ(int(img.getSize().y), 16 * h) << pic;
            // At 16 pixels per tile, this limits a map to 1024 tiles on its longer side.
            EXPECT_LE(std::max(img.getSize().x, img.getSize().y), 16384u) << pic;
        }
    }
}

}  // namespace
}  // namespace fw::test
