// Elevator shafts: a clear column, a landing at every stop, support, no picture.
#include "check.hpp"

namespace fw::check {

namespace {

bool has_landing(const CheckedLevel& level, float x, float stop) {
    for (const LevelRect& c : level.state.level_colliders) {
        if (c.y != stop) continue;
        const bool flush = c.x + c.width == x || c.x == x + ELEVATOR_WIDTH;
        const bool reaches_out = c.x < x - 256 || c.x + c.width > x + 320;
        if (flush && reaches_out) return true;
    }
    return false;
}

bool has_support(const CheckedLevel& level, float x, float y) {
    for (const LevelRect& c : level.state.level_colliders)
        if (c.y == y && c.x <= x && c.x + c.width >= x + ELEVATOR_WIDTH) return true;
    return false;
}

bool front_clear(const CheckedLevel& level, const sf::FloatRect& column) {
    for (const MapLayer& l : level.map.layers) {
        if (l.name != "Front" || !l.has_data) continue;
        const int x0 = static_cast<int>(column.left) / TILE_SIZE;
        const int x1 = static_cast<int>(column.left + column.width - 1) / TILE_SIZE;
        const int y0 = static_cast<int>(column.top) / TILE_SIZE;
        const int y1 = static_cast<int>(column.top + column.height - 1) / TILE_SIZE;
        for (int ty = y0; ty <= y1; ++ty) {
            for (int tx = x0; tx <= x1; ++tx) {
                const std::size_t i = std::size_t(ty) * l.width + tx;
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
        if (!has_support(level, x, lowest + 16))
            report.error(at + "no support under the lowest stop");
        if (!front_clear(level, column)) report.error(at + "Front layer painted over the shaft");
    }
}

}  // namespace fw::check
