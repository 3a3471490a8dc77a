/*
 * Lays the generated pictures out on one large canvas for viewing by eye. Those with a positive
 * review_scale are sorted by path and given places first, then drawn, since the sheet's height is
 * known only after the last one is placed. The placements point into the caller's vector, which
 * must not change meanwhile.
 */
#include "review_sheet.hpp"

#include <algorithm>

#include "pixel_font.hpp"

namespace fw::forge {

namespace {

constexpr int SHEET_WIDTH = 2400;
constexpr int GAP = 12;
constexpr int LABEL = 14;
constexpr Rgba BACKDROP{58, 86, 128, 255};  // the game's clear blue, so edges show
constexpr Rgba LABEL_INK{240, 230, 200, 255};
constexpr Rgba FRAME_LINE{255, 255, 255, 70};

struct Placed {
    const Picture* p;
    int x, y, w, h;
};

void draw_picture(Canvas& sheet, const Placed& at) {
    const Picture& p = *at.p;
    const int s = p.review_scale;
    for (int y = 0; y < p.canvas.height; ++y)
        for (int x = 0; x < p.canvas.width; ++x) {
            const Rgba c = get(p.canvas, x, y);
            if (c.a) blend_rect(sheet, at.x + x * s, at.y + LABEL + y * s, s, s, c);
        }
    // A positive frame_w needs a positive frame_h as well, or the row loop would never advance.
    if (p.frame_w > 0)
        for (int fy = 0; fy < p.canvas.height; fy += p.frame_h)
            for (int fx = 0; fx < p.canvas.width; fx += p.frame_w)
                frame_rect(sheet, at.x + fx * s, at.y + LABEL + fy * s, p.frame_w * s,
                           p.frame_h * s, FRAME_LINE);
    // "Sprites/arm.png" is labelled "arm". Without a slash, npos + 1 wraps to 0 and the path is
    // kept from its start.
    std::string label = p.path.substr(p.path.find('/') + 1);
    label = label.substr(0, label.rfind('.'));
    draw_text(sheet, at.x, at.y + 2, label, LABEL_INK, 2);
}

}  // namespace

Canvas review_sheet(const std::vector<Picture>& pictures) {
    std::vector<const Picture*> shown;
    for (const Picture& p : pictures)
        if (p.review_scale > 0) shown.push_back(&p);
    // Pictures arrive in whatever order the jobs finished; sorting keeps the layout the same from
    // run to run.
    std::sort(shown.begin(), shown.end(),
              [](const Picture* a, const Picture* b) { return a->path < b->path; });
    // Shelf packing: left to right, a new shelf when the row is full.
    std::vector<Placed> placed;
    int x = GAP, y = GAP, shelf = 0;
    for (const Picture* p : shown) {
        // The cell leaves room for a label wider than its picture: a path of 15 characters
        // reserves 120 / 2 + 40 = 100 pixels.
        const int w = std::max(p->canvas.width * p->review_scale, text_width(p->path, 2) / 2 + 40);
        const int h = p->canvas.height * p->review_scale + LABEL;
        // The x > GAP test keeps a picture too wide for the sheet from leaving an empty shelf
        // above it.
        if (x + w > SHEET_WIDTH - GAP && x > GAP) x = GAP, y += shelf + GAP, shelf = 0;
        placed.push_back({p, x, y, w, h});
        x += w + GAP;
        shelf = std::max(shelf, h);
    }
    Canvas sheet = make_canvas(SHEET_WIDTH, y + shelf + GAP, BACKDROP);
    for (const Placed& at : placed) draw_picture(sheet, at);
    return sheet;
}

}  // namespace fw::forge
