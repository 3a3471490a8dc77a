// Rules on single objects: bounds, the spawn, enemies, blueprints, move zones, the boss.
#include <algorithm>
#include <cmath>

#include "check.hpp"
#include "enemies/roster.hpp"

namespace fw::check {

namespace {

// Checks the level's objects one by one against fixed limits and against the geometry around them.
// The entry point, check_objects, hands the same const level and report to a row of independent
// checks, which go on after a finding where they can so that one run shows as much as possible.
// Two lookups serve several of them: is_solid_at tests a rectangle against colliders and boxes,
// while floor_below also counts pass-through platforms. Y grows downwards, so the nearest floor is
// the one with the smallest top. The level index picks the elevator layout, the name rules and the
// boss checks.
bool is_solid_at(const CheckedLevel& level, const sf::FloatRect& r) {
    for (const LevelRect& c : level.state.level_colliders)
        if (overlaps(rect_of(c), r)) return true;
    for (const LevelRect& b : level.boxes)
        if (overlaps(rect_of(b), r)) return true;
    return false;
}

// The top of the nearest floor (collider, platform or box) under x at or below y.
std::optional<float> floor_below(const CheckedLevel& level, float x, float y) {
    std::optional<float> best;
    auto consider = [&](const std::vector<LevelRect>& rects) {
        for (const LevelRect& r : rects) {
            // The object is taken as 12 px wide, and touching edges don't count: at x 100 a
            // rectangle starting at 106 is passed over. A top exactly at y does count, so
            // something standing on a floor finds that floor.
            if (x + 6 <= r.x || x - 6 >= r.x + r.width || r.y < y) continue;
            if (!best || r.y < *best) best = r.y;
        }
    };
    consider(level.state.level_colliders);
    consider(level.state.level_platforms);
    consider(level.boxes);
    return best;
}

void check_bounds(const CheckedLevel& level, Report& report) {
    const sf::FloatRect map{0, 0, level.width, level.height};
    // Boxes are not in this list, so their bounds are not tested here.
    const std::pair<const char*, const std::vector<LevelRect>*> layers[] = {
        {"Collider", &level.state.level_colliders},
        {"Trigger", &level.state.level_triggers},
        {"Move", &level.state.level_moves},
        {"PassThrough", &level.state.level_platforms}};
    for (const auto& [name, rects] : layers) {
        for (const LevelRect& r : *rects) {
            if (!contains_rect(map, rect_of(r)))
                report.error(std::string(name) + " " + describe(r) + " leaves the map");
        }
    }
    for (const LevelRect& p : level.state.level_points) {
        // Points on the border itself are errors too, such as one at x 0.
        if (!(p.x > 0 && p.y > 0 && p.x < level.width && p.y < level.height))
            report.error("point " + describe(p) + " is not strictly inside the map");
    }
}

void check_spawn(const CheckedLevel& level, Report& report) {
    if (level.spawns.size() != 1) {
        report.error("needs exactly one SpawnPlayer, has " + std::to_string(level.spawns.size()));
        // With several spawns the checks go on with the last one, but with none there is nothing
        // to test and back() on an empty vector would be undefined.
        if (level.spawns.empty()) return;
    }
    const LevelRect& s = level.spawns.back();  // the last one wins
    const sf::FloatRect box = player_box(s.x, s.y);
    // The allowed area is the map shrunk by 1 px on each side, so a box flush with the border
    // fails.
    if (!contains_rect({1, 1, level.width - 2, level.height - 2}, box))
        report.error("spawn: the player's box touches the map edge");
    if (is_solid_at(level, box)) report.error("spawn: the player's box is inside something solid");
    const auto floor = floor_below(level, s.x, s.y);
    // A floor exactly 64 px down still passes; one at 65 px doesn't.
    if (!floor || *floor - s.y > 64) report.error("spawn: no floor within 64 px below");
    for (const LevelRect& t : level.state.level_triggers)
        if (overlaps(rect_of(t), box)) report.error("spawn: inside trigger " + describe(t));
    for (const LevelRect& m : level.state.level_moves)
        if (overlaps(rect_of(m), box)) report.error("spawn: inside move zone " + describe(m));
    // Guards the array access, as an index outside the table has no elevator layout.
    if (level.level_index >= 0 && level.level_index < LEVEL_COUNT) {
        const ElevatorLayout& e = ELEVATOR_LAYOUTS[level.level_index];
        for (int i = 0; i < e.elevator_count; ++i) {
            // Only x matters here, at whatever height the spawn is. An elevator at x 1000 rules
            // out 744 to 1320, both ends included.
            if (s.x >= e.x[i] - 256 && s.x <= e.x[i] + 320)
                report.error("spawn: inside the recall window of elevator " + std::to_string(i));
        }
    }
}

void check_enemies(const CheckedLevel& level, Report& report) {
    for (const LevelRect& p : level.state.level_points) {
        if (p.type != "Enemy") continue;
        if (leading_digit(p.name) < 0) {
            report.error("enemy " + describe(p) + ": name does not start with a digit");
            continue;
        }
        const LevelRect* zone = enemy_zone_for({p.x, p.y}, level.state.level_triggers);
        if (!zone) {
            report.error("enemy " + describe(p) + ": inside no trigger (dropped)");
        } else if (zone->type == "Jet" || zone->type == "EndLevel") {
            report.error("enemy " + describe(p) + ": bound to " + describe(*zone));
        }
    }
}

// Footprint of a kind's sprite in 16-px cells, from the suggested sprite sizes.
std::pair<int, int> footprint(int kind) {
    // Indexed by kind without a bounds check, so kind must be 0 to 8. Callers test it against
    // ENEMY_KIND_COUNT first, and that count must not outgrow this table.
    static const std::pair<int, int> sizes[] = {{14, 10}, {22, 11}, {28, 18}, {14, 10}, {22, 12},
                                                {30, 20}, {14, 10}, {22, 12}, {30, 20}};
    const auto [w, h] = sizes[kind];
    // Whole-number division plus one: 22 x 11 px gives 2 x 1 cells.
    return {1 + w / 16, 1 + h / 16};
}

void check_enemy_zones(const CheckedLevel& level, Report& report) {
    std::vector<const LevelRect*> zones;
    for (const LevelRect& p : level.state.level_points) {
        if (p.type != "Enemy" || leading_digit(p.name) < 0) continue;
        const LevelRect* z = enemy_zone_for({p.x, p.y}, level.state.level_triggers);
        // check_enemies already reports this enemy, as it does one without a leading digit.
        if (!z) continue;
        // Several enemies can share a zone, so it is kept once and the zone tests below don't
        // repeat their warnings.
        if (std::find(zones.begin(), zones.end(), z) == zones.end()) zones.push_back(z);
        const auto floor = floor_below(level, p.x, p.y);
        const int kind = leading_digit(p.name);
        // floor_below never returns a top above the enemy, so a different value means a gap under
        // its feet. With no floor at all nothing is reported here.
        if (kind < ENEMY_KIND_COUNT && !is_drone(kind) && floor && *floor != p.y)
            report.warn("enemy " + describe(p) + ": walker not standing on a floor");
        if (kind < ENEMY_KIND_COUNT) {
            const auto [wc, hc] = footprint(kind);
            // Asks for two cells more than the footprint each way: 2 x 1 cells need a zone of at
            // least 64 x 48 px.
            if (z->width / 16 < wc + 2 || z->height / 16 < hc + 2)
                report.warn("enemy " + describe(p) + ": zone too small for its footprint");
        }
    }
    for (const LevelRect* z : zones) {
        const std::string at = "enemy zone " + describe(*z);
        if (std::fmod(z->x, 16) != 0 || std::fmod(z->y, 16) != 0 || std::fmod(z->width, 16) != 0 ||
            std::fmod(z->height, 16) != 0)
            report.warn(at + ": not on the tile grid");
        if (z->width < 128 || z->height < 80) report.warn(at + ": smaller than 8 x 5 tiles");
        // Looks down from the zone's top at its middle, so the first floor met counts, even a
        // platform hanging inside the zone. A floor at y 400 asks for a zone bottom at 416.
        const auto floor = floor_below(level, z->x + z->width / 2, z->y);
        if (floor && *floor + 16 != z->y + z->height)
            report.warn(at + ": bottom not 16 px below the floor");
        for (const LevelRect* o : zones)
            if (o < z && overlaps(rect_of(*o), rect_of(*z)))
                report.warn(at + ": overlaps " + describe(*o));
    }
}

// Boxes never fall: the upper of two stacked boxes floats once the lower breaks.
void check_stacked_boxes(const CheckedLevel& level, Report& report) {
    for (const LevelRect& upper : level.boxes) {
        for (const LevelRect& lower : level.boxes) {
            // Boxes that meet only at a corner don't count as stacked, since their x ranges must
            // truly overlap.
            if (upper.y + upper.height == lower.y && upper.x < lower.x + lower.width &&
                lower.x < upper.x + upper.width)
                report.warn("box " + describe(upper) + " rests on box " + describe(lower) +
                            " (it floats when that one breaks)");
        }
    }
}

bool is_useful(const LevelRules& rules, int kind) {
    return std::find(rules.useful_blueprints.begin(), rules.useful_blueprints.end(), kind) !=
           rules.useful_blueprints.end();
}

void check_names(const CheckedLevel& level, Report& report) {
    const LevelRules& rules = level_rules(level.level_index);
    for (const LevelRect& p : level.state.level_points) {
        if (p.type != "Bonus") continue;
        const int kind = leading_digit(p.name);
        if (kind < 0)
            report.error("blueprint " + describe(p) + ": name does not start with a digit");
        else if (!is_useful(rules, kind))
            report.warn("blueprint " + describe(p) + ": kind has no effect on this level");
    }
    for (const LevelRect& m : level.state.level_moves) {
        const bool known =
            m.type == "RIGHT" || m.type == "LEFT" || m.type == "UP" || m.type == "DOWN";
        if (!known) report.error("move zone " + describe(m) + ": unknown direction");
        const auto v = scan_int(m.name);
        // Turning the number back into text catches what a scan may let through: "0300" or "300px"
        // can never equal the text of an integer.
        if (!v || std::to_string(*v) != m.name)
            report.error("move zone " + describe(m) + ": speed is not a number");
        // The limit itself is too slow, so 271 is the lowest speed without a warning.
        if (m.type == "UP" && v && *v <= 270)
            report.warn("move zone " + describe(m) + ": too slow to lift the player (<= 270)");
    }
}

void check_boss_level1(const CheckedLevel& level, const LevelRect& boss, Report& report) {
    if (boss.x < 9632 || boss.x > 10272) report.error("boss: x outside 9632..10272");
    if (boss.y < 1027 + 8 + 12) report.warn("boss: missiles turn below y 620 (floor too high)");
    const float d = 80;  // room for the tank's chambers and cannons at both track ends
    // Sweeps from x 9552 to 10352, moving covered_to to the right edge of a collider that
    // continues the floor at exactly the boss's height. Pieces at 9500 to 9900 and 9900 to 10400
    // take it to 9900, then 10400. Passes repeat because the list may be in any order, and end
    // once one adds nothing, which means a gap.
    float covered_to = 9632 - d;
    bool progress = true;
    while (progress && covered_to < 10272 + d) {
        progress = false;
        for (const LevelRect& c : level.state.level_colliders) {
            if (c.y == boss.y && c.x <= covered_to && c.x + c.width > covered_to) {
                covered_to = c.x + c.width;
                progress = true;
            }
        }
    }
    if (covered_to < 10272 + d) report.error("boss: floor not flat under the tank's track");
    const LevelRect* arena = nullptr;
    for (const LevelRect& t : level.state.level_triggers) {
        // The zone must span the whole fight and also meet the player's box at x 9572, standing on
        // the boss's floor. If several match, the last is used.
        if (t.type == "Camera" && scan_int(t.name) == 5 && t.x <= 9549 && t.x + t.width >= 10355 &&
            overlaps(rect_of(t), player_box(9572, boss.y)))
            arena = &t;
    }
    if (!arena) {
        report.error("boss: no type-5 zone over x 9549..10355 at the fight-start line");
        // The band below takes its x range from the arena, so it can't be tested without one.
        return;
    }
    const sf::FloatRect band{arena->x, 600, arena->width, boss.y - 600};
    if (is_solid_at(level, band)) report.error("boss: something solid in the missiles' band");
}

void check_boss_level2(const CheckedLevel& level, Report& report) {
    bool arena = false;
    for (const LevelRect& t : level.state.level_triggers) {
        // The point (4809, 416) must be strictly inside, not on the zone's edge.
        if (t.type == "Camera" && scan_int(t.name) == 30 && t.x <= 4786 && t.x + t.width >= 5592 &&
            4809 > t.x && 4809 < t.x + t.width && 416 > t.y && 416 < t.y + t.height)
            arena = true;
    }
    if (!arena) report.error("boss: no type-30 zone over x 4786..5592 holding (4809, 416)");
    for (const LevelRect& c : level.state.level_colliders) {
        // The kept space is x 4809 to 5569 and y 40 to 301. Only colliders are tested, not boxes
        // or platforms.
        if (overlaps(rect_of(c), {4809, 40, 5569 - 4809, 301 - 40}))
            report.error("boss: collider " + describe(c) + " in the hover boss's space");
    }
}

void check_boss(const CheckedLevel& level, Report& report) {
    std::vector<const LevelRect*> bosses;
    for (const LevelRect& p : level.state.level_points)
        if (p.type == "Boss") bosses.push_back(&p);
    const int wanted = level_rules(level.level_index).boss_points;
    // A wrong count doesn't end the check: the last Boss point is still examined. With none, the
    // arena tests are skipped as well.
    if (static_cast<int>(bosses.size()) != wanted) {
        report.error("needs " + std::to_string(wanted) + " Boss point(s), has " +
                     std::to_string(bosses.size()));
    }
    if (bosses.empty()) return;
    if (level.level_index == 0) check_boss_level1(level, *bosses.back(), report);
    if (level.level_index == 1) check_boss_level2(level, report);
}

}  // namespace

void check_objects(const CheckedLevel& level, Report& report) {
    check_bounds(level, report);
    check_spawn(level, report);
    check_enemies(level, report);
    check_enemy_zones(level, report);
    check_names(level, report);
    check_stacked_boxes(level, report);
    check_boss(level, report);
}

}  // namespace fw::check
