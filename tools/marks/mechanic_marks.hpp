// Where the level pictures show the player each mechanic of a map: rising
// air, sideways and downward pushes, the exits, the elevator shafts, their
// call panels and the landing signs. The forge paints these areas from the
// map's object layers and levelcheck looks for them in the finished pictures,
// so both read the same geometry from here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "level/elevator_layouts.hpp"

namespace fw::marks {

struct Area {
    float x = 0, y = 0, w = 0, h = 0;
};

// An object of a map's object layer, as far as the marks need it.
struct MapObject {
    float x = 0, y = 0, w = 0, h = 0;
    std::string type;
};

struct MapObjects {
    std::vector<MapObject> moves;      // "Move"
    std::vector<MapObject> triggers;   // "Trigger"
    std::vector<MapObject> colliders;  // "Collider"
    int level_index = -1;              // 0..3 for the shipped levels (their elevators)
};

enum class MarkKind {
    UPDRAFT,       // vents at the foot of an "UP" zone, steam rising through it
    DOWNDRAFT,     // arrows pressing down through a "DOWN" zone
    PUSH_RIGHT,    // arrows along a "RIGHT" zone
    PUSH_LEFT,     // arrows along a "LEFT" zone
    EXIT_DOOR,     // a lit door in an "EndLevel" trigger, a sign pointing at it from the left
    SHAFT,         // rails up the whole elevator column
    CALL_PANEL,    // a lit, framed plate behind a call button at a stop
    LANDING_SIGN,  // a lift sign on the wall beside the shaft at a landing
};
inline constexpr std::size_t MARK_KIND_COUNT = std::size_t(MarkKind::LANDING_SIGN) + 1;

struct Mark {
    MarkKind kind;
    Area area;
    std::string what;  // names the mechanic in reports
};

// The signal lamps every mark carries in exact colours that the tileset never
// draws, so a check can tell a visible mark from a hidden one.
struct SignalInk {
    std::uint8_t r, g, b;
};
inline constexpr SignalInk SIGNAL_LAMP{255, 214, 92};    // warm amber lamp light
inline constexpr SignalInk SIGNAL_GLASS{112, 236, 255};  // cold lit glass
// A mark is visible when at least this many of its signal pixels show.
inline constexpr int VISIBLE_SIGNAL_PIXELS = 6;

inline constexpr float SIGN_WIDTH = 28;
inline constexpr float SIGN_HEIGHT = 20;
inline constexpr float SIGN_GAP = 6;    // between the shaft and the sign
inline constexpr float SIGN_RISE = 58;  // the sign's top above the landing floor
inline constexpr float PANEL_BORDER = 4;
// The exit's sign stands this far left of the trigger: an exit beside a boss
// arena lies just outside the arena's view, and the sign stays inside it.
inline constexpr float EXIT_SIGN_REACH = 40;  // panel beyond the button on each side

inline std::string at_text(const char* what, float x, float y) {
    return std::string(what) + " at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) +
           ")";
}

inline bool landing_on_left(const MapObjects& m, float shaft_x, float stop) {
    return std::any_of(m.colliders.begin(), m.colliders.end(),
                       [&](const MapObject& c) { return c.y == stop && c.x + c.w == shaft_x; });
}

inline bool landing_on_right(const MapObjects& m, float shaft_x, float stop) {
    return std::any_of(m.colliders.begin(), m.colliders.end(), [&](const MapObject& c) {
        return c.y == stop && c.x == shaft_x + ELEVATOR_WIDTH;
    });
}

inline void add_move_marks(const MapObjects& m, std::vector<Mark>& out) {
    struct Row {
        const char* type;
        MarkKind kind;
        const char* what;
    };
    static const Row rows[] = {{"UP", MarkKind::UPDRAFT, "updraft"},
                               {"DOWN", MarkKind::DOWNDRAFT, "downdraft"},
                               {"RIGHT", MarkKind::PUSH_RIGHT, "push right"},
                               {"LEFT", MarkKind::PUSH_LEFT, "push left"}};
    for (const MapObject& z : m.moves)
        for (const Row& r : rows)
            if (z.type == r.type)
                out.push_back({r.kind, {z.x, z.y, z.w, z.h}, at_text(r.what, z.x, z.y)});
}

inline void add_shaft_marks(const MapObjects& m, std::vector<Mark>& out) {
    if (m.level_index < 0 || m.level_index >= int(ELEVATOR_LAYOUTS.size())) return;
    const ElevatorLayout& e = ELEVATOR_LAYOUTS[std::size_t(m.level_index)];
    for (int i = 0; i < e.elevator_count; ++i) {
        const float x = e.x[std::size_t(i)];
        const float lowest = e.stops[0], top = e.stops[std::size_t(e.stop_count - 1)];
        out.push_back({MarkKind::SHAFT,
                       {x, top - 112, ELEVATOR_WIDTH, lowest + 16 - (top - 112)},
                       at_text("elevator shaft", x, top)});
        for (int k = 0; k < e.stop_count; ++k) {
            const float stop = e.stops[std::size_t(k)];
            const float button_y = stop - ELEVATOR_BUTTON_RISE - PANEL_BORDER;
            const float side = ELEVATOR_BUTTON_SIZE + 2 * PANEL_BORDER;
            for (const float bx : {x, x + ELEVATOR_WIDTH - ELEVATOR_BUTTON_SIZE})
                out.push_back({MarkKind::CALL_PANEL,
                               {bx - PANEL_BORDER, button_y, side, side},
                               at_text("call panel", bx, stop)});
            const float sign_y = stop - SIGN_RISE;
            if (landing_on_left(m, x, stop))
                out.push_back({MarkKind::LANDING_SIGN,
                               {x - SIGN_GAP - SIGN_WIDTH, sign_y, SIGN_WIDTH, SIGN_HEIGHT},
                               at_text("landing sign", x, stop)});
            if (landing_on_right(m, x, stop))
                out.push_back({MarkKind::LANDING_SIGN,
                               {x + ELEVATOR_WIDTH + SIGN_GAP, sign_y, SIGN_WIDTH, SIGN_HEIGHT},
                               at_text("landing sign", x + ELEVATOR_WIDTH, stop)});
        }
    }
}

// Every mark of a map, in a fixed order: move zones, exits, then shafts.
inline std::vector<Mark> mechanic_marks(const MapObjects& m) {
    std::vector<Mark> out;
    add_move_marks(m, out);
    for (const MapObject& t : m.triggers)
        if (t.type == "EndLevel")
            out.push_back({MarkKind::EXIT_DOOR,
                           {t.x - EXIT_SIGN_REACH, t.y, t.w + EXIT_SIGN_REACH, t.h},
                           at_text("exit", t.x, t.y)});
    add_shaft_marks(m, out);
    return out;
}

}  // namespace fw::marks
