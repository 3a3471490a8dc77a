/*
 * Draws on a plain pixel grid in memory. Shapes walk a bounding box or a path and end in put,
 * which replaces a pixel, or blend, which composites over it; both ignore points off the canvas,
 * so shapes may hang over an edge. Cropping and flipping build new canvases, and encode_png turns
 * a finished one into PNG bytes through SFML.
 */
#include "canvas.hpp"

#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace fw::forge {

Canvas make_canvas(int width, int height, Rgba fill) {
    return Canvas{width, height, std::vector<Rgba>(std::size_t(width) * height, fill)};
}

bool inside(const Canvas& c, int x, int y) {
    return x >= 0 && y >= 0 && x < c.width && y < c.height;
}

Rgba get(const Canvas& c, int x, int y) {
    return inside(c, x, y) ? c.pixels[std::size_t(y) * c.width + x] : CLEAR;
}

void put(Canvas& c, int x, int y, Rgba colour) {
    if (inside(c, x, y)) c.pixels[std::size_t(y) * c.width + x] = colour;
}

namespace {
Rgba over(Rgba dst, Rgba src) {
    // An opaque source or an empty destination gives the source as it is. Together with the next
    // test this keeps oa above zero for the division below.
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    const double sa = src.a / 255.0, da = dst.a / 255.0;
    const double oa = sa + da * (1 - sa);
    auto ch = [&](int s, int d) {
        // Colours are stored without alpha multiplied in, so each is weighted by its own opacity
        // and divided by the combined one. 200 at alpha 128 over an opaque 100 gives about 150.
        return std::uint8_t(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    return Rgba{ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b),
                std::uint8_t(std::lround(oa * 255))};
}
}  // namespace

void blend(Canvas& c, int x, int y, Rgba colour) {
    if (inside(c, x, y)) {
        Rgba& p = c.pixels[std::size_t(y) * c.width + x];
        p = over(p, colour);
    }
}

void fill_rect(Canvas& c, int x, int y, int w, int h, Rgba colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) put(c, i, j, colour);
}

void blend_rect(Canvas& c, int x, int y, int w, int h, Rgba colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blend(c, i, j, colour);
}

void frame_rect(Canvas& c, int x, int y, int w, int h, Rgba colour) {
    // The sides overlap at the corners, which is harmless because fill_rect replaces; blending
    // would apply a translucent colour twice there.
    fill_rect(c, x, y, w, 1, colour);
    fill_rect(c, x, y + h - 1, w, 1, colour);
    fill_rect(c, x, y, 1, h, colour);
    fill_rect(c, x + w - 1, y, 1, h, colour);
}

void line(Canvas& c, int x0, int y0, int x1, int y1, Rgba colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    // dy is kept negative so that one error term serves both axes and every direction.
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        blend(c, x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use the error from before either step, so one pass can move diagonally: (0,0)
        // to (2,1) visits (0,0), (1,1), (2,1).
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void fill_circle(Canvas& c, double cx, double cy, double r, Rgba colour) {
    // A negative inner radius lets every distance pass the inner test, so no hole is left.
    ring(c, cx, cy, -1, r, colour);
}

void ring(Canvas& c, double cx, double cy, double r_in, double r_out, Rgba colour) {
    const int x0 = int(std::floor(cx - r_out)), x1 = int(std::ceil(cx + r_out));
    const int y0 = int(std::floor(cy - r_out)), y1 = int(std::ceil(cy + r_out));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Distance is measured from the pixel's centre. The outer edge is exclusive and the
            // inner inclusive, so rings that share a radius never blend the same pixel twice.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < r_out && d >= r_in) blend(c, x, y, colour);
        }
}

void paste(Canvas& dst, const Canvas& src, int x, int y) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) blend(dst, x + i, y + j, get(src, i, j));
}

void copy(Canvas& dst, const Canvas& src, int x, int y) {
    // Transparent source pixels erase what lies under them here, while paste leaves it showing.
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) put(dst, x + i, y + j, get(src, i, j));
}

Canvas crop(const Canvas& src, int x, int y, int w, int h) {
    Canvas out = make_canvas(w, h);
    // Parts of the rectangle beyond the source come out as CLEAR, so the result is still w by h.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) put(out, i, j, get(src, x + i, y + j));
    return out;
}

Canvas flip_x(const Canvas& src) {
    Canvas out = make_canvas(src.width, src.height);
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) put(out, src.width - 1 - i, j, get(src, i, j));
    return out;
}

Rgba mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
    return Rgba{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

Rgba with_alpha(Rgba c, int alpha) {
    c.a = std::uint8_t(std::clamp(alpha, 0, 255));
    return c;
}

Rgba shade(Rgba c, double factor) {
    auto ch = [factor](int x) {
        // Clamping comes before the narrowing, as a factor above 1 can pass 255: 220 * 1.25 is 275
        // and becomes 255 rather than wrapping.
        return std::uint8_t(std::clamp(std::lround(x * factor), 0L, 255L));
    };
    return Rgba{ch(c.r), ch(c.g), ch(c.b), c.a};
}

std::vector<std::uint8_t> encode_png(const Canvas& c) {
    sf::Image image;
    std::vector<std::uint8_t> raw(std::size_t(c.width) * c.height * 4);
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
        raw[4 * i] = c.pixels[i].r;
        raw[4 * i + 1] = c.pixels[i].g;
        raw[4 * i + 2] = c.pixels[i].b;
        raw[4 * i + 3] = c.pixels[i].a;
    }
    image.create(unsigned(c.width), unsigned(c.height), raw.data());
    // SFML 2.5 only encodes to a file, so go through a private temporary one.
    char path[] = "/tmp/forge-png-XXXXXX.png";
    // The 4 is the length of ".png", which SFML needs to choose the format. The call fills in the
    // X's in place, giving each concurrent encode its own file.
    const int fd = mkstemps(path, 4);
    if (fd < 0) return {};
    close(fd);
    std::vector<std::uint8_t> bytes;
    // A failed save leaves bytes empty, the same result as when no temporary file could be made.
    if (image.saveToFile(path)) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::remove(path);
    return bytes;
}

}  // namespace fw::forge
