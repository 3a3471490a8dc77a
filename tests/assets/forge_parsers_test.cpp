// The forge's readers and rules: tune notation, text sheets and autotiling,
// each on a tiny hand-written source.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "forge/level_pictures.hpp"
#include "forge/palette.hpp"
#include "forge/textart.hpp"
#include "forge/tiles.hpp"
#include "forge/tune.hpp"

namespace fw::forge {
namespace {

// Each semitone is a factor of 2^(1/12) from A4 at 440 Hz. C4 lies nine semitones below, so 440 *
// 2^(-9/12) = 261.626, and Bb2 lies 23 below, giving 116.541.
TEST(TuneNotation, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        double hz;
    };
    constexpr Case cases[] = {
        {"A4", 440.0}, {"A3", 220.0}, {"C4", 261.626}, {"C#4", 277.183}, {"Bb2", 116.541}};
    for (const Case& c : cases) EXPECT_NEAR(note_hz(c.name), c.hz, 0.01) << c.name;
    // H is no note letter here, octave 9 is refused, and the last two names lack an octave.
    for (const char* bad : {"H4", "C9", "A", "C#"})
        EXPECT_THROW(note_hz(bad), std::runtime_error) << bad;
}

// Turns the parser's exception into text that a test can search. An empty result means the tune
// was accepted; an exception not derived from std::runtime_error passes through and fails the
// test.
std::string error_of(const std::string& text) {
    try {
        parse_tune(text, "t.tune");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// D4 has no length of its own and takes the 0.5 before it, so the group lasts one beat and its
// four notes start at 0, 0.5, 1 and 1.5. The chord starts at 2 and lasts 2. The rest takes over
// that 2, which brings the section to 6 beats.
TEST(TuneNotation, RepeatGroupsChordsAndCarriedLengthsLayOutTheBeats) {
    const Tune t = parse_tune(
        "tempo 90\nending loop\npasses 3\ntrack a organ 0.5\nsection S\n"
        "a: [ C4:0.5 D4 ]*2 C4+E4+G4:2 r # a comment\norder S S\n",
        "t.tune");
    EXPECT_EQ(t.tempo, 90);
    EXPECT_EQ(t.passes, 3);
    EXPECT_EQ(t.ending, Ending::LOOP);
    EXPECT_EQ(t.order.size(), 2u);
    const auto& events = t.sections.at("S").lines.at("a");
    ASSERT_EQ(events.size(), 5u);  // four single notes and one chord; the rest is silent
    EXPECT_DOUBLE_EQ(events[3].beat, 1.5);
    EXPECT_DOUBLE_EQ(events[4].beat, 2.0);
    // A chord is one event with several pitches, not three events at the same beat.
    EXPECT_EQ(events[4].hz.size(), 3u);
    EXPECT_DOUBLE_EQ(t.sections.at("S").beats,
                     6.0);  // the trailing rest keeps its carried length of 2
}

TEST(TuneNotation, MistakesAreReportedWithTheirLine) {
    const std::string head = "tempo 90\ntrack a organ 0.5\ntrack b bass 0.5\nsection S\n";
    EXPECT_NE(error_of(head + "a: C4:4\nb: C2:2\norder S\n").find("line 'b' has 2"),
              std::string::npos);
    EXPECT_NE(error_of(head + "a: C4:4\nb: C2:4\norder T\n").find("unknown section T"),
              std::string::npos);
    EXPECT_NE(error_of(head + "a: [ C4:4\nb: C2:4\norder S\n").find("t.tune:5:"),
              std::string::npos);
    EXPECT_NE(error_of(head + "a: X4:4\nb: C2:4\norder S\n").find("t.tune:5:"), std::string::npos);
    // The same head with a correct body parses, which shows that the errors above come from the
    // changed lines and not from the head.
    EXPECT_EQ(error_of(head + "a: C4:4\nb: C2:4\norder S\n"), "");
}

// Six hex digits give a fully opaque colour, while eight carry the alpha last: 80 in hex is 128.
// The static palette is parsed once, and the reference stays valid for later tests.
const Palette& tiny_palette() {
    static const Palette p = parse_palette("# test\nr red #ff0000\nb blue #0000ff80\n");
    return p;
}

// The copy line gives the source corner, the size and then the target corner. The 2 by 2 block at
// (0, 0) lands at (2, 0), so pixel (1, 1) appears again at (3, 1). A dot leaves its pixel clear.
TEST(TextSheets, BlocksAndCopiesPlacePaletteColours) {
    const Canvas c =
        parse_sheet("sheet 4 2\nat 0 0\nrb\n.r\n\ncopy 0 0 2 2 2 0\n", tiny_palette(), "s");
    ASSERT_EQ(c.width, 4);
    ASSERT_EQ(c.height, 2);
    EXPECT_EQ(get(c, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(get(c, 1, 0), (Rgba{0, 0, 255, 128}));
    EXPECT_EQ(get(c, 0, 1), CLEAR);
    EXPECT_EQ(get(c, 3, 1), (Rgba{255, 0, 0, 255}));  // copied from (1, 1)
}

// The number after the sheet name is the line of the offending pixel row. In the second case two
// pixels starting at column 1 need column 2, but a sheet of width 2 ends at column 1.
TEST(TextSheets, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    constexpr Case cases[] = {
        {"sheet 2 1\nat 0 0\nrx\n", "s:3: unknown colour 'x'"},
        {"sheet 2 1\nat 1 0\nrr\n", "s:3: row leaves the sheet"},
        {"sheet 2 1\nrr\n", "s:2: pixel row outside"},
        {"at 0 0\nrr\n", "s:2: pixels before the 'sheet' line"},
    };
    for (const Case& c : cases) {
        try {
            parse_sheet(c.text, tiny_palette(), "s");
            // Reached only when parse_sheet did not throw, so a sheet wrongly accepted fails the
            // test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

class Autotiling : public ::testing::Test {
  protected:
    // Rendering tests use the forge's real palette file, not the tiny one above, and it is loaded
    // again before each test.
    void SetUp() override { load_palette(std::string(FORGE_SOURCE_DIR) + "/art/palette.txt"); }
};

// Map files store 0 for an empty cell and tile numbers from 1, with flip flags in the top bits. So
// 0 becomes -1 and 1 becomes 0, while 2147483650 is 2^31 + 2 and becomes 1 once the flag is gone.
// The object layer is skipped.
TEST_F(Autotiling, MapGidsBecomeTileIndicesWithFlipBitsDropped) {
    const auto layers = read_tile_layers(
        R"({"layers":[{"name":"Front","type":"tilelayer","width":3,"height":1,"data":[0,1,2147483650]},)"
        R"({"name":"Point","type":"objectgroup","objects":[]}]})");
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].tiles, (std::vector<int>{-1, 0, 1}));
}

// Cells are 16 pixels wide, so the solid cell covers columns 0 to 15 and the empty one columns 16
// to 31.
TEST_F(Autotiling, EmptyCellsStayClearAndSolidCellsAreOpaque) {
    TileLayer l{"Front", 2, 1, {0, -1}};
    const Canvas c = render_layer(l);
    ASSERT_EQ(c.width, 32);
    ASSERT_EQ(c.height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(get(c, x, y).a, 255) << x << "," << y;
            EXPECT_EQ(get(c, 16 + x, y).a, 0) << x << "," << y;
        }
}

TEST_F(Autotiling, AnOpenTopGetsARimThatAJoinedTopDoesNot) {
    // The same riveted floor cell, once with air above and once under more floor.
    TileLayer open_top{"Front", 1, 2, {-1, 1}};
    TileLayer joined{"Front", 1, 2, {1, 1}};
    const Canvas a = render_layer(open_top), b = render_layer(joined);
    int differing = 0;
    // Row 16 is the top pixel row of the lower cell, where the rim would be. Both lower cells hold
    // tile 1, so a difference can come only from the cell above, and more than half of the 16
    // pixels must differ.
    for (int x = 0; x < 16; ++x) differing += !(get(a, x, 16) == get(b, x, 16));
    EXPECT_GT(differing, 8);
}

}  // namespace
}  // namespace fw::forge
