// Camera zones: valid types for the level's rule, sizes, overlaps and arenas.
#include <algorithm>
#include <set>

#include "check.hpp"

namespace fw::check {

namespace {

// Judges the trigger rectangles that steer the camera or hold enemies, and adds what it finds to a
// Report without changing the level. check_camera first walks the Camera triggers for type, size
// and boundaries and collects pointers to them; the later loops compare those pointers pairwise,
// then against the zones from bound_zones, and last look at the plain triggers. The pointers refer
// into the level's own trigger list, so that list must not change while a check runs. Edges are
// compared as exact floats.
bool share_edge(const sf::FloatRect& a, const sf::FloatRect& b) {
    const float ox = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const float oy = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    // Zero on one axis with a positive length on the other means the sides touch. Rects at x 0 and
    // x 100, both 100 wide and at the same height, give ox = 0 and oy > 0. Meeting at a corner
    // gives 0 twice and does not count.
    return (ox == 0 && oy > 0) || (oy == 0 && ox > 0);
}

const CameraType* camera_type(const LevelRules& rules, int type) {
    for (const CameraType& c : rules.camera_types)
        if (c.type == type) return &c;
    return nullptr;
}

// Triggers that enemy points bind to.
std::set<const LevelRect*> bound_zones(const CheckedLevel& level) {
    // A set, so a zone that holds several enemies is listed, and later reported, once.
    std::set<const LevelRect*> out;
    for (const LevelRect& p : level.state.level_points) {
        if (p.type != "Enemy" || leading_digit(p.name) < 0) continue;
        if (const LevelRect* z = enemy_zone_for({p.x, p.y}, level.state.level_triggers))
            out.insert(z);
    }
    return out;
}

// Strict on both ends: an x lying exactly on the rect's side is not inside it.
bool spans_x(const LevelRect& r, float x) {
    return r.x < x && x < r.x + r.width;
}
bool spans_y(const LevelRect& r, float y) {
    return r.y < y && y < r.y + r.height;
}

// Tops of everything the player walks on.
std::vector<const LevelRect*> walkways(const CheckedLevel& level) {
    std::vector<const LevelRect*> out;
    for (const LevelRect& c : level.state.level_colliders) out.push_back(&c);
    for (const LevelRect& p : level.state.level_platforms) out.push_back(&p);
    return out;
}

bool walkway_below(const CheckedLevel& level, const LevelRect& zone, float edge, float lo,
                   float hi) {
    for (const LevelRect* w : walkways(level)) {
        // y grows downwards, so d is how far the walkway's top lies below the edge. An edge at 200
        // over a floor at 216 gives d = 16; both limits are inclusive.
        const float d = w->y - edge;
        if (d >= lo && d <= hi && w->x < zone.x + zone.width && w->x + w->width > zone.x)
            return true;
    }
    return false;
}

// Zone boundaries where a change of camera would freeze play at a bad moment.
void check_boundaries(const CheckedLevel& level, const LevelRect& cam, Report& report) {
    for (const float x : {cam.x, cam.x + cam.width}) {
        for (const LevelRect& m : level.state.level_moves) {
            // The x test alone would also match a belt far above or below the zone, hence the
            // overlap test as well.
            if ((m.type == "RIGHT" || m.type == "LEFT") && spans_x(m, x) &&
                overlaps(rect_of(m), rect_of(cam)))
                report.warn("camera " + describe(cam) + ": edge across the belt " + describe(m));
        }
        for (const LevelRect& j : level.jets) {
            if (spans_x(j, x) && spans_y(cam, j.y))
                report.warn("camera " + describe(cam) + ": edge across the jet " + describe(j));
        }
    }
    // Where the centre decides (no hysteresis), a horizontal edge just above
    // a floor is crossed by every jump.
    if (level.level_index != 1 && level.level_index != 2) return;
    // The lower limit 0 makes a bottom edge lying right on a floor count too.
    for (const float y : {cam.y, cam.y + cam.height}) {
        if (walkway_below(level, cam, y, 0, 96))
            report.warn("camera " + describe(cam) + ": edge within jump height above a floor");
    }
}

}  // namespace

void check_camera(const CheckedLevel& level, Report& report) {
    const LevelRules& rules = level_rules(level.level_index);
    const bool framing = !rules.camera_types.empty();
    std::vector<const LevelRect*> cameras;
    std::set<int> used;
    for (const LevelRect& t : level.state.level_triggers) {
        if (t.type != "Camera") continue;
        // Collected before the type is judged, so a zone with a bad type still takes part in the
        // overlap and arena checks.
        cameras.push_back(&t);
        const auto type = scan_int(t.name);
        if (!type || *type == 0) {
            report.error("camera " + describe(t) + ": no zone type (freezes the camera)");
            continue;
        }
        used.insert(*type);
        // Levels without framed types stop here: their zones need a nonzero number, but its value,
        // the size and the boundaries are not judged.
        if (!framing) continue;
        check_boundaries(level, t, report);
        const CameraType* c = camera_type(rules, *type);
        if (!c) {
            report.error("camera " + describe(t) + ": type unknown to this level's camera");
        } else if (t.width > c->max_width || t.height > c->max_height) {
            report.warn("camera " + describe(t) + ": larger than the view keeps on screen");
        }
    }
    for (const CameraType& c : rules.camera_types)
        if (!used.count(c.type)) report.warn("camera type " + std::to_string(c.type) + " unused");

    const auto arenas = bound_zones(level);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // k stays below i, so each pair is compared once. A pair cannot get both errors: an
        // overlap is positive on both axes, a shared edge is zero on one.
        for (std::size_t k = 0; k < i; ++k) {
            const sf::FloatRect a = rect_of(*cameras[i]), b = rect_of(*cameras[k]);
            if (overlaps(a, b))
                report.error("cameras overlap: " + describe(*cameras[i]) + ", " +
                             describe(*cameras[k]));
            const bool arena = arenas.count(cameras[i]) || arenas.count(cameras[k]);
            if (arena && share_edge(a, b))
                report.error("arena shares an edge: " + describe(*cameras[i]) + ", " +
                             describe(*cameras[k]));
        }
    }
    for (const LevelRect* z : arenas) {
        // An arena that is itself a camera was already covered by the pairwise loop above.
        if (z->type == "Camera") continue;
        int holders = 0;
        for (const LevelRect* c : cameras) {
            // A zone that touches no camera passes; one that touches a camera must lie wholly
            // inside it.
            if (!overlaps(rect_of(*c), rect_of(*z))) continue;
            if (contains_rect(rect_of(*c), rect_of(*z)))
                ++holders;
            else
                report.error("enemy zone " + describe(*z) + " straddles " + describe(*c));
        }
        if (holders > 1) report.error("enemy zone " + describe(*z) + " in several cameras");
    }
    // Plain triggers that overlap make the follow camera step twice; an edge
    // just above a walkway stops it (the box touches, the centre is outside).
    const auto& triggers = level.state.level_triggers;
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].type == "Camera") continue;
        const LevelRect& t = triggers[i];
        // The player's box reaches 30 px up from the feet, so an edge 1 to 29 px above the floor
        // cuts through a standing player. At 0 or 30 the box just touches it.
        if (walkway_below(level, t, t.y, 1, 29) || walkway_below(level, t, t.y + t.height, 1, 29))
            report.warn("trigger " + describe(t) + ": edge 1-29 px above a walkway");
        for (std::size_t k = 0; k < i; ++k) {
            if (triggers[k].type != "Camera" &&
                overlaps(rect_of(triggers[i]), rect_of(triggers[k])))
                report.warn("plain triggers overlap: " + describe(triggers[i]) + ", " +
                            describe(triggers[k]));
        }
    }
}

}  // namespace fw::check
