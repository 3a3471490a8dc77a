// The level pictures' tile format: every picture comes back exactly, with the
// drawing's cell kinds, and a damaged file is refused, never read past.
#include "core/cell_tile_format.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/chunked_sprite.hpp"

namespace fw::test {
namespace {

// The pixels lie row by row from the top with no padding, four bytes each, so pixel (x, y) starts
// at byte (y * width + x) * 4.
struct Picture {
    unsigned width, height;
    std::vector<std::uint8_t> rgba;
};

using Painter = std::function<void(unsigned x, unsigned y, std::uint8_t* p)>;

// Calls the painter once for each pixel, left to right and top to bottom. The order matters to
// painters that draw from a running noise sequence, as a different order would give a different
// picture.
Picture painted(unsigned width, unsigned height, const Painter& paint) {
    Picture out{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            paint(x, y, &out.rgba[(std::size_t(y) * width + x) * 4]);
    return out;
}

void set(std::uint8_t* p, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

// Each picture leans on some of the codes: long runs, recent colours, small
// and wrapping differences, new colours, alpha changes, and edge cells.
struct Case {
    // Shown in every failure message, as the tests loop over many pictures and a bare comparison
    // would not tell which one failed.
    const char* what;
    Picture picture;
};

// Builds the pictures afresh on each call. The seed is local and starts at the same number, so two
// calls give the same noise. The painters hold it by reference, which works because each picture
// is painted before this function returns.
std::vector<Case> cases() {
    std::uint32_t seed = 12345;
    // The 32-bit product wraps around by design. Bits 16 to 23 are taken because the low bits of
    // such a generator repeat after a few steps.
    auto noise = [&seed] { return std::uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
    return {
        {"all empty, colour under no alpha",
         painted(64, 64,
                 [](unsigned x, unsigned, std::uint8_t* p) { set(p, 5, std::uint8_t(x), 0, 0); })},
        {"one opaque colour in runs longer than a code holds",
         painted(96, 40, [](unsigned, unsigned, std::uint8_t* p) { set(p, 9, 80, 200, 255); })},
        {"cells of edge sizes (70 x 45)", painted(70, 45,
                                                  [](unsigned x, unsigned y, std::uint8_t* p) {
                                                      set(p, std::uint8_t(x * 3),
                                                          std::uint8_t(y * 5), 7, x < 40 ? 255 : 0);
                                                  })},
        {"a few colours again and again (recent colours)",
         painted(64, 33,
                 [](unsigned x, unsigned y, std::uint8_t* p) {
                     // One step to the right adds 7, which is 2 modulo 5, so no two neighbours in
                     // a row are equal and no run can form there. Row 0 goes 0, 2, 4, 1, 3, 0:
                     // each colour is back after five pixels.
                     const std::uint8_t k = std::uint8_t((x * 7 + y * 3) % 5);
                     set(p, std::uint8_t(k * 50), std::uint8_t(255 - k * 40), std::uint8_t(k * 13),
                         255);
                 })},
        {"small steps, wrapping at 0 and 255 (differences)",
         painted(64, 32,
                 [](unsigned x, unsigned y, std::uint8_t* p) {
                     set(p, std::uint8_t(254 + x), std::uint8_t(x * 2 - y), std::uint8_t(1 - x),
                         255);
                 })},
        {"green steps with red and blue near it (luma)",
         painted(40, 40,
                 [](unsigned x, unsigned y, std::uint8_t* p) {
                     set(p, std::uint8_t(x * 20 + y), std::uint8_t(x * 25),
                         std::uint8_t(x * 30 - y), 255);
                 })},
        {"noise in colour and alpha", painted(100, 70,
                                              [&](unsigned, unsigned, std::uint8_t* p) {
                                                  set(p, noise(), noise(), noise(),
                                                      noise() < 128 ? 255 : noise());
                                              })},
        {"a cell all but opaque beside an opaque one",
         painted(64, 32,
                 [](unsigned x, unsigned, std::uint8_t* p) {
                     set(p, 40, 40, 40, x < 32 ? 254 : 255);
                 })},
        {"half-transparent art over air (partial cells)",
         painted(65, 64,
                 [&](unsigned x, unsigned y, std::uint8_t* p) {
                     // Whole cells alternate between art and air like a chessboard. The third
                     // column of cells is one pixel wide: x = 64 gives 64 % 3 = 1, so its filled
                     // cell is opaque, while the wider filled cells mix alpha 128 and 255.
                     if ((x / 32 + y / 32) % 2)
                         set(p, 0, 0, 0, 0);
                     else
                         set(p, noise(), 90, 90, std::uint8_t(x % 3 ? 255 : 128));
                 })},
    };
}

// An empty cell keeps no pixels: it comes back transparent black, which
// draws the same as whatever colour its transparent pixels had.
std::vector<std::uint8_t> with_empty_cells_cleared(const Picture& p) {
    // Only cells that are empty as a whole are cleared. In the 70 x 45 picture the cell from x =
    // 32 to 63 has clear pixels from 40 on, whose colours must survive, while the cell from x = 64
    // is all clear and turns to zeros.
    std::vector<std::uint8_t> out = p.rgba;
    const std::vector<CellFill> cells = classify_cells(p.rgba.data(), {p.width, p.height});
    // The number of columns is rounded up, as the last cell may be narrow: a width of 70 gives
    // three columns, and pixel 69 falls in column 69 / 32 = 2. The index below needs this same
    // number to find the right row of cells.
    const unsigned columns = cell_code::cell_columns(p.width);
    for (unsigned y = 0; y < p.height; ++y)
        for (unsigned x = 0; x < p.width; ++x)
            if (cells[std::size_t(y / TILE_CELL) * columns + x / TILE_CELL] == CellFill::EMPTY)
                std::fill_n(&out[(std::size_t(y) * p.width + x) * 4], 4, 0);
    return out;
}

struct Decoded {
    bool ok;
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint8_t> kinds;
};

// The decoder is handed bare pointers without the sizes of the buffers, so width and height must
// be the ones in the file's header, or the buffers would not fit what it writes. There is one kind
// byte for each cell, edge cells included.
Decoded decode(const std::vector<std::uint8_t>& file, unsigned width, unsigned height) {
    Decoded out{false, std::vector<std::uint8_t>(std::size_t(width) * height * 4),
                std::vector<std::uint8_t>(std::size_t(cell_code::cell_columns(width)) *
                                          cell_code::cell_rows(height))};
    out.ok = decode_cell_tile(file.data(), file.size(), out.rgba.data(), out.kinds.data());
    return out;
}

TEST(CellTileFormat, EveryPictureDecodesExactlyWithTheDrawingsCellKinds) {
    for (const Case& c : cases()) {
        const Picture& p = c.picture;
        // The last argument is the distance between rows in pixels. Here it equals the width,
        // since the whole picture is encoded.
        const std::vector<std::uint8_t> file =
            encode_cell_tile(p.rgba.data(), p.width, p.height, p.width);
        const std::optional<CellTileSize> size = cell_tile_size(file.data(), file.size());
        // Must stop the test on failure, as the size is dereferenced right after.
        ASSERT_TRUE(size) << c.what;
        EXPECT_EQ(size->width, p.width) << c.what;
        EXPECT_EQ(size->height, p.height) << c.what;
        const Decoded d = decode(file, p.width, p.height);
        ASSERT_TRUE(d.ok) << c.what << ": a whole file was refused";
        EXPECT_EQ(d.rgba, with_empty_cells_cleared(p))
            << c.what << ": the pixels came back changed";
        // The expected kinds come from the same function that judges a picture's cells for
        // drawing, run on the original pixels, so the file and the drawing cannot come to disagree
        // about a cell unnoticed.
        const std::vector<CellFill> expected = classify_cells(p.rgba.data(), {p.width, p.height});
        ASSERT_EQ(d.kinds.size(), expected.size()) << c.what;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(d.kinds[i], std::uint8_t(expected[i])) << c.what << ", cell " << i;
    }
}

TEST(CellTileFormat, APartOfAWiderPictureIsCutByItsStride) {
    // Copied out, because the list returned by cases() is gone at the end of this statement. The
    // index counts from the top of that list, so a case added before the noise shifts it.
    const Picture wide = cases()[6].picture;  // the noise, 100 pixels wide, no cell empty
    // Pixel (30, 10), at byte (10 * 100 + 30) * 4 = 4120. The part spans columns 30 to 79 and rows
    // 10 to 49. If the encoder stepped by the part's width of 50 instead of the stride, its second
    // row would already be wrong.
    const std::uint8_t* corner = &wide.rgba[(std::size_t(10) * wide.width + 30) * 4];
    const std::vector<std::uint8_t> file = encode_cell_tile(corner, 50, 40, wide.width);
    const Decoded d = decode(file, 50, 40);
    ASSERT_TRUE(d.ok);
    for (unsigned y = 0; y < 40; ++y)
        for (unsigned x = 0; x < 50; ++x)
            for (unsigned k = 0; k < 4; ++k)
                ASSERT_EQ(d.rgba[(std::size_t(y) * 50 + x) * 4 + k],
                          wide.rgba[(std::size_t(y + 10) * wide.width + x + 30) * 4 + k])
                    << "pixel " << x << "," << y;
}

TEST(CellTileFormat, EveryTruncationOfAFileIsRefused) {
    for (const Case& c : cases()) {
        const Picture& p = c.picture;
        const std::vector<std::uint8_t> file =
            encode_cell_tile(p.rgba.data(), p.width, p.height, p.width);
        for (std::size_t length = 0; length < file.size(); ++length) {
            // Copied to a vector of exactly this length, so that a read past the cut leaves the
            // allocation, where a memory checker can see it, instead of quietly finding the rest
            // of the file.
            const std::vector<std::uint8_t> cut(file.begin(),
                                                file.begin() + std::ptrdiff_t(length));
            std::vector<std::uint8_t> rgba(std::size_t(p.width) * p.height * 4);
            // More room than needed: a cell has at least one pixel and a pixel has four bytes
            // here, so there can't be more cells than bytes.
            std::vector<std::uint8_t> kinds(rgba.size());
            ASSERT_FALSE(decode_cell_tile(cut.data(), cut.size(), rgba.data(), kinds.data()))
                << c.what << ": the first " << length << " of " << file.size()
                << " bytes were taken for a whole file";
        }
    }
}

// A 160 x 100 tile, five by four cells, of which only some are filled.
Picture with_filled_cells(std::initializer_list<std::pair<unsigned, unsigned>> filled) {
    // Starts all clear, then fills the named cells. Colours follow x and y, both below 256, so a
    // window decoded at the wrong place shows. The bottom row is cut at 100, which leaves rows 96
    // to 99; the columns need no such limit, as 5 * 32 is exactly 160.
    Picture p = painted(160, 100, [](unsigned, unsigned, std::uint8_t* q) { set(q, 0, 0, 0, 0); });
    for (auto [column, row] : filled)
        for (unsigned y = row * 32; y < std::min(100u, row * 32 + 32); ++y)
            for (unsigned x = column * 32; x < column * 32 + 32; ++x)
                set(&p.rgba[(std::size_t(y) * 160 + x) * 4], std::uint8_t(x), std::uint8_t(y), 9,
                    std::uint8_t(x % 2 ? 255 : 100));
    return p;
}

TEST(CellTileFormat, OnlyThePartTheFilledCellsSpanIsDecoded) {
    struct WindowCase {
        const char* what;
        Picture picture;
        CellWindow window;
    };
    // The window is in pixels and is the smallest block of cells round all filled ones. Cells (1,
    // 1) and (2, 1) give left 32, top 32 and 64 x 32; two opposite corners give the whole tile,
    // with the empty cells between. A tile with nothing in it gives a window of size zero, which
    // is still an answer and not a refusal.
    const WindowCase cases[] = {
        {"two cells in the middle", with_filled_cells({{1, 1}, {2, 1}}), {32, 32, 64, 32}},
        {"cells at the corners", with_filled_cells({{0, 0}, {4, 3}}), {0, 0, 160, 100}},
        {"a cell of the short bottom row", with_filled_cells({{3, 3}}), {96, 96, 32, 4}},
        {"every cell empty", with_filled_cells({}), {0, 0, 0, 0}},
    };
    for (const WindowCase& c : cases) {
        const Picture& p = c.picture;
        const std::vector<std::uint8_t> file = encode_cell_tile(p.rgba.data(), 160, 100, 160);
        const std::optional<CellWindow> window = filled_window(file.data(), file.size());
        ASSERT_TRUE(window) << c.what;
        EXPECT_EQ(window->left, c.window.left) << c.what;
        EXPECT_EQ(window->top, c.window.top) << c.what;
        EXPECT_EQ(window->width, c.window.width) << c.what;
        EXPECT_EQ(window->height, c.window.height) << c.what;
        // Sized for the window and not for the tile: the decoded rows lie close together, window
        // width apart. For the empty tile there are no pixels to hold, and decoding must still
        // succeed.
        std::vector<std::uint8_t> rgba(std::size_t(window->width) * window->height * 4);
        std::vector<std::uint8_t> kinds(std::size_t(cell_code::cell_columns(window->width)) *
                                        cell_code::cell_rows(window->height));
        ASSERT_TRUE(decode_cell_tile(file.data(), file.size(), *window, rgba.data(), kinds.data()))
            << c.what;
        // Window pixel (0, 0) is tile pixel (left, top). Empty cells inside the window can be
        // compared too, since this picture's clear pixels are black already.
        for (unsigned y = 0; y < window->height; ++y)
            for (unsigned x = 0; x < window->width; ++x)
                for (unsigned k = 0; k < 4; ++k)
                    ASSERT_EQ(
                        rgba[(std::size_t(y) * window->width + x) * 4 + k],
                        p.rgba[(std::size_t(y + window->top) * 160 + x + window->left) * 4 + k])
                        << c.what << ", pixel " << x << "," << y;
    }
}

TEST(CellTileFormat, AWindowThatLeavesOutAFilledCellOrCutsCellsIsRefused) {
    const Picture p = with_filled_cells({{1, 1}, {2, 1}});
    const std::vector<std::uint8_t> file = encode_cell_tile(p.rgba.data(), 160, 100, 160);
    // In order: without cell (2, 1); without cell (1, 1); starting in mid-cell at 16; ending in
    // mid-cell at 82; reaching row 112 of 100; reaching column 192 of 160; and an empty window
    // although two cells are filled.
    const CellWindow windows[] = {{32, 32, 32, 32}, {64, 32, 64, 32}, {16, 32, 96, 32},
                                  {32, 32, 50, 32}, {32, 32, 64, 80}, {0, 0, 192, 100},
                                  {32, 32, 0, 0}};
    for (const CellWindow& w : windows) {
        std::vector<std::uint8_t> rgba(std::size_t(160) * 100 * 4), kinds(5 * 4);
        EXPECT_FALSE(decode_cell_tile(file.data(), file.size(), w, rgba.data(), kinds.data()))
            << "window " << w.left << "," << w.top << " " << w.width << "x" << w.height;
    }
}

// A 33 x 1 tile, two cells (32 pixels and 1): a new colour, then a run of
// the rest of the first cell, then one pixel of the second.
std::vector<std::uint8_t> two_cell_file() {
    // Bytes 0 to 3 are the magic, 4 the version, 5 to 8 the width and 9 to 12 the height, low byte
    // first. The kinds of the two cells follow at 13 and 14, and the codes start at 15. The
    // damages below change bytes by these positions.
    std::vector<std::uint8_t> f = {'F', 'W', 'C', 'T', CELL_TILE_VERSION, 33,         0, 0, 0,
                                   1,   0,   0,   0,   CELL_OPAQUE,       CELL_OPAQUE};
    // A run stores its length less one: RUN | 30 is 31 pixels, which with the new colour before it
    // fill the 32 of the first cell. The last code takes one step down in red, green and blue,
    // each a two-bit field holding 1.
    f.insert(f.end(), {cell_code::RGBA, 10, 20, 30, 255, std::uint8_t(cell_code::RUN | 30),
                       std::uint8_t(cell_code::DIFF | 0x15)});
    return f;
}

TEST(CellTileFormat, DamagedFilesAreRefused) {
    struct Damage {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    };
    // Each entry spoils one thing in the good file. Setting byte 7 adds 65536 to the width of 33;
    // cutting to 18 bytes leaves the new colour with two of its four channels; byte 19 is that
    // colour's alpha, which the run repeats over the first cell.
    const Damage damages[] = {
        {"another magic", [](auto& f) { f[0] = 'X'; }},
        {"another version", [](auto& f) { f[4] = CELL_TILE_VERSION + 1; }},
        {"no width", [](auto& f) { f[5] = 0; }},
        {"a width past the largest side", [](auto& f) { f[7] = 0x01; }},
        {"a cell kind that does not exist", [](auto& f) { f[14] = CELL_OPAQUE + 1; }},
        {"a byte left over", [](auto& f) { f.push_back(cell_code::INDEX); }},
        {"a run past the first cell's end, into the second",
         [](auto& f) {
             // Now a run of 32, so the first cell would get 33 pixels. Dropping the last code
             // keeps the total at 33, the tile's size, so that only the crossing is wrong and not
             // the pixel count.
             f[20] = std::uint8_t(cell_code::RUN | 31);
             f.pop_back();
         }},
        {"a new colour cut short", [](auto& f) { f.resize(18); }},
        {"a luma code without its second byte",
         [](auto& f) { f.back() = std::uint8_t(cell_code::LUMA | 3); }},
        // The drawing trusts a cell's kind to skip it or to cover what is behind.
        {"a cell called opaque whose pixels are see-through", [](auto& f) { f[19] = 128; }},
        {"cells called opaque whose pixels are all clear", [](auto& f) { f[19] = 0; }},
        {"a cell called partly clear whose pixels are opaque",
         [](auto& f) { f[13] = CELL_PARTIAL; }},
    };
    const std::vector<std::uint8_t> good = two_cell_file();
    // The undamaged file has to pass first, or the refusals below could come from a mistake in the
    // bytes written by hand.
    const Decoded whole = decode(good, 33, 1);
    ASSERT_TRUE(whole.ok) << "the hand-written file itself is refused";
    // Red goes from 10 to 9, so the previous colour is carried over into the second cell, though a
    // run may not be.
    EXPECT_EQ(whole.rgba[32 * 4 + 0], 9);  // the last pixel is one step down in each channel
    for (const Damage& d : damages) {
        // A fresh copy each time, so that damages don't add up.
        std::vector<std::uint8_t> file = good;
        d.apply(file);
        EXPECT_FALSE(decode(file, 33, 1).ok) << d.what << " was taken for a good file";
    }
}

// A run carried over a cell's end would paint the next cell with a colour no
// code of that cell gave, so that cell's kind would be judged without it: here
// a half-clear pixel would hide in a cell called opaque, which the drawing
// trusts to cover what lies behind it.
TEST(CellTileFormat, ARunCarriedIntoTheNextCellIsRefusedEvenWhenTheKindsFit) {
    // The pixel count is right: 1 + 32 + 1 = 34, two of them in the second cell. The kinds also
    // fit the codes that start in each cell, so nothing but the crossing itself can give the file
    // away.
    const std::vector<std::uint8_t> file = {
        'F', 'W', 'C', 'T', CELL_TILE_VERSION, 34, 0, 0, 0, 1, 0, 0, 0, CELL_PARTIAL, CELL_OPAQUE,
        // 33 half-clear pixels: the first cell's 32 and the second cell's first.
        cell_code::RGBA, 10, 20, 30, 128, std::uint8_t(cell_code::RUN | 31),
        // The second cell's own code: one opaque pixel.
        cell_code::RGBA, 10, 20, 30, 255};
    EXPECT_FALSE(decode(file, 34, 1).ok) << "a run crossing into the second cell was taken, its "
                                            "half-clear pixel in a cell called opaque";
}

}  // namespace
}  // namespace fw::test
