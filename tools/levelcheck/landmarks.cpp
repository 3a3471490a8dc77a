// Landmarks: walking any reached floor, something a player can tell apart
// comes into view at least every few seconds: a machine, cargo, a window or
// sign among the tiles, or a mechanic or elevator, which stay where they are.
#include <cmath>
#include <cstdio>

#include "check.hpp"

namespace fw::check {

namespace {

constexpr float WALK_SPEED = 150;        // px/s
constexpr float LONGEST_PLAIN_WALK = 6;  // s of walking without a landmark in view
constexpr float VIEW_HALF_WIDTH = 192;   // the closest zoom's view around the player
constexpr float VIEW_HALF_HEIGHT = 108;
constexpr float VIEW_LIFT = 48;  // the camera looks this far above the feet
constexpr float SAMPLE_STEP = 8;

// Tile indices that stand out from the walls around them (the tileset's
// machines, cargo, windows and signs). Wall materials, and the hull's
// portholes and lanterns, which repeat along every deck, do not count.
constexpr int LANDMARK_TILES[] = {
    17,  // window
    18,  // boiler
    22,  // gauge panel
    23,  // vent
    25,  // shelf
    26,  // furnace glow
    27,  // cog decor
    40,  // propeller housing
    44,  // sail
    46,  // crate
    47,  // flag
    53,  // warehouse window
    54,  // barrel
    55,  // cargo container
};

bool is_landmark_tile(std::uint32_t gid) {
    if (gid == 0) return false;
    const int index = int(((gid & 0x1FFFFFFF) - 1) % 64);
    for (int t : LANDMARK_TILES)
        if (t == index) return true;
    return false;
}

std::vector<sf::Vector2f> landmark_places(const CheckedLevel& level) {
    std::vector<sf::Vector2f> out;
    for (const MapLayer& l : level.map.layers) {
        if (!l.has_data || (l.name != "Back" && l.name != "Front")) continue;
        for (std::size_t i = 0; i < l.data.size() && l.width > 0; ++i)
            if (is_landmark_tile(l.data[i]))
                out.push_back(
                    {float(i % l.width) * TILE_SIZE + 8, float(i / l.width) * TILE_SIZE + 8});
    }
    const LevelState& s = level.state;
    // Permanent machines only: enemies die, boxes break and pickups go.
    for (const LevelRect& p : s.level_points)
        if (p.type == "Press" || p.type == "Conveyor") out.push_back({p.x, p.y});
    for (const LevelRect& m : s.level_moves) out.push_back({m.x + m.width / 2, m.y + m.height / 2});
    for (const LevelRect& t : s.level_triggers)
        if (t.type == "EndLevel" || t.type == "Jet")
            out.push_back({t.x + t.width / 2, t.y + t.height / 2});
    if (level.level_index >= 0 && level.level_index < LEVEL_COUNT) {
        const ElevatorLayout& e = ELEVATOR_LAYOUTS[level.level_index];
        for (int i = 0; i < e.elevator_count; ++i)
            for (int k = 0; k < e.stop_count; ++k)
                out.push_back({e.x[i] + ELEVATOR_WIDTH / 2, e.stops[k] - 24});
    }
    return out;
}

bool landmark_in_view(const std::vector<sf::Vector2f>& marks, float x, float y) {
    for (const sf::Vector2f& m : marks)
        if (std::fabs(m.x - x) < VIEW_HALF_WIDTH &&
            std::fabs(m.y - (y - VIEW_LIFT)) < VIEW_HALF_HEIGHT)
            return true;
    return false;
}

}  // namespace

void check_landmarks(const CheckedLevel& level, Report& report) {
    if (level.level_index < 0 || level.level_index >= LEVEL_COUNT - 1)
        return;  // not the test level
    const auto marks = landmark_places(level);
    const auto s = standing_surfaces(level);
    const auto reached = reachable_surfaces(level, s);
    float longest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!reached[i] || s[i].elevator >= 0) continue;
        float run_start = s[i].x0;
        for (float x = s[i].x0; x <= s[i].x1; x += SAMPLE_STEP) {
            const bool end = x + SAMPLE_STEP > s[i].x1;
            if (!landmark_in_view(marks, x, s[i].y) && !end) continue;
            const float seconds = (x - run_start) / WALK_SPEED;
            longest = std::max(longest, seconds);
            if (seconds > LONGEST_PLAIN_WALK) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "landmarks: %.1f s of walking from (%g, %g) to x %g with nothing new "
                              "in view",
                              seconds, run_start, s[i].y, x);
                report.warn(text);
            }
            run_start = x;
        }
    }
    std::printf("landmarks: the longest walk with none in view takes %.1f s\n", longest);
}

}  // namespace fw::check
