// Enemy reach: from every floor of an enemy's zone where the player could
// stand, the game's own path search floods the zone; an enemy that no flood
// reaches can never come for the player (a walker cut off, a drone boxed in).
#include <SFML/Graphics/Image.hpp>
#include <cstdio>
#include <filesystem>
#include <map>

#include "check.hpp"
#include "enemies/pathfinding.hpp"
#include "enemies/roster.hpp"
#include "level/push_out.hpp"

namespace fw::check {

namespace {

struct PlacedEnemy {
    const LevelRect* point;
    int kind;  // 0..8; a random one is checked as every kind
};

// The size each kind's sprite shows: the whole picture, or one drone frame.
bool load_sizes(const std::string& dir, std::array<sf::Vector2f, ENEMY_KIND_COUNT>& sizes) {
    for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
        const std::string file =
            dir + "/" + std::filesystem::path(ENEMY_ROWS[kind].texture_path).filename().string();
        sf::Image image;
        if (!std::filesystem::exists(file) || !image.loadFromFile(file)) return false;
        sizes[kind] = enemy_frame_size(kind, image.getSize());
    }
    return true;
}

sf::FloatRect zone_of(const LevelRect& trigger) {
    const float m = ENEMY_ZONE_MARGIN;
    return {trigger.x - m, trigger.y - m, trigger.width + 2 * m, trigger.height + 2 * m};
}

bool blocked(const sf::FloatRect& box, const std::vector<LevelRect>& colliders) {
    for (const LevelRect& c : colliders) {
        if (overlaps(rect_of(c), box)) return true;
    }
    return false;
}

// Feet positions, one per cell column, on every collider or platform top
// inside the trigger where the player's box is free and engages the zone.
std::vector<sf::Vector2f> floors_of(const LevelRect& trigger, const LevelState& s) {
    std::vector<sf::Vector2f> floors;
    const sf::FloatRect z = zone_of(trigger);
    for (float x = z.left + NAV_CELL / 2.0f; x < z.left + z.width; x += NAV_CELL) {
        if (x < trigger.x || x > trigger.x + trigger.width) continue;
        for (const std::vector<LevelRect>* layer : {&s.level_colliders, &s.level_platforms}) {
            for (const LevelRect& r : *layer) {
                const bool under = r.x < x && x < r.x + r.width;
                const bool inside = trigger.y <= r.y && r.y <= trigger.y + trigger.height;
                if (under && inside && !blocked(player_box(x, r.y), s.level_colliders))
                    floors.push_back({x, r.y});
            }
        }
    }
    return floors;
}

bool reached_from_some_floor(const PlacedEnemy& e, const sf::Vector2f size,
                             const LevelRect& trigger, const std::vector<sf::Vector2f>& floors) {
    const sf::FloatRect bounds{e.point->x - size.x / 2, e.point->y - size.y, size.x, size.y};
    for (const sf::Vector2f& f : floors) {
        nav_state->search_allowed[e.kind] = 1;
        if (search_direction(e.kind, bounds, zone_of(trigger), player_box(f.x, f.y)) != 0)
            return true;
    }
    return false;
}

const char* KIND_NAMES[ENEMY_KIND_COUNT] = {"small drone",   "medium drone",   "large drone",
                                            "small spider",  "medium spider",  "large spider",
                                            "small shooter", "medium shooter", "large shooter"};

}  // namespace

void check_enemy_reach(const CheckedLevel& checked, const std::string& sprites, Report& report) {
    std::array<sf::Vector2f, ENEMY_KIND_COUNT> sizes{};
    if (!load_sizes(sprites, sizes)) {
        report.warn("enemy reach: not checked, no enemy pictures in " + sprites);
        return;
    }
    // The searches read the level's geometry where the game keeps it.
    const LevelState& s = checked.state;
    *level = s;
    init_pathfinding();
    std::map<const LevelRect*, std::vector<sf::Vector2f>> floors;
    int placed = 0, reached = 0;
    for (const LevelRect& p : s.level_points) {
        const int kind = leading_digit(p.name);
        const LevelRect* trigger = enemy_zone_for({p.x, p.y}, s.level_triggers);
        if (p.type != "Enemy" || !trigger || kind < 0 || kind > ENEMY_RANDOM) continue;
        if (!floors.count(trigger)) floors[trigger] = floors_of(*trigger, s);
        ++placed;
        bool all = true;
        for (int k = 0; k < ENEMY_KIND_COUNT; ++k) {
            if (kind != ENEMY_RANDOM && k != kind) continue;
            if (reached_from_some_floor({&p, k}, sizes[k], *trigger, floors[trigger])) continue;
            all = false;
            char text[200];
            std::snprintf(text, sizeof text,
                          "enemy %s (%g, %g): no path search from a floor of %s reaches it",
                          KIND_NAMES[k], p.x, p.y, describe(*trigger).c_str());
            report.warn(text);
        }
        reached += all;
    }
    std::printf("enemy reach: %d of %d enemies reached from the floors of their zones\n", reached,
                placed);
}

}  // namespace fw::check
