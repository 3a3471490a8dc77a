// Grenades and explosions: a grenade falls until it lands, then waits for its
// fuse; an explosion hurts once, when it appears, and then only plays out.
#include "combat/boxes.hpp"
#include "combat/game_sounds.hpp"
#include "combat/hit_targets.hpp"
#include "combat/player_state.hpp"
#include "combat/projectiles.hpp"
#include "core/render_list.hpp"
#include "level/push_out.hpp"

namespace fw {

namespace {

// A landed grenade keeps velocity 0 for good: it hangs where it landed even
// when the box under it breaks.
void land_grenade(Grenade& g) {
    const sf::Vector2f push = landing_push(g.sprite->getGlobalBounds());
    if (push.y == 0) return;
    g.sprite->move(push);
    g.velocity.y = 0;
}

void blast_damage(sf::FloatRect r, bool friendly) {
    if (friendly) {
        strike(TARGET_ENEMIES, FRIENDLY_BLAST_DAMAGE, r, HIT_HEAVY);
    } else if (touches(r, player->hit_box)) {
        damage_player();
    }
    strike(TARGET_BOSS, BLAST_BOSS_DAMAGE, r, HIT_HEAVY);
}

}  // namespace

sf::Vector2f landing_push(sf::FloatRect rect) {
    const sf::Vector2f walls = push_out_colliders(rect, PUSH_SHORTER);
    return {walls.x, push_up_pass_through(rect).y + walls.y + push_out_boxes(rect, PUSH_SHORTER).y};
}

void spawn_grenade(sf::Vector2f position, float sprite_scale, float blast_scale) {
    ProjectileState& s = *projectiles;
    if (s.grenades.full()) return;
    SpriteHandle sprite = make_sprite(s.grenade_texture, position, sprite_scale, BLAST_DEPTH);
    s.grenades.append({sprite, {0, GRENADE_FALL_SPEED}, sprite_scale, blast_scale, GRENADE_FUSE});
}

void detonate_grenade(int index) {
    auto& grenades = projectiles->grenades;
    const Grenade g = grenades[index];
    spawn_explosion(g.sprite->getPosition(), false, g.blast_scale);
    remove_drawable(g.sprite);
    grenades.remove_by_swap(index);
}

void spawn_explosion(sf::Vector2f position, bool friendly, float scale) {
    play_one_shot(SOUND_EXPLOSION);
    ProjectileState& s = *projectiles;
    if (s.explosions.full()) return;
    SpriteHandle sprite = make_sprite(s.explosion_texture, position, scale, BLAST_DEPTH);
    Explosion e = s.explosion_template;
    const sf::IntRect first = e.animation.frame;
    sprite->setTextureRect(first);
    sprite->setOrigin(first.width / 2.0f, first.height / 2.0f);
    e.sprite = sprite;
    e.animation.elapsed = 0;
    e.friendly = friendly;
    e.scale = scale;
    s.explosions.append(e);
    // Only here: a running explosion never hurts what walks into it.
    blast_damage(sprite->getGlobalBounds(), friendly);
}

void update_grenades(float dt) {
    auto& grenades = projectiles->grenades;
    for (int i = grenades.count - 1; i >= 0; --i) {
        Grenade& g = grenades[i];
        land_grenade(g);
        g.fuse -= dt;
        if (g.fuse < 0) {
            detonate_grenade(i);
        } else {
            g.sprite->move(g.velocity * dt);
        }
    }
}

void animate_explosions(float dt) {
    auto& explosions = projectiles->explosions;
    int i = 0;
    while (i < explosions.count) {
        Explosion& e = explosions[i];
        if (advance_animation(e.animation, *e.sprite, dt)) {
            ++i;
            continue;
        }
        if (e.animation.loops) {
            ++i;
            continue;
        }
        // The last explosion moves into this slot and is animated next.
        remove_drawable(e.sprite);
        explosions.remove_by_swap(i);
    }
}

}  // namespace fw
