// The player's secondary weapons in flight: kamikaze drones that steer at the
// aim point and explode on contact, and the cold breath that freezes the
// first enemy it meets.
#include <cmath>

#include "combat/boxes.hpp"
#include "combat/effect_sprites.hpp"
#include "combat/effects.hpp"
#include "combat/hit_targets.hpp"
#include "combat/projectiles.hpp"
#include "level/push_out.hpp"

namespace fw {

namespace {

// The drones' steering works in degrees with this rounded π.
constexpr float STEERING_PI = 3.14159f;

void park_drone(KamikazeDrone& d) {
    if (d.sound) d.sound->stop();
    d.active = false;
    park_effect(*d.sprite);
}

void explode_drone(KamikazeDrone& d) {
    spawn_explosion(d.sprite->getPosition(), true, DRONE_BLAST_SCALE);
    park_drone(d);
}

// Every pair of flying drones closer than the spacing is pushed apart
// symmetrically along the line between them.
void separate_drones(std::array<KamikazeDrone, DRONE_COUNT>& drones) {
    for (int i = 0; i < DRONE_COUNT; ++i) {
        if (!drones[i].active) continue;
        for (int j = i + 1; j < DRONE_COUNT; ++j) {
            if (!drones[j].active) continue;
            const sf::Vector2f d =
                drones[j].sprite->getPosition() - drones[i].sprite->getPosition();
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length >= DRONE_SPACING) continue;
            const float k = (DRONE_SPACING - length) * 0.5f;
            // Two drones on the very same point have no line between them.
            const sf::Vector2f n = length == 0 ? d / 0.1f : d / length;
            drones[i].sprite->move(-n * k);
            drones[j].sprite->move(n * k);
        }
    }
}

// The picture faces right with its top up: heading into the left half it
// is mirrored top to bottom before the turn, so it shows its side mirrored
// rather than flying upside down.
void show_heading(sf::Sprite& sprite, float degrees) {
    const bool leftwards = std::cos(degrees * STEERING_PI / 180) < 0;
    sprite.setScale(1, leftwards ? -1.0f : 1.0f);
    sprite.setRotation(degrees);
}

// Turns the heading towards the aim point by at most the turn rate, then
// flies one step along it.
void steer_drone(KamikazeDrone& d, sf::Vector2f aim, float dt) {
    const sf::Vector2f at = d.sprite->getPosition();
    const float desired = std::atan2(aim.y - at.y, aim.x - at.x) * (180 / STEERING_PI);
    float diff = desired - d.heading;
    while (diff > 180) diff -= 360;
    while (diff < -180) diff += 360;
    const float most = DRONE_TURN_RATE * dt;
    if (std::fabs(diff) <= most) {
        d.heading = desired;
    } else {
        d.heading += diff > 0 ? most : -most;
    }
    show_heading(*d.sprite, d.heading);
    const float h = d.heading * STEERING_PI / 180;
    d.sprite->move(DRONE_SPEED * dt * std::cos(h), DRONE_SPEED * dt * std::sin(h));
}

// Walls and boxes first (a box it touches breaks), then an enemy, the boss,
// and the grenades from the newest.
bool drone_strikes(sf::FloatRect r) {
    const sf::Vector2f contact = push_out_colliders(r, PUSH_SHORTER) + hit_boxes(r);
    if (contact.x != 0 || contact.y != 0) return true;
    if (strike(TARGET_ENEMIES, DRONE_DAMAGE, r, HIT_HEAVY)) return true;
    if (strike(TARGET_BOSS, DRONE_DAMAGE, r, HIT_HEAVY)) return true;
    return detonate_touched_grenade(r);
}

void park_cold_breath(ColdBreath& b) {
    b.active = false;
    park_effect(*b.sprite);
}

// Walls stop the breath; a box stops it only from the side, so it glides
// over a box it just grazes from above or below.
bool cold_breath_stopped(sf::FloatRect r) {
    if (touches_colliders(r)) return true;
    if (push_out_boxes(r, PUSH_SHORTER).x != 0) return true;
    if (strike(TARGET_ENEMIES, COLD_BREATH_DAMAGE, r, HIT_FREEZE)) return true;
    return strike(TARGET_BOSS, COLD_BREATH_DAMAGE, r, HIT_FREEZE);
}

}  // namespace

void update_drones(sf::Vector2f aim, float dt) {
    EffectState& e = *effects;
    for (KamikazeDrone& d : e.drones) {
        if (!d.active) continue;
        d.age += dt;
        if (d.age > DRONE_LIFETIME) {
            park_drone(d);
            continue;
        }
        separate_drones(e.drones);
        steer_drone(d, aim, dt);
        if (drone_strikes(d.sprite->getGlobalBounds())) explode_drone(d);
    }
}

void update_cold_breath(float dt) {
    ColdBreath& b = effects->cold_breath;
    if (!b.active) return;
    b.age += dt;
    if (b.age > COLD_BREATH_LIFETIME || cold_breath_stopped(b.sprite->getGlobalBounds())) {
        park_cold_breath(b);
        return;
    }
    fly_with_gravity(*b.sprite, b.velocity, dt);
}

}  // namespace fw
