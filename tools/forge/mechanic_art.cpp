#include "mechanic_art.hpp"

#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "noise.hpp"
#include "palette.hpp"
#include "pixel_font.hpp"

namespace fw::forge {

namespace {

using marks::Area;
using marks::Mark;
using marks::MarkKind;

Rgba signal(marks::SignalInk s) {
    return Rgba{s.r, s.g, s.b, 255};
}
const Rgba LAMP = signal(marks::SIGNAL_LAMP);
const Rgba GLASS = signal(marks::SIGNAL_GLASS);

struct Box {
    int x, y, w, h;
};
Box box_of(const Area& a) {
    return {int(a.x), int(a.y), int(a.w), int(a.h)};
}

// A chevron of two-pixel strokes with its tip at (x, y), pointing along (dx, dy).
void chevron(Canvas& c, int x, int y, int dx, int dy, int size, Rgba ink_colour, Rgba shadow) {
    for (int t = 0; t <= size; ++t) {
        for (int side : {-1, 1}) {
            // Back along the direction, out to one side.
            const int px = x - dx * t + (dy != 0 ? side * t : 0);
            const int py = y - dy * t + (dx != 0 ? side * t : 0);
            put(c, px + 1, py + 1, shadow);
            put(c, px, py, ink_colour);
            put(c, px - dx, py - dy, ink_colour);
        }
    }
}

// A grille of glowing slits in an iron housing, across the whole width.
void vent(Canvas& c, int x, int y, int w, int h) {
    fill_rect(c, x - 3, y - 1, w + 6, h + 2, ink("iron0"));
    frame_rect(c, x - 3, y - 1, w + 6, h + 2, ink("soot1"));
    fill_rect(c, x - 3, y - 1, w + 6, 1, ink("iron2"));
    for (int i = 1; i + 1 < w; i += 4) {
        fill_rect(c, x + i, y + 1, 2, h - 2, LAMP);
        fill_rect(c, x + i, y + h - 2, 2, 1, ink("fire2"));
    }
}

// Steam wisps curling through a pale haze from y0 towards y1, fading as
// they go.
void wisps(Canvas& c, int x, int w, int y0, int y1) {
    const int span = std::max(1, std::abs(y0 - y1));
    const int step = y1 < y0 ? -1 : 1;
    for (int y = y0; y != y1; y += step) {
        const double fade = 1 - double(std::abs(y - y0)) / span;
        for (int i = 0; i < w; ++i) {
            const double edge = std::min(i + 1, w - i) / 4.0;  // soft sides
            blend(c, x + i, y,
                  with_alpha(ink("steam1"), int(std::min(1.0, edge) * (14 + 50 * fade))));
        }
    }
    const int strands = std::max(1, w / 10);
    for (int s = 0; s < strands; ++s) {
        const double cx = x + (s + 0.5) * w / strands;
        const double phase = hash01(int(cx), y0, 77) * 6.28;
        for (int y = y0; y != y1; y += step) {
            const int d = std::abs(y - y0);
            // Broken strands read as drifting puffs rather than ropes.
            if (std::fmod(d + phase * 9, 36) > 26) continue;
            const double fade = 1 - double(d) / span;
            const int wx = int(std::lround(cx + 3.5 * std::sin(d / 11.0 + phase)));
            const int alpha = int(70 + 170 * fade);
            blend(c, wx - 1, y, with_alpha(ink("steam1"), alpha / 2));
            blend(c, wx, y, with_alpha(ink("steam2"), alpha));
            blend(c, wx + 1, y, with_alpha(ink("steam2"), alpha * 3 / 4));
        }
    }
}

void paint_updraft(Canvas& c, const Box& b) {
    wisps(c, b.x, b.w, b.y + b.h - 7, b.y);
    for (int y = b.y + b.h - 36; y > b.y + 8; y -= 48)
        chevron(c, b.x + b.w / 2, y, 0, -1, std::min(7, b.w / 3), ink("steam2"), ink("soot1"));
    vent(c, b.x, b.y + b.h - 6, b.w, 6);
}

void paint_downdraft(Canvas& c, const Box& b) {
    wisps(c, b.x, b.w, b.y + 7, b.y + b.h);
    for (int y = b.y + 36; y < b.y + b.h - 8; y += 48)
        chevron(c, b.x + b.w / 2, y, 0, 1, std::min(7, b.w / 3), ink("steam2"), ink("soot1"));
    vent(c, b.x, b.y, b.w, 6);
}

void paint_push(Canvas& c, const Box& b, int dx) {
    const int size = std::clamp(b.h / 4, 3, 6);
    const int mid = b.y + b.h / 2;
    for (int i = 12; i + 4 < b.w; i += 20) {
        const int tip = dx > 0 ? b.x + i : b.x + b.w - i;
        chevron(c, tip, mid, dx, 0, size, LAMP, ink("soot1"));
    }
}

// An "EXIT >" sign at head height pointing right, in the strip left of the door.
void exit_sign(Canvas& c, int x, int floor) {
    const int tw = text_width("EXIT"), w = tw + 12, y = floor - 56;
    fill_rect(c, x, y, w, 11, ink("soot1"));
    frame_rect(c, x, y, w, 11, ink("brass2"));
    draw_text(c, x + 3, y + 3, "EXIT", LAMP);
    chevron(c, x + w - 4, y + 5, 1, 0, 3, LAMP, ink("soot0"));
    fill_rect(c, x + w / 2 - 1, y + 11, 2, 4, ink("iron1"));  // the bracket
}

// A riveted iron door with lit portholes and an EXIT lamp over it, standing
// on the trigger's floor, and the sign left of it.
void paint_exit(Canvas& c, const Box& area) {
    const int reach = int(marks::EXIT_SIGN_REACH);
    exit_sign(c, area.x + 2, area.y + area.h);
    const Box b{area.x + reach, area.y, area.w - reach, area.h};
    const int w = std::min(40, b.w - 4), h = std::min(58, b.h - 10);
    const int x = b.x + (b.w - w) / 2, y = b.y + b.h - h;
    fill_rect(c, x - 3, y - 3, w + 6, h + 3, ink("brass1"));
    fill_rect(c, x - 3, y - 3, w + 6, 1, ink("brass3"));
    fill_rect(c, x - 3, y - 3, 1, h + 3, ink("brass2"));
    fill_rect(c, x + w + 2, y - 3, 1, h + 3, ink("brass0"));
    fill_rect(c, x, y, w, h, ink("iron1"));
    fill_rect(c, x + w / 2, y, 1, h, ink("soot1"));  // the two leaves
    for (int ry = y + 3; ry < y + h - 2; ry += 8) {
        put(c, x + 2, ry, ink("iron3"));
        put(c, x + w - 3, ry, ink("iron3"));
    }
    const double pr = std::max(2.0, w / 8.0);
    for (const int side : {-1, 1}) {
        const double px = x + w / 2.0 + side * w / 4.0, py = y + h / 3.0;
        ring(c, px, py, pr, pr + 1.5, ink("brass2"));
        fill_circle(c, px, py, pr, GLASS);
    }
    const int tw = text_width("EXIT");
    const int lx = x + (w - tw) / 2, ly = y - 11;
    fill_rect(c, lx - 2, ly - 2, tw + 4, 9, ink("soot1"));
    frame_rect(c, lx - 2, ly - 2, tw + 4, 9, ink("brass2"));
    draw_text(c, lx, ly, "EXIT", LAMP);
}

// A dark recess with two rails and cross-bracing up the whole column, a lamp
// now and then so the shaft reads from far off, hazard stripes at its ends.
void paint_shaft(Canvas& c, const Box& b) {
    blend_rect(c, b.x, b.y, b.w, b.h, with_alpha(ink("soot0"), 110));
    for (int y = b.y; y + 64 <= b.y + b.h; y += 64) {
        line(c, b.x + 4, y, b.x + b.w - 5, y + 63, with_alpha(ink("iron1"), 255));
        line(c, b.x + b.w - 5, y, b.x + 4, y + 63, with_alpha(ink("iron1"), 255));
    }
    for (const int rx : {b.x, b.x + b.w - 5}) {
        fill_rect(c, rx, b.y, 5, b.h, ink("brass1"));
        fill_rect(c, rx + 1, b.y, 1, b.h, ink("brass3"));
        fill_rect(c, rx + 4, b.y, 1, b.h, ink("brass0"));
        for (int y = b.y + 8; y < b.y + b.h; y += 32) {
            fill_rect(c, rx - 1, y, 7, 3, ink("iron0"));
            put(c, rx + 2, y + 1, ink("iron3"));
        }
        for (int y = b.y + 24; y + 4 < b.y + b.h; y += 96) fill_rect(c, rx + 1, y, 3, 3, LAMP);
    }
    for (const int y : {b.y, b.y + b.h - 4})
        for (int i = 0; i < b.w; ++i)
            fill_rect(c, b.x + i, y, 1, 4, ((i / 4) % 2) ? ink("soot1") : ink("hazard"));
}

// "LIFT AWAY?" over "WALK BACK" and two arrows pointing the way back, away
// from the shaft: the lift comes to a player who walks away from it.
void paint_landing_sign(Canvas& c, const Box& b, int away) {
    fill_rect(c, b.x, b.y, b.w, b.h, ink("soot2"));
    frame_rect(c, b.x, b.y, b.w, b.h, ink("brass1"));
    fill_rect(c, b.x, b.y, b.w, 1, ink("brass3"));
    const int top = text_width("LIFT AWAY?");
    draw_text(c, b.x + (b.w - top) / 2, b.y + 3, "LIFT AWAY?", LAMP);
    constexpr int ARROWS = 9, GAP = 3;
    const int words = text_width("WALK BACK"), y = b.y + 10;
    const int x0 = b.x + (b.w - words - ARROWS - GAP) / 2;
    const int text_x = away < 0 ? x0 + ARROWS + GAP : x0;
    const int arrow_x = away < 0 ? x0 : x0 + words + GAP;
    draw_text(c, text_x, y, "WALK BACK", LAMP);
    for (const int i : {0, 4}) {
        const int tip = away < 0 ? arrow_x + i : arrow_x + ARROWS - 1 - i;
        chevron(c, tip, y + 2, away, 0, 2, GLASS, ink("soot0"));
    }
    fill_rect(c, b.x + b.w / 2 - 1, b.y + b.h, 2, 3, ink("iron1"));  // the bracket
}

void paint_landing_sign_left(Canvas& c, const Box& b) {
    paint_landing_sign(c, b, -1);
}
void paint_landing_sign_right(Canvas& c, const Box& b) {
    paint_landing_sign(c, b, 1);
}

// A lamp post on the floor with a "CALL" plate: walking on past it away from
// the shaft brings the lift to this floor.
void paint_recall_post(Canvas& c, const Box& b) {
    const int cx = b.x + b.w / 2, floor = b.y + b.h;
    fill_rect(c, cx - 1, b.y + 14, 3, b.h - 14, ink("iron1"));
    fill_rect(c, cx - 1, b.y + 14, 1, b.h - 14, ink("iron3"));
    fill_rect(c, cx - 4, floor - 2, 9, 2, ink("iron0"));  // the foot
    fill_rect(c, b.x, b.y + 4, b.w, 10, ink("soot1"));
    frame_rect(c, b.x, b.y + 4, b.w, 10, ink("brass2"));
    draw_text(c, b.x + (b.w - text_width("CALL")) / 2, b.y + 7, "CALL", LAMP);
    fill_rect(c, cx - 2, b.y, 5, 4, ink("brass1"));  // the lamp over the plate
    fill_rect(c, cx - 1, b.y + 1, 3, 2, GLASS);
}

void paint_push_right(Canvas& c, const Box& b) {
    paint_push(c, b, 1);
}
void paint_push_left(Canvas& c, const Box& b) {
    paint_push(c, b, -1);
}

// One painter per mark kind, in the order of MarkKind.
using Painter = void (*)(Canvas&, const Box&);
constexpr Painter PAINTERS[] = {
    paint_updraft, paint_downdraft,         paint_push_right,         paint_push_left,  paint_exit,
    paint_shaft,   paint_landing_sign_left, paint_landing_sign_right, paint_recall_post};
static_assert(std::size(PAINTERS) == marks::MARK_KIND_COUNT, "a painter for every mark kind");

std::vector<marks::MapObject> layer_objects(const nlohmann::json& doc, const char* name) {
    std::vector<marks::MapObject> out;
    for (const auto& layer : doc.value("layers", nlohmann::json::array())) {
        if (layer.value("name", "") != name || !layer.contains("objects")) continue;
        out.clear();  // a repeated layer replaces the earlier one, as in the game
        for (const auto& o : layer["objects"])
            out.push_back({std::trunc(o.value("x", 0.0f)), std::trunc(o.value("y", 0.0f)),
                           std::trunc(o.value("width", 0.0f)), std::trunc(o.value("height", 0.0f)),
                           o.value("type", "")});
    }
    return out;
}

}  // namespace

marks::MapObjects read_map_objects(const std::string& json_text, int level_index) {
    const auto doc = nlohmann::json::parse(json_text);
    return {layer_objects(doc, "Move"), layer_objects(doc, "Trigger"),
            layer_objects(doc, "Collider"), layer_objects(doc, "Point"), level_index};
}

void paint_marks(Canvas& c, const std::vector<Mark>& marks) {
    for (const Mark& m : marks) PAINTERS[std::size_t(m.kind)](c, box_of(m.area));
}

}  // namespace fw::forge
