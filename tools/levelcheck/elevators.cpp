// Elevator shafts: a clear column, a landing at every stop, support, no
// picture, and no open side beside a stop.
#include <algorithm>

#include "check.hpp"

namespace fw::check {

namespace {

// Tests each elevator shaft of a level against the map. check_elevators takes the shaft's x and
// stops from ELEVATOR_LAYOUTS, builds one column rectangle for the whole ride, and reports what
// stands in it; then it looks for a landing at each stop, a support below, paint in front and open
// sides. The stops must be listed from the lowest to the highest, since the first and last set the
// column's ends. Map and layout positions are compared exactly, so a floor one pixel off counts as
// absent.
bool has_landing(const CheckedLevel& level, float x, float stop) {
    for (const LevelRect& c : level.state.level_colliders) {
        if (c.y != stop) continue;
        const bool flush = c.x + c.width == x || c.x == x + ELEVATOR_WIDTH;
        // One collider must be both flush with the deck and long enough. For x = 1000 it has to
        // start left of 744 or end right of 1320; a shorter ledge is no landing.
        const bool reaches_out = c.x < x - 256 || c.x + c.width > x + 320;
        if (flush && reaches_out) return true;
    }
    return false;
}

// A wall beside a stop must rise above a dash-jump from the deck (the hit
// box's 30 px and 92 px of jump), or the player clears it and falls.
constexpr float CLOSING_WALL_HEIGHT = 128;

enum class Side { LEFT, RIGHT };

const char* side_name(Side side) {
    return side == Side::LEFT ? "left" : "right";
}

// The x where something beside the deck must start (right) or end (left).
bool flush_with(const LevelRect& r, float x, Side side) {
    // On the left the rect must end where the deck begins, on the right begin where the deck ends.
    return side == Side::LEFT ? r.x + r.width == x : r.x == x + ELEVATOR_WIDTH;
}

// Less strict than has_landing: any length will do, and pass-through platforms count.
bool floor_beside(const CheckedLevel& level, float x, float stop, Side side) {
    for (const auto* rects : {&level.state.level_colliders, &level.state.level_platforms})
        for (const LevelRect& r : *rects)
            if (r.y == stop && flush_with(r, x, side)) return true;
    return false;
}

// Flush colliders, stacked or not, covering the wall's whole height above the stop.
bool wall_beside(const CheckedLevel& level, float x, float stop, Side side) {
    std::vector<std::pair<float, float>> spans;
    for (const LevelRect& c : level.state.level_colliders)
        if (flush_with(c, x, side)) spans.push_back({c.y, c.y + c.height});
    // Sorted by top, so one pass can extend the covered part downwards.
    std::sort(spans.begin(), spans.end());
    float covered_to = stop - CLOSING_WALL_HEIGHT;
    // With the stop at 400 the cover starts at 272. Spans 250-300 and 300-420 carry it to 300 and
    // then 420, so the wall is whole. Were the second 310-420, its top would lie below 300, and
    // the cover would stay there: later spans start no higher, so a gap stays open.
    for (const auto& [top, bottom] : spans)
        if (top <= covered_to) covered_to = std::max(covered_to, bottom);
    return covered_to >= stop;
}

void check_open_sides(const CheckedLevel& level, int elevator, Report& report) {
    // Indexes the table without a test; check_elevators has already turned away unknown levels.
    const ElevatorLayout& e = ELEVATOR_LAYOUTS[level.level_index];
    const float x = e.x[elevator];
    for (int k = 0; k < e.stop_count; ++k) {
        const float stop = e.stops[k];
        for (const Side side : {Side::LEFT, Side::RIGHT}) {
            if (floor_beside(level, x, stop, side) || wall_beside(level, x, stop, side)) continue;
            report.warn("lift landing: elevator " + std::to_string(elevator) + " at y " +
                        std::to_string(int(stop)) + ": the " + side_name(side) +
                        " side of the deck is open (no floor at the deck's height and no wall " +
                        std::to_string(int(CLOSING_WALL_HEIGHT)) +
                        " px high), so a step off it falls");
        }
    }
}

bool has_support(const CheckedLevel& level, float x, float y) {
    // A single collider must carry the full width; two that meet under the deck do not count.
    for (const LevelRect& c : level.state.level_colliders)
        if (c.y == y && c.x <= x && c.x + c.width >= x + ELEVATOR_WIDTH) return true;
    return false;
}

bool front_clear(const CheckedLevel& level, const sf::FloatRect& column) {
    for (const MapLayer& l : level.map.layers) {
        if (l.name != "Front" || !l.has_data) continue;
        const int x0 = static_cast<int>(column.left) / TILE_SIZE;
        // The - 1 keeps a column that ends exactly on a tile boundary from taking in the next
        // tile.
        const int x1 = static_cast<int>(column.left + column.width - 1) / TILE_SIZE;
        const int y0 = static_cast<int>(column.top) / TILE_SIZE;
        const int y1 = static_cast<int>(column.top + column.height - 1) / TILE_SIZE;
        for (int ty = y0; ty <= y1; ++ty) {
            for (int tx = x0; tx <= x1; ++tx) {
                const std::size_t i = std::size_t(ty) * l.width + tx;
                // Tiles are stored row by row, so a tx past the layer's width would read the start
                // of the next row. Places outside the layer count as unpainted.
                if (tx < int(l.width) && i < l.data.size() && l.data[i] != 0) return false;
            }
        }
    }
    return true;
}

}  // namespace

void check_elevators(const CheckedLevel& level, Report& report) {
    if (level.level_index < 0 || level.level_index >= LEVEL_COUNT) return;
    const ElevatorLayout& e = ELEVATOR_LAYOUTS[level.level_index];
    for (int i = 0; i < e.elevator_count; ++i) {
        const std::string at = "elevator " + std::to_string(i) + ": ";
        const float x = e.x[i];
        const float lowest = e.stops[0];
        const float top = e.stops[e.stop_count - 1];
        // The column runs from 112 px above the top stop to 16 px below the lowest. Stops at 800
        // and 400 give a top of 288 and a height of 816 - 288 = 528.
        const sf::FloatRect column{x, top - 112, ELEVATOR_WIDTH, lowest + 16 - (top - 112)};
        auto blocked_by = [&](const std::vector<LevelRect>& rects, const char* what) {
            for (const LevelRect& r : rects)
                if (overlaps(rect_of(r), column))
                    report.error(at + what + " " + describe(r) + " in the shaft");
        };
        blocked_by(level.state.level_colliders, "collider");
        blocked_by(level.state.level_platforms, "platform");
        blocked_by(level.boxes, "box");
        blocked_by(level.state.level_triggers, "trigger");
        for (int k = 0; k < e.stop_count; ++k) {
            if (!has_landing(level, x, e.stops[k]))
                report.error(at + "no landing reaching out of the recall window at y " +
                             std::to_string(int(e.stops[k])));
        }
        // The support's top must lie exactly at the column's lower end.
        if (!has_support(level, x, lowest + 16))
            report.error(at + "no support under the lowest stop");
        if (!front_clear(level, column)) report.error(at + "Front layer painted over the shaft");
        check_open_sides(level, i, report);
    }
}

}  // namespace fw::check
