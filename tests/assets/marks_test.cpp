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
        {MarkKind::UPDRAFT, {64, 32, 32, 192}},
        {MarkKind::DOWNDRAFT, {64, 32, 32, 192}},
        {MarkKind::PUSH_RIGHT, {40, 200, 128, 32}},
        {MarkKind::PUSH_LEFT, {40, 200, 128, 32}},
        {MarkKind::EXIT_DOOR, {60, 150, 104, 80}},
        {MarkKind::SHAFT, {120, 16, 64, 224}},
        {MarkKind::LANDING_SIGN_LEFT, {150, 60, 54, 18}},
        {MarkKind::LANDING_SIGN_RIGHT, {150, 60, 54, 18}},
        {MarkKind::RECALL_POST, {60, 100, 22, 48}},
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

TEST(MechanicMarks, ShaftsGetRailsAndEveryLandingTeachesTheRecallButNoneShowsAPanel) {
    // The first level's shafts at x 1248 and 2976 stop at 752 and 272. The
    // first has landings reaching out of the recall window, on its left at
    // 752 and on its right at 272; the second only a ledge too short to walk
    // away on, and a wall.
    marks::MapObjects m;
    m.level_index = 0;
    m.colliders = {{0, 752, 1248, 64, ""},
                   {1312, 272, 500, 32, ""},
                   {2880, 752, 96, 64, ""},
                   {3040, 48, 32, 288, ""}};
    int shafts = 0;
    std::vector<Mark> landing;
    for (const Mark& k : marks::mechanic_marks(m)) {
        shafts += k.kind == MarkKind::SHAFT;
        if (k.kind != MarkKind::SHAFT) landing.push_back(k);
    }
    EXPECT_EQ(shafts, 2);
    // The lift's buttons ride on its own picture: nothing is painted where
    // they stand at a stop, since the lift may be away.
    for (const Mark& k : landing)
        for (const float stop : {752.0f, 272.0f})
            for (const float bx : {1248.0f, 1296.0f, 2976.0f, 3024.0f}) {
                const bool over_button = k.area.x < bx + 16 && bx < k.area.x + k.area.w &&
                                         k.area.y < stop - 8 && stop - 24 < k.area.y + k.area.h;
                EXPECT_FALSE(over_button) << k.what << " over the button at " << bx;
            }
    ASSERT_EQ(landing.size(), 4u) << "a sign and a post at each of the two long landings";
    EXPECT_EQ(landing[0].kind, MarkKind::LANDING_SIGN_LEFT) << "walk back leftwards";
    EXPECT_LT(landing[0].area.x + landing[0].area.w, 1248);
    EXPECT_LT(landing[0].area.y, 752);
    EXPECT_EQ(landing[1].kind, MarkKind::RECALL_POST);
    EXPECT_FLOAT_EQ(landing[1].area.x + landing[1].area.w / 2, 1248 - 4 * 64)
        << "where walking on calls the lift";
    EXPECT_FLOAT_EQ(landing[1].area.y + landing[1].area.h, 752) << "standing on the floor";
    EXPECT_EQ(landing[2].kind, MarkKind::LANDING_SIGN_RIGHT);
    EXPECT_GT(landing[2].area.x, 1248 + 64);
    EXPECT_LT(landing[2].area.y, 272);
    EXPECT_EQ(landing[3].kind, MarkKind::RECALL_POST);
    EXPECT_FLOAT_EQ(landing[3].area.x + landing[3].area.w / 2, 1248 + 5 * 64);
}

TEST(MechanicMarks, NoLandingHintSendsThePlayerIntoTheBossArena) {
    // The upper landing reaches on into the boss's arena (the camera zone
    // around the "Boss" point), where the lift's recall line lies.
    marks::MapObjects m;
    m.level_index = 0;
    m.colliders = {{0, 752, 1248, 64, ""}, {1312, 272, 800, 32, ""}};
    m.triggers = {{1500, 100, 600, 200, "Camera"}};
    auto landing_marks = [&] {
        int n = 0;
        for (const Mark& k : marks::mechanic_marks(m)) n += k.kind != MarkKind::SHAFT;
        return n;
    };
    EXPECT_EQ(landing_marks(), 4) << "an empty camera zone is no arena";
    m.points = {{1800, 272, 0, 0, "Boss"}};
    EXPECT_EQ(landing_marks(), 2) << "only the lower landing's sign and post";
}

}  // namespace
}  // namespace fw::forge
