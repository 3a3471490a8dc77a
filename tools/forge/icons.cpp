/*
 * Shrinks one text-drawn picture to each icon size and saves the results as PNGs in per-size
 * folders. Each output pixel averages the block of source pixels it covers.
 */
#include "icons.hpp"

#include <algorithm>

#include "files.hpp"
#include "textart.hpp"

namespace fw::forge {

namespace {

// Every source pixel a shrunk pixel covers, weighted by its opacity, so a
// transparent neighbour darkens nothing.
Rgba average(const Canvas& source, int x0, int y0, int x1, int y1) {
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba p = get(source, x, y);
            // Colour is weighted by alpha: an opaque 200 beside a clear pixel stays 200, and only
            // the alpha halves, to 128.
            r += p.r * p.a;
            g += p.g * p.a;
            b += p.b * p.a;
            a += p.a;
        }
    // A fully transparent block has no weight to divide by.
    if (a == 0) return CLEAR;
    const double count = static_cast<double>((x1 - x0) * (y1 - y0));
    auto channel = [](double v) { return static_cast<std::uint8_t>(v + 0.5); };
    return {channel(r / a), channel(g / a), channel(b / a), channel(a / count)};
}

}  // namespace

Canvas scale_icon(const Canvas& source, int size) {
    Canvas out = make_canvas(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer bounds meet without gaps: a width of 10 shrunk to 4 splits at 0, 2, 5, 7 and
            // 10.
            const int x0 = x * source.width / size, y0 = y * source.height / size;
            // When the icon is larger than the source a block could be empty, so it is kept at
            // least one pixel wide.
            const int x1 = std::max(x0 + 1, (x + 1) * source.width / size);
            const int y1 = std::max(y0 + 1, (y + 1) * source.height / size);
            put(out, x, y, average(source, x0, y0, x1, y1));
        }
    return out;
}

int write_icons(const std::string& source_dir, const std::string& out_dir,
                const std::string& name) {
    const Canvas cog = load_sheet(source_dir + "/art/sprites/title.txt");
    int written = 0;
    for (const int size : ICON_SIZES) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        // The bool adds 1 only for a file that was really written.
        written += write_if_changed(out_dir + "/" + folder + "/apps/" + name + ".png",
                                    encode_png(scale_icon(cog, size)));
    }
    return written;
}

}  // namespace fw::forge
