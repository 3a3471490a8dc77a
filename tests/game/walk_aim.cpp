#include "walk_aim.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "bosses/boss.hpp"
#include "combat/hit_kinds.hpp"
#include "core/engine.hpp"
#include "game/collision.hpp"
#include "game/hud.hpp"
#include "game/player.hpp"
#include "game/weapons.hpp"
#include "level/level.hpp"
#include "support/pointer.hpp"

namespace fw::test {

namespace {

sf::Vector2f centre_of(const sf::FloatRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// The nearest enemy that holds the player, by its centre.
std::optional<sf::Vector2f> enemy_target() {
    const sf::Vector2f p = centre_of(player->hit_box);
    std::optional<sf::Vector2f> best;
    float best_distance = 0;
    for (const Enemy& e : enemy_state->enemies) {
        if (!engages(e)) continue;
        const sf::Vector2f c = centre_of(e.sprite->getGlobalBounds());
        const float d = std::hypot(c.x - p.x, c.y - p.y);
        if (!best || d < best_distance) {
            best = c;
            best_distance = d;
        }
    }
    return best;
}

// Narrows [enter, leave], the share of the way from start over delta, to
// the part inside (low, high); false when nothing is left.
bool clip(float start, float delta, float low, float high, float& enter, float& leave) {
    if (delta == 0) return low < start && start < high;
    float a = (low - start) / delta;
    float b = (high - start) / delta;
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    return enter < leave;
}

// How far along the line from `from` to `to` it first enters r (0..1), or
// none when it misses r.
std::optional<float> entry(sf::Vector2f from, sf::Vector2f to, const sf::FloatRect& r) {
    float enter = 0;
    float leave = 1;
    if (!clip(from.x, to.x - from.x, r.left, r.left + r.width, enter, leave) ||
        !clip(from.y, to.y - from.y, r.top, r.top + r.height, enter, leave))
        return std::nullopt;
    return enter;
}

// A railgun shot stops at the first boss box it touches, and only some boxes
// take its damage: a box is worth aiming at when it takes bullets and the line
// from the muzzle to its centre enters it before any other box.
bool clear_shot(std::span<const sf::FloatRect> boxes, std::size_t box, sf::Vector2f muzzle) {
    const sf::Vector2f c = centre_of(boxes[box]);
    const std::optional<float> at = entry(muzzle, c, boxes[box]);
    if (!at) return false;
    for (std::size_t j = 0; j < boxes.size(); ++j) {
        if (j == box || boxes[j].height == 0) continue;
        const std::optional<float> other = entry(muzzle, c, boxes[j]);
        if (other && (*other < *at || (*other == *at && j < box))) return false;
    }
    return true;
}

// The nearest box a shot can hurt, preferring those with a clear shot.
std::optional<sf::Vector2f> boss_target() {
    if (!boss_fight_running()) return std::nullopt;
    const std::span<const sf::FloatRect> boxes = boss_hit_boxes();
    const sf::Vector2f muzzle = player_position(*player) - sf::Vector2f{0, WEAPON_HOLD_DROP};
    std::optional<sf::Vector2f> best;
    float best_score = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].height == 0 || !boss_box_takes(static_cast<int>(i), HIT_BULLET)) continue;
        const sf::Vector2f c = centre_of(boxes[i]);
        const float blocked = clear_shot(boxes, i, muzzle) ? 0 : 1e6f;
        const float score = std::hypot(c.x - muzzle.x, c.y - muzzle.y) + blocked;
        if (!best || score < best_score) {
            best = c;
            best_score = score;
        }
    }
    return best;
}

float distance_to_player(const std::optional<sf::Vector2f>& target) {
    const sf::Vector2f p = centre_of(player->hit_box);
    return target ? std::hypot(target->x - p.x, target->y - p.y) : 1e9f;
}

// The pointer cannot leave the window: a target off the screen is aimed at
// from its edge.
sf::Vector2i on_screen(sf::Vector2i point) {
    return {std::clamp(point.x, 0, static_cast<int>(WINDOW_WIDTH) - 1),
            std::clamp(point.y, 0, static_cast<int>(WINDOW_HEIGHT) - 1)};
}

}  // namespace

bool engages(const Enemy& e) {
    const sf::Vector2f p = player_position(*player);
    const sf::FloatRect& z = e.zone;
    const float m = ENEMY_ZONE_MARGIN;
    return z.left + m <= p.x && p.x <= z.left + z.width - m && z.top + m <= p.y &&
           p.y <= z.top + z.height - m;
}

std::optional<sf::Vector2i> fight_pointer() {
    const std::optional<sf::Vector2f> enemy = enemy_target();
    const std::optional<sf::Vector2f> boss = boss_target();
    const std::optional<sf::Vector2f> target =
        distance_to_player(enemy) < distance_to_player(boss) ? enemy : boss;
    if (!target) return std::nullopt;
    return on_screen(window_point(*target));
}

bool fought_over() {
    return enemy_state->engaged_enemy_count > 0 || boss_fight_running();
}

bool touches_camera_zone() {
    for (const LevelRect& t : level->level_triggers) {
        if (t.type == "Camera" && touches(player->hit_box, level_rect(t))) return true;
    }
    return false;
}

bool end_in_camera_zone() {
    for (const LevelRect& end : level->level_triggers) {
        if (end.type != "EndLevel") continue;
        for (const LevelRect& t : level->level_triggers) {
            if (t.type == "Camera" && touches(level_rect(end), level_rect(t))) return true;
        }
    }
    return false;
}

float enemy_health_left() {
    float left = 0;
    for (const Enemy& e : enemy_state->enemies) left += std::max(e.health, 0.0f);
    return left;
}

float boss_health_left() {
    // Only the first two levels run their boss; the others hold an inert one.
    const int kind = boss_state->boss_kind;
    if (current_level > 1 || (kind != BOSS_STEAM_TANK && kind != BOSS_HOVER)) return 0;
    if (boss_fight_running()) return boss_state->boss_health;
    const std::span<const sf::FloatRect> boxes = boss_hit_boxes();
    const bool beaten = boxes.empty() || boxes[0].height == 0;
    return beaten ? 0 : boss_max_health_of(kind);
}

}  // namespace fw::test
