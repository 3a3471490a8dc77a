// Where the level pictures show the player each mechanic of a map: rising
// air, sideways and downward pushes, the exits, the elevator shafts and, at
// each landing, how to call a lift that is away. The call buttons ride on the
// lift's own picture, so no landing shows a panel the lift may not be at. The forge paints these
// areas from the map's object layers and levelcheck looks for them in the finished pictures, so
// both read the same geometry from here.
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
    std::vector<MapObject> points;     // "Point"
    int level_index = -1;              // 0..3 for the shipped levels (their elevators)
};

enum class MarkKind {
    UPDRAFT,     // vents at the foot of an "UP" zone, steam rising through it
    DOWNDRAFT,   // arrows pressing down through a "DOWN" zone
    PUSH_RIGHT,  // arrows along a "RIGHT" zone
    PUSH_LEFT,   // arrows along a "LEFT" zone
    EXIT_DOOR,   // a lit door in an "EndLevel" trigger, a sign pointing at it from the left
    SHAFT,       // rails up the whole elevator column
    // "Lift away? Walk back" on the wall beside the shaft at a landing, the
    // arrows pointing the way back: left, or right.
    LANDING_SIGN_LEFT,
    LANDING_SIGN_RIGHT,
    RECALL_POST,  // a lamp post where walking on away calls the lift to this height
};
inline constexpr std::size_t MARK_KIND_COUNT = std::size_t(MarkKind::RECALL_POST) + 1;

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

inline constexpr float SIGN_WIDTH = 54;
inline constexpr float SIGN_HEIGHT = 18;
inline constexpr float SIGN_GAP = 6;    // between the shaft and the sign
inline constexpr float SIGN_RISE = 58;  // the sign's top above the landing floor
inline constexpr float POST_WIDTH = 22;
inline constexpr float POST_HEIGHT = 48;  // from the floor to the top of its lamp
// The exit's sign stands this far left of the trigger: an exit beside a boss
// arena lies just outside the arena's view, and the sign stays inside it.
inline constexpr float EXIT_SIGN_REACH = 40;

inline std::string at_text(const char* what, float x, float y) {
    return std::string(what) + " at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) +
           ")";
}

// How far the player walks away from a shaft's left edge before the lift is
// recalled to his height: beyond these x on either side.
inline float recall_left_of(float shaft_x) {
    return shaft_x - RECALL_LEFT_WIDTHS * ELEVATOR_WIDTH;
}
inline float recall_right_of(float shaft_x) {
    return shaft_x + RECALL_RIGHT_WIDTHS * ELEVATOR_WIDTH;
}

// A floor flush with the shaft at the stop that reaches out of the recall
// window: from there the player can walk away far enough to call the lift.
inline bool landing_on_left(const MapObjects& m, float shaft_x, float stop) {
    return std::any_of(m.colliders.begin(), m.colliders.end(), [&](const MapObject& c) {
        return c.y == stop && c.x + c.w == shaft_x && c.x < recall_left_of(shaft_x);
    });
}

inline bool landing_on_right(const MapObjects& m, float shaft_x, float stop) {
    return std::any_of(m.colliders.begin(), m.colliders.end(), [&](const MapObject& c) {
        return c.y == stop && c.x == shaft_x + ELEVATOR_WIDTH &&
               c.x + c.w > recall_right_of(shaft_x);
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

inline bool strictly_inside(const MapObject& r, float x, float y) {
    return r.x < x && x < r.x + r.w && r.y < y && y < r.y + r.h;
}

// Whether (x, y) lies in the boss's arena, the camera zone holding the
// "Boss" point. The arena holds whoever steps in until the boss is beaten, so
// no hint sends the player there to call a lift.
inline bool in_boss_arena(const MapObjects& m, float x, float y) {
    for (const MapObject& boss : m.points) {
        if (boss.type != "Boss") continue;
        for (const MapObject& t : m.triggers)
            if (t.type == "Camera" && strictly_inside(t, boss.x, boss.y) &&
                strictly_inside(t, x, y))
                return true;
    }
    return false;
}

// At each landing of a stop: the sign beside the shaft, and the post where
// walking on away brings the lift to this stop.
inline void add_landing_marks(const MapObjects& m, float x, float stop, std::vector<Mark>& out) {
    const float sign_y = stop - SIGN_RISE, post_y = stop - POST_HEIGHT;
    if (landing_on_left(m, x, stop) && !in_boss_arena(m, recall_left_of(x), stop)) {
        out.push_back({MarkKind::LANDING_SIGN_LEFT,
                       {x - SIGN_GAP - SIGN_WIDTH, sign_y, SIGN_WIDTH, SIGN_HEIGHT},
                       at_text("landing sign", x, stop)});
        const float post_x = recall_left_of(x);
        out.push_back({MarkKind::RECALL_POST,
                       {post_x - POST_WIDTH / 2, post_y, POST_WIDTH, POST_HEIGHT},
                       at_text("lift call post", post_x, stop)});
    }
    if (landing_on_right(m, x, stop) && !in_boss_arena(m, recall_right_of(x), stop)) {
        out.push_back({MarkKind::LANDING_SIGN_RIGHT,
                       {x + ELEVATOR_WIDTH + SIGN_GAP, sign_y, SIGN_WIDTH, SIGN_HEIGHT},
                       at_text("landing sign", x + ELEVATOR_WIDTH, stop)});
        const float post_x = recall_right_of(x);
        out.push_back({MarkKind::RECALL_POST,
                       {post_x - POST_WIDTH / 2, post_y, POST_WIDTH, POST_HEIGHT},
                       at_text("lift call post", post_x, stop)});
    }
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
        for (int k = 0; k < e.stop_count; ++k)
            add_landing_marks(m, x, e.stops[std::size_t(k)], out);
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
