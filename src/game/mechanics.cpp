/*
 * Moves, hurts and rewards the player through the level's machines. apply_move_zones is an entry
 * of its own, while update_level_mechanics runs conveyors, pickups, jets and presses in that
 * order. Both test against a copy of the hit box taken at their start, so a push from one machine
 * does not change what the next one touches. Pickups feed settings, jets set the player's vertical
 * speed, and presses damage or shove.
 */
#include "game/mechanics.hpp"

#include <cstdio>

#include "core/rect.hpp"
#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "game/collision.hpp"
#include "game/player.hpp"

namespace fw {

namespace {

// Reads a zone's speed like "%d": leading blanks, a sign, digits.
bool read_speed(const std::string& text, int& out) {
    // When no number is found, out keeps its old value, which apply_move_zones relies on.
    return std::sscanf(text.c_str(), "%d", &out) == 1;
}

// Speed times time along one axis: "LEFT" at 120 for 0.5 s gives {-60, 0}. A type not in the table
// pushes nothing.
sf::Vector2f zone_push(const std::string& type, float v, float dt) {
    for (const MoveDirection& d : MOVE_DIRECTIONS) {
        if (type == d.type) return {d.dx * v * dt, d.dy * v * dt};
    }
    return {0, 0};
}

// Sets or, when owned already, rewards; true when the score changed.
bool unlock(std::uint8_t& bits, int bit) {
    const std::uint8_t mask = static_cast<std::uint8_t>(1u << bit);
    if ((bits & mask) == 0) {
        bits |= mask;
        return false;
    }
    settings.score += OWNED_BLUEPRINT_SCORE;
    return true;
}

// Fills the gap with the last pickup, so order is not kept. The sprite has to go first, while its
// handle is still in slot i.
void remove_pickup(std::vector<Pickup>& pickups, std::size_t i) {
    remove_drawable(pickups[i].sprite);
    pickups[i] = pickups.back();
    pickups.pop_back();
}

sf::IntRect jet_frame(const JetStream& j, int n) {
    return {j.frame.left + n * j.frame.width, j.frame.top, j.frame.width, j.frame.height};
}

// A cooldown of zero or more means resting; the jet blows again only once it has dropped below
// zero.
void update_jet(JetStream& j, const sf::FloatRect& r, float dt) {
    if (j.cooldown >= 0) {
        j.cooldown -= dt;
        return;
    }
    j.timer += dt;
    const int n = static_cast<int>(j.timer / j.frame_time);
    if (n < j.frame_count) {
        j.sprite->setTextureRect(jet_frame(j, n));
    } else {
        // A looping jet carries on below with its timer at zero and keeps its last picture until
        // the next call.
        j.timer = 0;
        if (!j.loops) {
            j.sprite->setTextureRect(jet_frame(j, 0));
            j.cooldown = JET_REST;
            return;
        }
    }
    if (touches(r, j.sprite->getGlobalBounds())) {
        // The frame number is the upward speed, set rather than added: frame 3 gives -3, frame 0
        // stops vertical movement.
        player->velocity_y = -static_cast<float>(static_cast<int>(j.timer / j.frame_time));
    }
}

// Sideways the player must be strictly inside the press; vertically any overlap is enough.
bool fully_under(const sf::FloatRect& r, const sf::FloatRect& j) {
    return r.left > j.left && r.left + r.width < j.left + j.width && r.top < j.top + j.height &&
           j.top < r.top + r.height;
}

// Shows the bottom k of the picture: height 100 with k 0.25 gives a rectangle from row 75, 25
// high.
void set_press_height(sf::Sprite& s, float k) {
    const sf::Vector2u size = s.getTexture() ? s.getTexture()->getSize() : sf::Vector2u{};
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    const int height = static_cast<int>(k * static_cast<float>(h));
    s.setTextureRect({0, h - height, w, height});
}

// Pushes the player out to the nearer side of the press.
void shove_from_press(const sf::FloatRect& r, const sf::FloatRect& j) {
    sf::FloatRect o;
    if (!overlap(j, r, o)) return;
    // With a press from 0 to 100 and a player from 90 to 130, the overlap's centre is 95 and the
    // player's 110, so the player moves right by 10. Equal centres go left.
    if (centre_of(r).x > centre_of(o).x) {
        move_player(*player, {j.left + j.width - r.left, 0});
    } else {
        move_player(*player, {j.left - r.left - r.width, 0});
    }
}

void update_press(Press& press, const sf::FloatRect& r, float dt) {
    press.phase += dt;
    if (press.phase > PRESS_CYCLE_END) press.phase = PRESS_STROKE_START;
    // Taken before the new height is set, so the tests below use the press as the last update left
    // it.
    const sf::FloatRect j = press.sprite->getGlobalBounds();
    if (press.phase < 0) {
        // The stroke grows the height from 0.5 to 1, the rise shrinks it back to 0.5 at phase 3,
        // and it rests there until 6. The wrap to -0.5 therefore starts at the same height.
        set_press_height(*press.sprite, press.phase + 1);
        if (fully_under(r, j)) {
            damage_player();
            return;
        }
    } else if (press.phase < PRESS_RISE_END) {
        set_press_height(*press.sprite, (PRESS_CYCLE_END - press.phase) / PRESS_CYCLE_END);
    }
    shove_from_press(r, j);
}

}  // namespace

void apply_move_zones(float dt) {
    Player& p = *player;
    const sf::FloatRect r = p.hit_box;
    int v = 0;
    for (const LevelRect& zone : level->level_moves) {
        read_speed(zone.name, v);  // no number: keep the previous zone's speed
        if (touches(r, level_rect(zone)))
            move_player(p, zone_push(zone.type, static_cast<float>(v), dt));
    }
}

void animate_conveyors(float dt) {
    LevelState& l = *level;
    if (l.level_conveyors.empty()) return;
    sf::Sprite& first = *l.level_conveyors.front();
    advance_animation(l.conveyor_animation, first, dt);
    // One animation drives the first belt and the rest copy its frame, which keeps them all in
    // step.
    for (SpriteHandle belt : l.level_conveyors) belt->setTextureRect(first.getTextureRect());
}

// Both indices are checked before the table is read. On level index 1, kind 3 unlocks main weapon
// bit 1, or pays OWNED_BLUEPRINT_SCORE if that bit is already set.
bool apply_pickup(int level_index, int kind) {
    if (level_index < 0 || level_index >= static_cast<int>(PICKUP_RULES.size())) return false;
    if (kind < 0 || kind >= PICKUP_KINDS) return false;
    const PickupRule rule = PICKUP_RULES[level_index][kind];
    SlotProgress& progress = settings.progress;
    switch (rule.effect) {
        case PICKUP_SCORE:
            settings.score += rule.value;
            return true;
        case PICKUP_UNLOCK_MAIN:
            return unlock(progress.main_weapons, rule.value);
        case PICKUP_UNLOCK_SECOND:
            return unlock(progress.secondary_weapons, rule.value);
        default:
            return false;
    }
}

void collect_pickups(const sf::FloatRect& r) {
    std::vector<Pickup>& pickups = level->level_pickups;
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        if (!touches(r, pickups[i].sprite->getGlobalBounds())) continue;
        if (apply_pickup(current_level, pickups[i].kind)) save_settings();
        // The pickup moved into place i waits for the next frame.
        remove_pickup(pickups, i);
    }
}

void update_jets(const sf::FloatRect& r, float dt) {
    for (JetStream& j : level->level_jets) update_jet(j, r, dt);
}

void update_presses(const sf::FloatRect& r, float dt) {
    for (Press& press : level->level_presses) update_press(press, r, dt);
}

void update_level_mechanics(float dt) {
    const sf::FloatRect r = player->hit_box;
    animate_conveyors(dt);
    collect_pickups(r);
    update_jets(r, dt);
    update_presses(r, dt);
}

}  // namespace fw
