#include "walk_aim.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/boss.hpp"
#include "core/engine.hpp"
#include "game/player.hpp"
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
    const std::optional<sf::Vector2f> target = enemy_target();
    if (!target) return std::nullopt;
    return on_screen(window_point(*target));
}

float enemy_health_left() {
    float left = 0;
    for (const Enemy& e : enemy_state->enemies) left += std::max(e.health, 0.0f);
    return left;
}

float boss_health_left() {
    return boss_fight_running() ? boss_state->boss_health : 0;
}

}  // namespace fw::test
