// An RGBA pixel grid with the few drawing operations the generators share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw::forge {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr Rgba CLEAR{0, 0, 0, 0};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row-major, width * height
};

Canvas make_canvas(int width, int height, Rgba fill = CLEAR);
bool inside(const Canvas& c, int x, int y);
Rgba get(const Canvas& c, int x, int y);         // CLEAR outside
void put(Canvas& c, int x, int y, Rgba colour);  // ignored outside
// Alpha-composites colour over the pixel (source-over).
void blend(Canvas& c, int x, int y, Rgba colour);
void fill_rect(Canvas& c, int x, int y, int w, int h, Rgba colour);
void blend_rect(Canvas& c, int x, int y, int w, int h, Rgba colour);
void frame_rect(Canvas& c, int x, int y, int w, int h, Rgba colour);
void line(Canvas& c, int x0, int y0, int x1, int y1, Rgba colour);
void fill_circle(Canvas& c, double cx, double cy, double r, Rgba colour);
void ring(Canvas& c, double cx, double cy, double r_in, double r_out, Rgba colour);
// Copies src (alpha-composited) with its top-left at (x, y).
void paste(Canvas& dst, const Canvas& src, int x, int y);
// Copies src pixels verbatim (alpha included) into dst at (x, y).
void copy(Canvas& dst, const Canvas& src, int x, int y);
Canvas crop(const Canvas& src, int x, int y, int w, int h);
Canvas flip_x(const Canvas& src);

Rgba mix(Rgba a, Rgba b, double t);  // t = 0 gives a
Rgba with_alpha(Rgba c, int alpha);
Rgba shade(Rgba c, double factor);  // scales r, g, b

// Encodes the canvas as PNG bytes (deterministic for the same pixels).
std::vector<std::uint8_t> encode_png(const Canvas& c);

}  // namespace fw::forge
