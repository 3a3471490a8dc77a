// The file format of a level picture's tiles ("Maps/Level1Front/C_R.tile"),
// written by the forge and read by the game. A PNG decodes at a few tens of
// megapixels a second on one thread, and a level's pictures hold a hundred
// megabytes of pixels, most of them empty air or noisy wall. Here each tile
// is a grid of FILL_CELL-pixel cells: a byte per cell says whether it is
// empty, partly or wholly opaque, and only the cells that are not empty keep
// pixels, in a short byte code of runs, recent colours and small
// differences that decodes several times faster than a PNG.
//
//   "FWCT" version(1) width(u32 LE) height(u32 LE)
//   one kind byte per cell, row by row (CELL_EMPTY, CELL_PARTIAL, CELL_OPAQUE)
//   the pixels of the cells that are not empty, cell by cell, each cell row
//   by row, as one stream of codes whose state runs on from cell to cell
//   (a run never crosses a cell's end).
//
// The whole PNG stays the art's truth: a tile that fails to decode makes the
// game decode the picture instead. Header-only: the forge writes the format
// and does not link the game.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace fw {

constexpr unsigned TILE_CELL = 32;  // the maps' tile size, the game's FILL_CELL
constexpr std::uint8_t CELL_EMPTY = 0, CELL_PARTIAL = 1, CELL_OPAQUE = 2;
inline constexpr char CELL_TILE_MAGIC[4] = {'F', 'W', 'C', 'T'};
constexpr std::uint8_t CELL_TILE_VERSION = 1;
constexpr std::size_t CELL_TILE_HEADER = 13;
// The largest side a tile may claim: the decoder allocates what it says.
constexpr unsigned CELL_TILE_LARGEST_SIDE = 4096;

namespace cell_code {

// The codes. The first two bits pick one of four short forms; two whole bytes
// carry a new colour.
constexpr std::uint8_t INDEX = 0x00;  // 00iiiiii: the colour at slot i of the recent ones
constexpr std::uint8_t DIFF = 0x40;   // 01rrggbb: each channel -2..1 from the last colour
constexpr std::uint8_t LUMA = 0x80;   // 10gggggg, rrrrbbbb: green -32..31, red and blue -8..7 of it
constexpr std::uint8_t RUN = 0xC0;    // 11nnnnnn: the last colour n + 1 more times (n < 62)
constexpr std::uint8_t RGB = 0xFE;    // then red, green, blue (alpha kept)
constexpr std::uint8_t RGBA = 0xFF;   // then red, green, blue, alpha
constexpr std::uint8_t TOP_TWO = 0xC0;
constexpr unsigned LONGEST_RUN = 62;

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

inline unsigned slot_of(const Pixel& p) {
    return (p.r * 3u + p.g * 5u + p.b * 7u + p.a * 11u) % 64u;
}

// Where a cell lies in a tile of the given size (edge cells are smaller).
struct CellSpan {
    unsigned left, top, width, height;
};
inline CellSpan cell_span(unsigned width, unsigned height, unsigned column, unsigned row) {
    const unsigned left = column * TILE_CELL, top = row * TILE_CELL;
    return {left, top, std::min(TILE_CELL, width - left), std::min(TILE_CELL, height - top)};
}

inline unsigned cell_columns(unsigned width) {
    return (width + TILE_CELL - 1) / TILE_CELL;
}
inline unsigned cell_rows(unsigned height) {
    return (height + TILE_CELL - 1) / TILE_CELL;
}

inline void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(v >> shift));
}
inline std::uint32_t get_u32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

// The same rule as the game's classification of a picture's cells, from the
// least and the most opaque of a cell's pixels.
inline std::uint8_t kind_of_alphas(std::uint8_t least, std::uint8_t most) {
    return most == 0 ? CELL_EMPTY : least == 255 ? CELL_OPAQUE : CELL_PARTIAL;
}

inline std::uint8_t kind_of_cell(const std::uint8_t* rgba, unsigned stride, const CellSpan& s) {
    std::uint8_t least = 255, most = 0;
    for (unsigned y = s.top; y < s.top + s.height; ++y)
        for (unsigned x = s.left; x < s.left + s.width; ++x) {
            const std::uint8_t a = rgba[(std::size_t(y) * stride + x) * 4 + 3];
            least = std::min(least, a);
            most = std::max(most, a);
        }
    return kind_of_alphas(least, most);
}

class Encoder {
  public:
    explicit Encoder(std::vector<std::uint8_t>& out) : out_(out) {}

    void add(const Pixel& p) {
        if (p == last_) {
            if (++run_ == LONGEST_RUN) end_run();
            return;
        }
        end_run();
        const unsigned slot = slot_of(p);
        if (recent_[slot] == p) {
            out_.push_back(std::uint8_t(INDEX | slot));
        } else {
            recent_[slot] = p;
            add_colour(p);
        }
        last_ = p;
    }
    void end_run() {
        if (run_ > 0) out_.push_back(std::uint8_t(RUN | (run_ - 1)));
        run_ = 0;
    }

  private:
    void add_colour(const Pixel& p) {
        if (p.a != last_.a) {
            out_.insert(out_.end(), {RGBA, p.r, p.g, p.b, p.a});
            return;
        }
        const int dr = int(p.r) - last_.r, dg = int(p.g) - last_.g, db = int(p.b) - last_.b;
        // Differences wrap around as bytes do, so the decoder adds them modulo 256.
        const int wr = std::int8_t(dr), wg = std::int8_t(dg), wb = std::int8_t(db);
        if (wr >= -2 && wr <= 1 && wg >= -2 && wg <= 1 && wb >= -2 && wb <= 1) {
            out_.push_back(std::uint8_t(DIFF | (wr + 2) << 4 | (wg + 2) << 2 | (wb + 2)));
            return;
        }
        const int rg = std::int8_t(wr - wg), bg = std::int8_t(wb - wg);
        if (wg >= -32 && wg <= 31 && rg >= -8 && rg <= 7 && bg >= -8 && bg <= 7) {
            out_.insert(out_.end(),
                        {std::uint8_t(LUMA | (wg + 32)), std::uint8_t((rg + 8) << 4 | (bg + 8))});
            return;
        }
        out_.insert(out_.end(), {RGB, p.r, p.g, p.b});
    }

    std::vector<std::uint8_t>& out_;
    std::array<Pixel, 64> recent_{};
    Pixel last_{};
    unsigned run_ = 0;
};

class Decoder {
  public:
    Decoder(const std::uint8_t* at, const std::uint8_t* end) : at_(at), end_(end) {}

    // Writes one cell's pixels; false when the codes end early or a run
    // would cross the cell's end.
    bool cell(std::uint8_t* rgba, unsigned stride, const CellSpan& s) {
        // Every pixel is the last colour of a code read in the cell (a cell
        // starts with a code), so the alphas are counted once per code.
        std::uint8_t least = 255, most = 0;
        for (unsigned y = s.top; y < s.top + s.height; ++y) {
            std::uint8_t* row = rgba + (std::size_t(y) * stride + s.left) * 4;
            for (unsigned x = 0; x < s.width; ++x, row += 4) {
                if (run_ == 0) {
                    if (!next()) return false;
                    least = std::min(least, last_.a), most = std::max(most, last_.a);
                }
                if (run_ > 0) --run_;
                std::memcpy(row, &last_, 4);
            }
        }
        cell_kind_ = kind_of_alphas(least, most);
        return run_ == 0;
    }
    // The kind of the cell cell() wrote last, by its pixels.
    std::uint8_t cell_kind() const { return cell_kind_; }
    bool at_end() const { return at_ == end_; }

  private:
    // Reads one code: a new last colour, or a run of it (counted in run_).
    bool next() {
        if (at_ == end_) return false;
        const std::uint8_t code = *at_++;
        if (code == RGB || code == RGBA) {
            const std::size_t bytes = code == RGB ? 3 : 4;
            if (std::size_t(end_ - at_) < bytes) return false;
            last_.r = at_[0], last_.g = at_[1], last_.b = at_[2];
            if (code == RGBA) last_.a = at_[3];
            at_ += bytes;
        } else if ((code & TOP_TWO) == INDEX) {
            last_ = recent_[code];
            run_ = 1;
            return true;  // a recent colour is not stored again
        } else if ((code & TOP_TWO) == DIFF) {
            last_.r = std::uint8_t(last_.r + ((code >> 4) & 3) - 2);
            last_.g = std::uint8_t(last_.g + ((code >> 2) & 3) - 2);
            last_.b = std::uint8_t(last_.b + (code & 3) - 2);
        } else if ((code & TOP_TWO) == LUMA) {
            if (at_ == end_) return false;
            const int dg = (code & 0x3F) - 32, mix = *at_++;
            last_.r = std::uint8_t(last_.r + dg + (mix >> 4) - 8);
            last_.g = std::uint8_t(last_.g + dg);
            last_.b = std::uint8_t(last_.b + dg + (mix & 15) - 8);
        } else {
            run_ = (code & 0x3F) + 1u;
            return true;
        }
        recent_[slot_of(last_)] = last_;
        run_ = 1;
        return true;
    }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
    std::array<Pixel, 64> recent_{};
    Pixel last_{};
    unsigned run_ = 0;
    std::uint8_t cell_kind_ = CELL_EMPTY;
};

}  // namespace cell_code

struct CellTileSize {
    unsigned width = 0, height = 0;
};

// A tile of width x height RGBA pixels (stride pixels a row) as a file.
inline std::vector<std::uint8_t> encode_cell_tile(const std::uint8_t* rgba, unsigned width,
                                                  unsigned height, unsigned stride) {
    using namespace cell_code;
    std::vector<std::uint8_t> out(std::begin(CELL_TILE_MAGIC), std::end(CELL_TILE_MAGIC));
    out.push_back(CELL_TILE_VERSION);
    put_u32(out, width);
    put_u32(out, height);
    const unsigned columns = cell_columns(width), rows = cell_rows(height);
    std::vector<CellSpan> filled;
    for (unsigned row = 0; row < rows; ++row)
        for (unsigned column = 0; column < columns; ++column) {
            const CellSpan s = cell_span(width, height, column, row);
            out.push_back(kind_of_cell(rgba, stride, s));
            if (out.back() != CELL_EMPTY) filled.push_back(s);
        }
    Encoder encode(out);
    for (const CellSpan& s : filled) {
        for (unsigned y = s.top; y < s.top + s.height; ++y)
            for (unsigned x = s.left; x < s.left + s.width; ++x) {
                const std::uint8_t* p = rgba + (std::size_t(y) * stride + x) * 4;
                encode.add({p[0], p[1], p[2], p[3]});
            }
        encode.end_run();
    }
    return out;
}

// The size a tile file gives, or nothing when its header is not one.
inline std::optional<CellTileSize> cell_tile_size(const std::uint8_t* data, std::size_t size) {
    if (size < CELL_TILE_HEADER ||
        !std::equal(std::begin(CELL_TILE_MAGIC), std::end(CELL_TILE_MAGIC), data) ||
        data[4] != CELL_TILE_VERSION)
        return std::nullopt;
    const CellTileSize s{cell_code::get_u32(data + 5), cell_code::get_u32(data + 9)};
    if (s.width == 0 || s.height == 0 || s.width > CELL_TILE_LARGEST_SIDE ||
        s.height > CELL_TILE_LARGEST_SIDE)
        return std::nullopt;
    return s;
}

// The part of a tile that its cells that are not empty span, on the cells'
// lines, in the tile's pixels: width and height 0 when every cell is empty.
// The game decodes and uploads only this part.
struct CellWindow {
    unsigned left = 0, top = 0, width = 0, height = 0;
    bool holds(const cell_code::CellSpan& s) const {
        return s.left >= left && s.left < left + width && s.top >= top && s.top < top + height;
    }
};

// The window of a tile file's filled cells, or nothing when its header or
// cell kinds are not whole.
inline std::optional<CellWindow> filled_window(const std::uint8_t* data, std::size_t size) {
    using namespace cell_code;
    const std::optional<CellTileSize> tile = cell_tile_size(data, size);
    if (!tile) return std::nullopt;
    const unsigned columns = cell_columns(tile->width), rows = cell_rows(tile->height);
    if (size - CELL_TILE_HEADER < std::size_t(columns) * rows) return std::nullopt;
    unsigned first_column = columns, end_column = 0, first_row = rows, end_row = 0;
    const std::uint8_t* kind = data + CELL_TILE_HEADER;
    for (unsigned row = 0; row < rows; ++row)
        for (unsigned column = 0; column < columns; ++column, ++kind) {
            if (*kind == CELL_EMPTY) continue;
            first_column = std::min(first_column, column),
            end_column = std::max(end_column, column + 1);
            first_row = std::min(first_row, row), end_row = std::max(end_row, row + 1);
        }
    if (end_column == 0) return CellWindow{};
    const unsigned left = first_column * TILE_CELL, top = first_row * TILE_CELL;
    return CellWindow{left, top, std::min(tile->width, end_column * TILE_CELL) - left,
                      std::min(tile->height, end_row * TILE_CELL) - top};
}

// The window lies in the tile and its sides on cell lines or the tile's own,
// so that it holds whole cells only.
inline bool on_cell_lines(const CellWindow& w, const CellTileSize& tile) {
    auto fits = [](unsigned start, unsigned length, unsigned side) {
        const unsigned end = start + length;
        return start % TILE_CELL == 0 && end <= side && (end == side || end % TILE_CELL == 0);
    };
    return fits(w.left, w.width, tile.width) && fits(w.top, w.height, tile.height);
}

// Decodes a tile file's cells within window into rgba (window.width x
// window.height pixels, all zero on entry: empty cells are left so) and their
// kinds into kinds (one per cell of the window, row by row). False for
// anything but a whole, well-formed file whose filled cells all lie in the
// window: bytes missing or left over, an unknown kind or one its pixels do
// not have, a code that runs past its cell.
inline bool decode_cell_tile(const std::uint8_t* data, std::size_t size, const CellWindow& window,
                             std::uint8_t* rgba, std::uint8_t* kinds) {
    using namespace cell_code;
    const std::optional<CellTileSize> tile = cell_tile_size(data, size);
    if (!tile) return false;
    const unsigned columns = cell_columns(tile->width), rows = cell_rows(tile->height);
    const std::size_t cells = std::size_t(columns) * rows;
    if (size - CELL_TILE_HEADER < cells) return false;
    if (!on_cell_lines(window, *tile)) return false;
    const std::uint8_t* kind = data + CELL_TILE_HEADER;
    Decoder decode(kind + cells, data + size);
    for (unsigned row = 0; row < rows; ++row)
        for (unsigned column = 0; column < columns; ++column, ++kind) {
            if (*kind > CELL_OPAQUE) return false;
            CellSpan s = cell_span(tile->width, tile->height, column, row);
            const bool inside = window.holds(s);
            if (inside) *kinds++ = *kind;
            if (*kind == CELL_EMPTY) continue;
            if (!inside) return false;  // a filled cell has no place in rgba
            s.left -= window.left, s.top -= window.top;
            // The kind must be the pixels' own: the drawing trusts it to skip
            // the cell or to hide what lies behind it.
            if (!decode.cell(rgba, window.width, s) || decode.cell_kind() != *kind) return false;
        }
    return decode.at_end();
}

// The whole tile: rgba of its width x height pixels, kinds of all its cells.
inline bool decode_cell_tile(const std::uint8_t* data, std::size_t size, std::uint8_t* rgba,
                             std::uint8_t* kinds) {
    const std::optional<CellTileSize> tile = cell_tile_size(data, size);
    return tile && decode_cell_tile(data, size, {0, 0, tile->width, tile->height}, rgba, kinds);
}

}  // namespace fw
