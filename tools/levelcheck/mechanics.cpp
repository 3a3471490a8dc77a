// Mechanics: collider thickness, floor seams, jets, move zones and presses.
#include "check.hpp"

namespace fw::check {

namespace {

// Measures the level's rectangles against the sizes and clearances its machinery needs. Its entry
// point, check_mechanics, runs four passes that read the same const level and add warnings to the
// report, never errors. No pass uses another's result, so their order doesn't matter for what is
// found. Y grows downwards throughout, so a smaller y is higher up. Many tests compare edges for
// exact equality, so a floor one pixel off counts as no contact.
constexpr float PRESS_WIDTH = 32;  // the press picture's size
constexpr float PRESS_HEIGHT = 64;

bool any_collider(const CheckedLevel& level, const sf::FloatRect& r) {
    for (const LevelRect& c : level.state.level_colliders)
        if (overlaps(rect_of(c), r)) return true;
    return false;
}

// Things that throw the player upwards: jets and rising air.
std::vector<sf::FloatRect> upward_columns(const CheckedLevel& level) {
    std::vector<sf::FloatRect> out;
    for (const LevelRect& j : level.jets) out.push_back(rect_of(j));
    for (const LevelRect& m : level.state.level_moves)
        if (m.type == "UP") out.push_back(rect_of(m));
    return out;
}

void check_thickness(const CheckedLevel& level, Report& report) {
    const auto columns = upward_columns(level);
    for (const LevelRect& c : level.state.level_colliders) {
        if (std::min(c.width, c.height) < 32)
            report.warn("collider " + describe(c) + ": thinner than 32 px");
        // The strip is as wide as the column and covers the 256 px over its top: a column starting
        // at y 500 gives y 244 to 500. Colliders reaching into it need 64 px of height, not just
        // the general 32.
        for (const sf::FloatRect& u : columns) {
            const sf::FloatRect above{u.left, u.top - 256, u.width, 256};
            if (overlaps(rect_of(c), above) && c.height < 64)
                report.warn("collider " + describe(c) + ": thinner than 64 px above a jet or lift");
        }
    }
    const auto& cs = level.state.level_colliders;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        for (std::size_t k = 0; k < cs.size(); ++k) {
            // Only the left piece finds the right one, so a pair is named once, left first. A
            // collider at x 0, width 64, seams with one at x 64 if their tops are equal.
            if (i != k && cs[i].y == cs[k].y && cs[i].x + cs[i].width == cs[k].x)
                report.warn("floor seam between " + describe(cs[i]) + " and " + describe(cs[k]));
        }
    }
}

void check_jets(const CheckedLevel& level, Report& report) {
    for (const LevelRect& t : level.state.level_triggers) {
        if (t.type != "Jet") continue;
        const std::string at = "jet " + describe(t);
        if (t.width != 16 || t.height != 32) report.warn(at + ": trigger is not 16 x 32");
        // At y 272 the 256 px column tested next starts at y 16, still inside the map.
        if (t.y < 272) report.warn(at + ": top less than 272 px below the map top");
        if (any_collider(level, {t.x, t.y - 256, 16, 256}))
            report.warn(at + ": column not open 256 px");
        bool on_floor = false;
        // One collider must carry the full 16 px; two that meet under the jet don't count.
        for (const LevelRect& c : level.state.level_colliders)
            on_floor |= c.y == t.y + 32 && c.x <= t.x && c.x + c.width >= t.x + 16;
        if (!on_floor) report.warn(at + ": not standing on a floor");
    }
}

void check_moves(const CheckedLevel& level, Report& report) {
    for (const LevelRect& m : level.state.level_moves) {
        if (m.type != "RIGHT" && m.type != "LEFT") continue;
        // Left edge of the 16 px strip past the zone's outlet. For x 100 and width 64 it covers
        // 164 to 180 for RIGHT and 84 to 100 for LEFT.
        const float edge = m.type == "RIGHT" ? m.x + m.width : m.x - 16;
        if (any_collider(level, {edge, m.y, 16, m.height}))
            report.warn("move zone " + describe(m) + ": ends less than 16 px before a wall");
        if (m.height < 16 || m.height > 32)
            report.warn("move zone " + describe(m) + ": belt zone not 16-32 px tall");
    }
}

void check_presses(const CheckedLevel& level, Report& report) {
    for (const LevelRect& p : level.state.level_points) {
        if (p.type != "Press") continue;
        const std::string at = "press " + describe(p);
        const LevelRect* floor = nullptr;
        bool mounted = false;
        for (const LevelRect& c : level.state.level_colliders) {
            const bool under = c.x < p.x + PRESS_WIDTH && c.x + c.width > p.x;
            // Keeps the highest collider top below the press's y, whatever the list order.
            if (under && c.y > p.y && (!floor || c.y < floor->y)) floor = &c;
            mounted |= under && c.y + c.height == p.y;
        }
        if (!mounted) report.warn(at + ": no mount collider above");
        if (!floor) {
            report.warn(at + ": no floor under it");
            continue;
        }
        const float f = floor->y;
        // With p.y at 100 the floor's top must lie above 162 and at most at 193.
        if (!(p.y + PRESS_HEIGHT / 2 + 30 < f && f <= p.y + PRESS_HEIGHT + 29))
            report.warn(at + ": floor outside the stroke's reach");
        const sf::FloatRect beside{p.x - 32, f - 30, PRESS_WIDTH + 64, 30};
        // A single collider must be the floor on both sides. With p.x at 100 it has to span 68 to
        // 164, and the 30 px above it must be free over 68 to 100 and 132 to 164.
        if (floor->x > p.x - 32 || floor->x + floor->width < p.x + PRESS_WIDTH + 32 ||
            any_collider(level, {beside.left, beside.top, 32, 30}) ||
            any_collider(level, {p.x + PRESS_WIDTH, beside.top, 32, 30}))
            report.warn(at + ": less than 32 px of clear floor beside it");
    }
}

}  // namespace

void check_mechanics(const CheckedLevel& level, Report& report) {
    check_thickness(level, report);
    check_jets(level, report);
    check_moves(level, report);
    check_presses(level, report);
}

}  // namespace fw::check
