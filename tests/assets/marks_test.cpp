// The mechanics' marks: where each one goes for a map's objects, and that the
// forge paints every kind with signal-lamp pixels only where its object is.
#include <gtest/gtest.h>

#include <string>

#include "forge/mechanic_art.hpp"
#include "forge/palette.hpp"
#include "forge/tiles.hpp"
#include "marks/mechanic_marks.hpp"

namespace fw::forge {
namespace {

using marks::Mark;
using marks::MarkKind;

bool is_signal(Rgba c) {
    auto same = [&](marks::SignalInk s) {
        return c.a == 255 && c.r == s.r && c.g == s.g && c.b == s.b;
    };
    return same(marks::SIGNAL_LAMP) || same(marks::SIGNAL_GLASS);
}

int signal_pixels(const Canvas& c, const marks::Area& a) {
    int n = 0;
    for (int y = int(a.y); y < int(a.y + a.h); ++y)
        for (int x = int(a.x); x < int(a.x + a.w); ++x) n += is_signal(get(c, x, y));
    return n;
}

int signal_pixels(const Canvas& c) {
    return signal_pixels(c, {0, 0, float(c.width), float(c.height)});
}

void use_palette() {
    load_palette(std::string(FORGE_SOURCE_DIR) + "/art/palette.txt");
}

TEST(MechanicMarks, EveryKindShowsSignalLampsInsideItsOwnArea) {
    use_palette();
    struct Case {
        MarkKind kind;
        marks::Area area;
    };
    const Case cases[] = {
        {MarkKind::UPDRAFT, {64, 32, 32, 192}},     {MarkKind::DOWNDRAFT, {64, 32, 32, 192}},
        {MarkKind::PUSH_RIGHT, {40, 200, 128, 32}}, {MarkKind::PUSH_LEFT, {40, 200, 128, 32}},
        {MarkKind::EXIT_DOOR, {60, 150, 104, 80}},  {MarkKind::SHAFT, {120, 16, 64, 224}},
        {MarkKind::CALL_PANEL, {60, 100, 24, 24}},  {MarkKind::LANDING_SIGN, {150, 60, 28, 20}},
    };
    for (const Case& c : cases) {
        Canvas canvas = make_canvas(256, 256);
        paint_marks(canvas, {Mark{c.kind, c.area, "case"}});
        const int inside = signal_pixels(canvas, c.area);
        EXPECT_GE(inside, marks::VISIBLE_SIGNAL_PIXELS) << int(c.kind);
        EXPECT_EQ(signal_pixels(canvas), inside) << int(c.kind) << ": signal outside the area";
    }
}

TEST(MechanicMarks, TheTilesetNeverDrawsTheSignalColours) {
    use_palette();
    EXPECT_EQ(signal_pixels(render_tileset()), 0);
}

TEST(MechanicMarks, MovingAnObjectMovesItsMark) {
    use_palette();
    const std::string map = R"({"layers":[
        {"name":"Move","type":"objectgroup","objects":[
          {"x":X,"y":32,"width":32,"height":160,"type":"UP","name":"450"},
          {"x":8,"y":8,"width":32,"height":16,"type":"Up","name":"450"}]},
        {"name":"Trigger","type":"objectgroup","objects":[
          {"x":184,"y":96,"width":64,"height":80,"type":"EndLevel","name":""}]}]})";
    auto painted = [&](int x) {
        std::string text = map;
        text.replace(text.find('X'), 1, std::to_string(x));
        Canvas c = make_canvas(256, 256);
        paint_marks(c, marks::mechanic_marks(read_map_objects(text, -1)));
        return c;
    };
    const Canvas left = painted(16), right = painted(96);
    EXPECT_GE(signal_pixels(left, {16, 32, 32, 160}), marks::VISIBLE_SIGNAL_PIXELS);
    EXPECT_EQ(signal_pixels(left, {96, 32, 32, 160}), 0);
    EXPECT_GE(signal_pixels(right, {96, 32, 32, 160}), marks::VISIBLE_SIGNAL_PIXELS);
    EXPECT_EQ(signal_pixels(right, {16, 32, 32, 160}), 0);
    EXPECT_GE(signal_pixels(right, {184, 96, 64, 80}), marks::VISIBLE_SIGNAL_PIXELS) << "the door";
    EXPECT_GE(signal_pixels(right, {144, 96, 40, 80}), marks::VISIBLE_SIGNAL_PIXELS) << "its sign";
    EXPECT_EQ(signal_pixels(right, {8, 8, 32, 16}), 0) << "a direction the game ignores";
}

TEST(MechanicMarks, ShaftsGetRailsPanelsAtEveryStopAndSignsOnTheLandingSide) {
    // The first level's shafts at x 1248 and 2976 stop at 752 and 272; only
    // the first has landings, on its left at 752 and on its right at 272.
    marks::MapObjects m;
    m.level_index = 0;
    m.colliders = {{0, 752, 1248, 64, ""}, {1312, 272, 500, 32, ""}};
    int shafts = 0, panels = 0;
    std::vector<marks::Area> signs;
    for (const Mark& k : marks::mechanic_marks(m)) {
        shafts += k.kind == MarkKind::SHAFT;
        panels += k.kind == MarkKind::CALL_PANEL;
        if (k.kind == MarkKind::LANDING_SIGN) signs.push_back(k.area);
    }
    EXPECT_EQ(shafts, 2);
    EXPECT_EQ(panels, 2 * 2 * 2) << "two buttons at each of two stops of two shafts";
    ASSERT_EQ(signs.size(), 2u);
    EXPECT_LT(signs[0].x + signs[0].w, 1248) << "left of the shaft at the lower stop";
    EXPECT_LT(signs[0].y, 752);
    EXPECT_GT(signs[1].x, 1248 + 64) << "right of the shaft at the upper stop";
    EXPECT_LT(signs[1].y, 272);
}

}  // namespace
}  // namespace fw::forge
