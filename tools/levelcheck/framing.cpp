// Camera framing: wherever the player can stand, the zone in force shows the
// whole player sprite with a margin; and at each zone boundary, how long play
// freezes while the camera travels to the next framing.
#include <cmath>
#include <cstdio>
#include <map>

#include "check.hpp"
#include "game/boss_arena.hpp"
#include "game/camera.hpp"

namespace fw::check {

namespace {

constexpr float WINDOW_WIDTH = 1920;
constexpr float WINDOW_HEIGHT = 1080;
constexpr float SPRITE_HALF_WIDTH = PLAYER_SPRITE_HALF_WIDTH;
constexpr float SPRITE_HEIGHT = 32;
// World px kept between the sprite and the view's edge: 40 screen px at the
// closest zoom, 19 at the widest.
constexpr float VIEW_MARGIN = ARENA_VIEW_MARGIN;
constexpr float SAMPLE_STEP = 4;  // px between the standing places tried
constexpr float ZONE_CHANGE_SPEED = 300;
constexpr float ZOOM_RATE = 0.07f;
constexpr float SETTLE_PAUSE = 0.25f;

struct Framed {
    sf::Vector2f centre;
    float zoom;
};

sf::Vector2f centre_of(const sf::FloatRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

bool strictly_inside(sf::Vector2f c, const LevelRect& t) {
    return t.x < c.x && c.x < t.x + t.width && t.y < c.y && c.y < t.y + t.height;
}

// Where the settled camera looks while it frames zone z with the feet at p.
Framed zone_view(const LevelCamera& rules, const LevelRect& z, sf::Vector2f p) {
    const int type = scan_int(z.name).value_or(0);
    for (const ZoneRule& rule : rules.zones) {
        if (rule.type != type) continue;
        if (const auto point = framed_point(rule.framing, rect_of(z), player_box(p.x, p.y)))
            return {*point, rule.zoom};
    }
    return {p, START_ZOOM};  // an unknown type tracks the feet
}

Framed follow_view(sf::Vector2f p) {
    return {{p.x, p.y - FOLLOW_LIFT}, START_ZOOM};
}

// How far the sprite pokes out of the view shrunk by the margin (0: inside).
float outside_by(const Framed& v, sf::Vector2f p) {
    const float hw = WINDOW_WIDTH * v.zoom / 2 - VIEW_MARGIN;
    const float hh = WINDOW_HEIGHT * v.zoom / 2 - VIEW_MARGIN;
    const float left = p.x - SPRITE_HALF_WIDTH - (v.centre.x - hw);
    const float right = (v.centre.x + hw) - (p.x + SPRITE_HALF_WIDTH);
    const float top = p.y - SPRITE_HEIGHT - (v.centre.y - hh);
    const float bottom = (v.centre.y + hh) - p.y;
    return std::max(0.0f, -std::min({left, right, top, bottom}));
}

float travel_time(const Framed& a, const Framed& b) {
    const float pan = std::hypot(b.centre.x - a.centre.x, b.centre.y - a.centre.y);
    return std::max(std::fabs(b.zoom - a.zoom) / ZOOM_RATE, pan / ZONE_CHANGE_SPEED) + SETTLE_PAUSE;
}

// The zones that may be framed with the feet at p: the zone holding the
// centre; and where it lies in none, every zone the box still touches, since
// the camera keeps (or freezes on) the zone it had.
std::vector<const LevelRect*> zones_in_force(const CheckedLevel& level, sf::Vector2f p,
                                             bool touch_holds) {
    const sf::FloatRect b = player_box(p.x, p.y);
    const sf::Vector2f c = centre_of(b);
    std::vector<const LevelRect*> held, touched;
    for (const LevelRect& t : level.state.level_triggers) {
        if (t.type != "Camera") continue;
        if (strictly_inside(c, t)) held.push_back(&t);
        if (overlaps(rect_of(t), b)) touched.push_back(&t);
    }
    return touch_holds || held.empty() ? touched : held;
}

// What the camera frames where a walk starts before the rule has decided.
const LevelRect UNKNOWN_ZONE{};

// The zone the camera frames after a frame with the feet at p, from the
// zone it framed before (null: following), as the level's rule decides.
const LevelRect* next_zone(const CheckedLevel& level, const LevelCamera& rules,
                           const LevelRect* current, sf::Vector2f p) {
    const sf::FloatRect b = player_box(p.x, p.y);
    const sf::Vector2f c = centre_of(b);
    bool touched = false;
    for (const LevelRect& t : level.state.level_triggers) touched |= overlaps(rect_of(t), b);
    if (!touched) return nullptr;
    if (current && current != &UNKNOWN_ZONE &&
        (rules.touch_holds_zone ? overlaps(rect_of(*current), b) : strictly_inside(c, *current)))
        return current;
    const LevelRect* next = current;
    for (const LevelRect& t : level.state.level_triggers) {
        if (!strictly_inside(c, t)) continue;
        if (t.type == "Camera") return &t;
        next = nullptr;  // a plain trigger holding the centre: follow
    }
    return next;
}

std::string zone_name(const LevelRect* z) {
    return z ? "Camera \"" + z->name + "\" at (" + std::to_string(int(z->x)) + ", " +
                   std::to_string(int(z->y)) + ")"
             : "following";
}

// Standing places: along every reached surface, and up every elevator's ride.
std::vector<std::vector<sf::Vector2f>> standing_walks(const CheckedLevel& level) {
    const auto s = standing_surfaces(level);
    const auto reached = reachable_surfaces(level, s);
    std::vector<std::vector<sf::Vector2f>> walks;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!reached[i] || s[i].elevator >= 0) continue;
        std::vector<sf::Vector2f> w;
        for (float x = s[i].x0 + 1; x < s[i].x1; x += SAMPLE_STEP) w.push_back({x, s[i].y});
        walks.push_back(std::move(w));
    }
    const ElevatorLayout& e = ELEVATOR_LAYOUTS[level.level_index];
    for (int i = 0; i < e.elevator_count; ++i) {
        std::vector<sf::Vector2f> w;
        for (float y = e.stops[0]; y >= e.stops[e.stop_count - 1]; y -= SAMPLE_STEP)
            w.push_back({e.x[i] + ELEVATOR_WIDTH / 2, y});
        walks.push_back(std::move(w));
    }
    return walks;
}

// Where the player stands when he tries p: a boss arena holds his hit box
// inside its sides from his first step in (the boss is still to be beaten
// wherever he can first stand there).
sf::Vector2f held_place(const CheckedLevel& level, sf::Vector2f p) {
    const auto& triggers = level.state.level_triggers;
    const int arena = boss_arena_index(triggers, level.state.level_points);
    if (arena < 0 || !overlaps(rect_of(triggers[arena]), player_box(p.x, p.y))) return p;
    const sf::FloatRect held = held_inside(player_box(p.x, p.y), arena_hold_area(triggers[arena]));
    return {held.left + held.width / 2, held.top + held.height};
}

// Standing there wins the level before the camera matters.
bool in_exit(const CheckedLevel& level, sf::Vector2f p) {
    const sf::Vector2f c = centre_of(player_box(p.x, p.y));
    for (const LevelRect& t : level.state.level_triggers)
        if (t.type == "EndLevel" && strictly_inside(c, t)) return true;
    return false;
}

struct Miss {
    int places = 0;
    float worst = 0;
    sf::Vector2f at;
};

struct Travel {
    float seconds = 0;
    sf::Vector2f at;
};

}  // namespace

void check_framing(const CheckedLevel& level, Report& report) {
    if (level.level_index < 0 || level.level_index >= int(LEVEL_CAMERAS.size())) return;
    const LevelCamera& rules = LEVEL_CAMERAS[level.level_index];
    std::map<const LevelRect*, Miss> misses;
    std::map<std::pair<std::string, std::string>, Travel> travels;
    for (const auto& walk : standing_walks(level)) {
        for (std::size_t k = 0; k < walk.size(); ++k) {
            const sf::Vector2f p = held_place(level, walk[k]);
            if (in_exit(level, p)) continue;
            for (const LevelRect* z : zones_in_force(level, p, rules.touch_holds_zone)) {
                const float by = outside_by(zone_view(rules, *z, p), p);
                if (by <= 0) continue;
                Miss& m = misses[z];
                ++m.places;
                if (by > m.worst) m.worst = by, m.at = p;
            }
        }
        // Walk the places both ways, as the player may cross either way.
        for (const bool forward : {true, false}) {
            const LevelRect* zone = &UNKNOWN_ZONE;
            for (std::size_t n = 0; n < walk.size(); ++n) {
                const sf::Vector2f p = held_place(level, walk[forward ? n : walk.size() - 1 - n]);
                const LevelRect* to = next_zone(level, rules, zone, p);
                // Between zones of one type the camera glides on and play runs.
                const bool same_type = zone && to && zone->name == to->name;
                if (zone != &UNKNOWN_ZONE && to != zone && !same_type) {
                    const Framed a = zone ? zone_view(rules, *zone, p) : follow_view(p);
                    const Framed b = to ? zone_view(rules, *to, p) : follow_view(p);
                    std::pair<std::string, std::string> key{zone_name(zone), zone_name(to)};
                    if (key.second < key.first) std::swap(key.first, key.second);
                    Travel& t = travels[key];
                    if (travel_time(a, b) > t.seconds) t = {travel_time(a, b), p};
                }
                zone = to;
            }
        }
    }
    for (const auto& [z, m] : misses) {
        char text[240];
        std::snprintf(text, sizeof text,
                      "camera view: %s leaves the player sprite outside its view (with a %g px "
                      "margin) at %d standing places, worst by %g px at (%g, %g)",
                      describe(*z).c_str(), VIEW_MARGIN, m.places, m.worst, m.at.x, m.at.y);
        report.warn(text);
    }
    float longest = 0;
    for (const auto& [key, t] : travels) {
        std::printf("camera travel %.2f s between %s and %s, at (%g, %g)\n", t.seconds,
                    key.first.c_str(), key.second.c_str(), t.at.x, t.at.y);
        longest = std::max(longest, t.seconds);
    }
    std::printf("camera travel: %zu zone boundaries, longest %.2f s\n", travels.size(), longest);
}

}  // namespace fw::check
