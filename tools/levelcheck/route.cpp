// The route search: can the player's physics carry him from the spawn to an
// exit using only safe moves (walks, jumps and drops from the reach tables,
// pass-through platforms, elevators, jets and rising air)?
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <queue>

#include "check.hpp"

namespace fw::check {

namespace {

constexpr float HALF_WIDTH = 6;      // half the player's box
constexpr float BOX_HEIGHT = 30;     // the player's box
constexpr float SAFETY = 32;         // margin taken off every reach
constexpr float SOLID_STEP = 48;     // highest safe step onto something solid
constexpr float PLATFORM_STEP = 64;  // pass-through platforms catch the player higher
constexpr float JET_THROW = 210;     // the strongest blow at the slowest frame rate
constexpr float JET_REACH = 96;
constexpr float LIFT_REACH = 64;

struct Reach {
    float dy;      // landing above (+) or below (-) the take-off
    float travel;  // horizontal travel of P at the slowest frame rate
};

// Walk-jump travel by height difference (the reach table).
constexpr Reach REACH[] = {{48, 60},   {32, 67.5f}, {16, 75},   {0, 90},
                           {-32, 105}, {-64, 120},  {-128, 157}};

float travel_for(float dy) {
    if (dy >= REACH[0].dy) return REACH[0].travel;
    for (std::size_t i = 1; i < std::size(REACH); ++i) {
        if (dy >= REACH[i].dy) {
            const Reach& a = REACH[i - 1];
            const Reach& b = REACH[i];
            return b.travel + (a.travel - b.travel) * (dy - b.dy) / (a.dy - b.dy);
        }
    }
    // Deeper falls keep drifting sideways at walking speed while falling at 270 px/s.
    return REACH[std::size(REACH) - 1].travel + (-128 - dy) * 0.5f;
}

using Interval = std::pair<float, float>;

std::vector<Interval> subtract(std::vector<Interval> in, Interval cut) {
    std::vector<Interval> out;
    for (auto [a, b] : in) {
        if (cut.second <= a || cut.first >= b) {
            out.push_back({a, b});
            continue;
        }
        if (cut.first > a) out.push_back({a, cut.first});
        if (cut.second < b) out.push_back({cut.second, b});
    }
    return out;
}

void add_standable(const CheckedLevel& level, const LevelRect& r, bool pass,
                   std::vector<Surface>& out) {
    const float top = r.y;
    if (top - BOX_HEIGHT <= 0 || top >= level.height) return;
    std::vector<Interval> parts{{std::max(r.x - HALF_WIDTH, HALF_WIDTH),
                                 std::min(r.x + r.width + HALF_WIDTH, level.width - HALF_WIDTH)}};
    for (const LevelRect& o : level.state.level_colliders) {
        if (&o != &r && o.y < top && o.y + o.height > top - BOX_HEIGHT)
            parts = subtract(parts, {o.x - HALF_WIDTH, o.x + o.width + HALF_WIDTH});
    }
    for (auto [a, b] : parts)
        if (b > a) out.push_back({top, a, b, pass, -1});
}

}  // namespace

std::vector<Surface> standing_surfaces(const CheckedLevel& level) {
    std::vector<Surface> out;
    for (const LevelRect& c : level.state.level_colliders) add_standable(level, c, false, out);
    for (const LevelRect& b : level.boxes) add_standable(level, b, false, out);
    for (const LevelRect& p : level.state.level_platforms) add_standable(level, p, true, out);
    if (level.level_index >= 0 && level.level_index < LEVEL_COUNT) {
        const ElevatorLayout& e = ELEVATOR_LAYOUTS[level.level_index];
        for (int i = 0; i < e.elevator_count; ++i)
            for (int k = 0; k < e.stop_count; ++k)
                out.push_back({e.stops[k], e.x[i] - HALF_WIDTH,
                               e.x[i] + ELEVATOR_WIDTH + HALF_WIDTH, false, i});
    }
    return out;
}

namespace {

float gap(float a0, float a1, float b0, float b1) {
    return std::max({0.0f, b0 - a1, a0 - b1});
}

// No collider (other than the landing floor) crosses the rectangle.
bool clear(const CheckedLevel& level, float x0, float x1, float top, float bottom, float landing) {
    const sf::FloatRect sweep{x0 - HALF_WIDTH, top, x1 - x0 + 2 * HALF_WIDTH, bottom - top};
    for (const LevelRect& c : level.state.level_colliders)
        if (c.y != landing && overlaps(rect_of(c), sweep)) return false;
    return true;
}

bool can_move(const CheckedLevel& level, const Surface& a, const Surface& b, float margin) {
    if (a.elevator >= 0 && a.elevator == b.elevator) return true;
    const float d = gap(a.x0, a.x1, b.x0, b.x1);
    const float rise = a.y - b.y;
    if (rise == 0 && d == 0) return true;
    if (rise > (b.pass ? PLATFORM_STEP : SOLID_STEP)) return false;
    if (d > travel_for(rise) - margin) return false;
    const float arc_top = std::min(a.y, b.y) - BOX_HEIGHT - (rise == 0 ? 40 : 8);
    if (d > 0) {
        const bool right = b.x0 >= a.x1;
        const float from = right ? a.x1 : a.x0;
        const float to = right ? b.x0 : b.x1;
        const float top = rise >= 0 ? arc_top : a.y - BOX_HEIGHT;
        return clear(level, std::min(from, to), std::max(from, to), top, std::max(a.y, b.y) - 1,
                     b.y);
    }
    const float mid = (std::max(a.x0, b.x0) + std::min(a.x1, b.x1)) / 2;
    if (rise > 0) return clear(level, mid, mid, arc_top, a.y - 1, b.y);
    // Dropping: walk off the edge that the lower surface reaches past, or
    // fall straight through a pass-through platform.
    if (b.x1 > a.x1) return clear(level, a.x1, a.x1, a.y - BOX_HEIGHT, b.y - 1, b.y);
    if (b.x0 < a.x0) return clear(level, a.x0, a.x0, a.y - BOX_HEIGHT, b.y - 1, b.y);
    return a.pass && clear(level, mid, mid, a.y, b.y - 1, b.y);
}

bool thrown_to(const sf::FloatRect& column, float throw_top, float reach, const Surface& a,
               const Surface& b) {
    const float c0 = column.left - HALF_WIDTH, c1 = column.left + column.width + HALF_WIDTH;
    if (gap(a.x0, a.x1, c0, c1) > 0) return false;
    return b.y < a.y && b.y >= throw_top && gap(c0, c1, b.x0, b.x1) <= reach;
}

bool boosted(const CheckedLevel& level, const Surface& a, const Surface& b) {
    for (const LevelRect& j : level.jets) {
        if (a.y == j.y + j.height && thrown_to(rect_of(j), j.y - JET_THROW + 8, JET_REACH, a, b))
            return true;
    }
    for (const LevelRect& m : level.state.level_moves) {
        const auto v = scan_int(m.name);
        if (m.type != "UP" || !v || *v <= 270) continue;
        if (a.y > m.y && a.y <= m.y + m.height + BOX_HEIGHT &&
            thrown_to(rect_of(m), m.y, LIFT_REACH, a, b))
            return true;
    }
    return false;
}

std::vector<bool> search(const CheckedLevel& level, const std::vector<Surface>& s, int start,
                         float margin) {
    std::vector<bool> seen(s.size(), false);
    std::queue<int> open;
    seen[start] = true;
    open.push(start);
    while (!open.empty()) {
        const int i = open.front();
        open.pop();
        for (std::size_t k = 0; k < s.size(); ++k) {
            if (seen[k] || !(can_move(level, s[i], s[k], margin) || boosted(level, s[i], s[k])))
                continue;
            seen[k] = true;
            open.push(static_cast<int>(k));
        }
    }
    return seen;
}

bool centre_inside(const LevelRect& r, float x, float y) {
    const float cy = y - BOX_HEIGHT / 2;
    return x > r.x && x < r.x + r.width && cy > r.y && cy < r.y + r.height;
}

// The first of the sample points start, start + 1, ... below end that no
// allowed rectangle holds, if any. Each step jumps past the rectangle that
// holds the point, so the count of steps is bounded by the rectangles, not
// by the width of the surface.
std::optional<double> first_outside(const std::vector<const LevelRect*>& allowed, double start,
                                    double end, float y) {
    for (double x = start; x < end;) {
        const auto holder = std::find_if(allowed.begin(), allowed.end(), [&](const LevelRect* r) {
            return centre_inside(*r, static_cast<float>(x), y);
        });
        if (holder == allowed.end()) return x;
        x = start + std::ceil(static_cast<double>((*holder)->x) + (*holder)->width - start);
    }
    return std::nullopt;
}

// Positions right of limit (and above max_y) may only lie inside the
// allowed rectangles: the boss arena and the exit.
void check_confined(const CheckedLevel& level, const std::vector<Surface>& s,
                    const std::vector<bool>& reached, float limit, float max_y, int arena_type,
                    Report& report) {
    std::vector<const LevelRect*> allowed;
    for (const LevelRect& t : level.state.level_triggers)
        if (t.type == "EndLevel" || (t.type == "Camera" && scan_int(t.name) == arena_type))
            allowed.push_back(&t);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!reached[i] || s[i].y >= max_y || s[i].x1 <= limit) continue;
        const double start = std::max(s[i].x0, limit) + 0.5;
        if (const auto x = first_outside(allowed, start, s[i].x1, s[i].y)) {
            char text[120];
            std::snprintf(text, sizeof text,
                          "reachable outside the boss arena and the exit at (%g, %g)", *x, s[i].y);
            report.error(text);
        }
    }
}

// Reachable floors with a ceiling lower than a corridor needs.
void check_headroom(const CheckedLevel& level, const std::vector<Surface>& s,
                    const std::vector<bool>& reached, Report& report) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!reached[i] || s[i].elevator >= 0) continue;
        for (const LevelRect& c : level.state.level_colliders) {
            const float bottom = c.y + c.height;
            const float room = s[i].y - bottom;
            if (room < 0 || room >= 48 || c.x >= s[i].x1 + HALF_WIDTH ||
                c.x + c.width <= s[i].x0 - HALF_WIDTH)
                continue;
            char text[120];
            std::snprintf(text, sizeof text, "floor at y %g: only %g px of headroom under %s",
                          s[i].y, room, describe(c).c_str());
            report.warn(text);
        }
    }
}

bool exit_reached(const CheckedLevel& level, const std::vector<Surface>& s,
                  const std::vector<bool>& reached) {
    for (const LevelRect& t : level.state.level_triggers) {
        if (t.type != "EndLevel") continue;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (!reached[i]) continue;
            const float x0 = std::max(s[i].x0, t.x), x1 = std::min(s[i].x1, t.x + t.width);
            if (x1 > x0 && centre_inside(t, (x0 + x1) / 2, s[i].y)) return true;
        }
    }
    return false;
}

}  // namespace

int start_surface(const std::vector<Surface>& s, const LevelRect& spawn) {
    int best = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].elevator >= 0 || spawn.x <= s[i].x0 || spawn.x >= s[i].x1 || s[i].y < spawn.y ||
            s[i].y > spawn.y + 64)
            continue;
        if (best < 0 || s[i].y < s[best].y) best = static_cast<int>(i);
    }
    return best;
}

std::vector<bool> reachable_surfaces(const CheckedLevel& level, const std::vector<Surface>& s) {
    if (level.spawns.empty()) return std::vector<bool>(s.size(), false);
    const int start = start_surface(s, level.spawns.back());
    if (start < 0) return std::vector<bool>(s.size(), false);
    return search(level, s, start, 0);
}

void check_route(const CheckedLevel& level, Report& report) {
    if (level.spawns.empty()) return;
    const auto s = standing_surfaces(level);
    const int start = start_surface(s, level.spawns.back());
    if (start < 0) {
        report.error("route: the spawn stands on nothing");
        return;
    }
    // Physically possible at the slowest frame rate, and possible with the
    // safety margin the route should keep.
    const auto reached = search(level, s, start, 0);
    const auto safe = search(level, s, start, SAFETY);
    std::printf("route: %ld of %zu standing surfaces reachable, %ld safely\n",
                static_cast<long>(std::count(reached.begin(), reached.end(), true)), s.size(),
                static_cast<long>(std::count(safe.begin(), safe.end(), true)));
    if (!exit_reached(level, s, reached)) {
        report.error("route: no EndLevel can be reached from the spawn");
    } else if (!exit_reached(level, s, safe)) {
        report.warn("route: the exit needs jumps beyond the safe reach table");
    }
    check_headroom(level, s, reached, report);
    if (level.level_index == 0) check_confined(level, s, reached, 9571, 1e9f, 5, report);
    if (level.level_index == 1) {
        check_confined(level, s, reached, 4808, 430, 30, report);
        std::vector<bool> all(s.size(), true);  // no floor at all up there outside the arena
        check_confined(level, s, all, 4808, 528, 30, report);
    }
}

}  // namespace fw::check
