// The bosses' attacks in flight: the steam tank's ballistic missiles with
// their danger markers, and the hover boss's unlocating bomb.
#include "combat/boxes.hpp"
#include "combat/effect_sprites.hpp"
#include "combat/effects.hpp"
#include "combat/hit_targets.hpp"
#include "combat/player_state.hpp"
#include "combat/projectiles.hpp"
#include "level/push_out.hpp"

namespace fw {

namespace {

void explode_missile(int i) {
    spawn_explosion(effects->missiles[i].sprite->getPosition(), false, MISSILE_BLAST_SCALE);
    reset_missile(i);
}

// At the turning height the missile flips nose down over the target column
// and hangs there; its marker shows where it will land, on the boss's floor.
void turn_over_target(BallisticMissile& m, sf::Sprite& marker) {
    m.state = MISSILE_AIM;
    show_effect(marker, {m.target_x, m.floor_y});
    m.timer = MISSILE_AIM_TIME;
    m.vertical_speed = 0;
    m.sprite->rotate(180);
    m.sprite->setPosition(m.target_x, m.sprite->getPosition().y);
}

void advance_missile_state(BallisticMissile& m, sf::Sprite& marker, float dt) {
    switch (m.state) {
        case MISSILE_LAUNCH:
            m.timer -= dt;
            if (m.timer < 0) m.state = MISSILE_CLIMB;
            break;
        case MISSILE_CLIMB:
            if (m.sprite->getPosition().y <= MISSILE_TURN_HEIGHT) turn_over_target(m, marker);
            break;
        case MISSILE_AIM:
            m.timer -= dt;
            if (m.timer < 0) {
                m.vertical_speed = MISSILE_LAUNCH_SPEED;
                m.state = MISSILE_DIVE;
            }
            break;
        case MISSILE_DIVE:
        case MISSILE_IDLE:
            break;
    }
}

// Walls, a box (which breaks), the player (who is hurt), and, once clear of
// the launcher, the boss itself. Hanging over the target it touches nothing.
bool missile_strikes(const BallisticMissile& m) {
    if (m.state == MISSILE_AIM || m.state == MISSILE_IDLE) return false;
    const sf::FloatRect r = m.sprite->getGlobalBounds();
    if (touches_colliders(r)) return true;
    if (hit_boxes(r).x != 0) return true;
    if (touches(r, player->hit_box)) {
        damage_player();
        return true;
    }
    if (m.state == MISSILE_LAUNCH) return false;
    return strike(TARGET_BOSS, 0, r, HIT_MISSILE);
}

void burst_bomb(UnlocatingBomb& b) {
    const sf::Vector2f at = b.sprite->getPosition();
    for (const int k : BOMB_BLAST_OFFSETS) {
        spawn_explosion({at.x + k * BOMB_BLAST_STEP, at.y}, false, BOMB_BLAST_SCALE);
    }
    park_effect(*b.sprite);
    b.fuse = BOMB_FUSE;
    b.landed = false;
}

// The bomb stops on the first floor, platform or box top it sinks into.
void fall_bomb(UnlocatingBomb& b, float dt) {
    b.sprite->move(0, b.vertical_speed * dt);
    const sf::Vector2f push = landing_push(b.sprite->getGlobalBounds());
    if (push.y == 0) return;
    b.sprite->move(push);
    b.vertical_speed = 0;
    b.landed = true;
}

}  // namespace

void update_missiles(float dt) {
    EffectState& e = *effects;
    for (int i = 0; i < MISSILE_COUNT; ++i) {
        BallisticMissile& m = e.missiles[i];
        // A parked missile has no speed and collides with nothing.
        if (m.state == MISSILE_IDLE) continue;
        advance_missile_state(m, *e.danger_markers[i], dt);
        m.sprite->move(0, m.vertical_speed * dt);
        if (missile_strikes(m)) explode_missile(i);
    }
}

void reset_missile(int index) {
    if (index < 0 || index >= MISSILE_COUNT) return;
    EffectState& e = *effects;
    BallisticMissile& m = e.missiles[index];
    if (m.sprite) {
        park_effect(*m.sprite);
        m.sprite->setRotation(0);
    }
    m.vertical_speed = 0;
    m.state = MISSILE_IDLE;
    m.timer = 0;
    if (e.danger_markers[index]) park_effect(*e.danger_markers[index]);
}

int shoot_down_missile(sf::FloatRect rect) {
    const EffectState& e = *effects;
    for (int i = 0; i < MISSILE_COUNT; ++i) {
        SpriteHandle sprite = e.missiles[i].sprite;
        if (!sprite || !touches(rect, sprite->getGlobalBounds())) continue;
        explode_missile(i);
        return 1;
    }
    return 0;
}

void update_bomb(float dt) {
    if (bomb_parked()) return;
    UnlocatingBomb& b = effects->unlocating_bomb;
    if (!b.landed) {
        fall_bomb(b, dt);
        return;
    }
    b.fuse -= dt;
    if (b.fuse < 0) burst_bomb(b);
}

}  // namespace fw
