// The projectile pools, the bullets, and the frame order of every projectile.
#include "combat/projectiles.hpp"

#include <cmath>

#include "combat/boxes.hpp"
#include "combat/hit_targets.hpp"
#include "combat/player_state.hpp"
#include "combat/weapon_state.hpp"
#include "core/rect.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "level/elevators.hpp"
#include "level/push_out.hpp"

namespace fw {

namespace {

// Four 16 by 16 frames of 0.1 s each, played once: 0.4 s in all. The sprite is null because this
// is only the pattern that reset_projectile_pools copies into the state.
const Explosion EXPLOSION_TEMPLATE{
    nullptr, {sf::IntRect(0, 0, 16, 16), false, 4, 0.1f, 0}, false, 1};

template <class P>
void remove_bullet(P& pool, int i) {
    // The sprite has to go first: once the pool drops entry i, that slot no longer leads to this
    // bullet's sprite.
    remove_drawable(pool[i].sprite);
    pool.remove_keeping_order(i);
}

// The first thing a player bullet strikes, in this order; true when it hit.
bool player_bullet_hits(sf::FloatRect r) {
    // Only a sideways push from a box counts as a hit. Each test acts on what it hits, so
    // returning at the first success lets one bullet affect one kind of target.
    if (hit_boxes(r).x != 0) return true;
    if (strike(TARGET_ENEMIES, PLAYER_BULLET_DAMAGE, r, HIT_BULLET)) return true;
    if (strike(TARGET_BOSS, PLAYER_BULLET_DAMAGE, r, HIT_BULLET)) return true;
    if (press_elevator_button(r) != 0) return true;
    if (shoot_down_missile(r) != 0) return true;
    return detonate_touched_grenade(r);
}

bool hostile_bullet_stopped(sf::FloatRect r) {
    const sf::Vector2f walls = push_out_colliders(r, PUSH_SHORTER);
    // Unlike the player's bullets, hostile ones are also stopped by pass-through platforms. The
    // vertical pushes are summed before the test, so 3 and -3 cancel and the bullet flies on.
    const float lift = push_up_pass_through(r).y;
    return walls.x != 0 || walls.y + lift != 0;
}

// Each bullet, newest first, ages by dt and leaves the pool when its time is
// up or when strikes (given its bounds) reports that it struck something;
// otherwise it flies on. A strike may remove grenades but never bullets, so
// i is still the bullet that struck.
template <class P, class Strikes>
void update_bullets(P& pool, float dt, Strikes strikes) {
    for (int i = pool.count - 1; i >= 0; --i) {
        Bullet& b = pool[i];
        b.lifetime -= dt;
        // The lifetime is tested first, so an expired bullet strikes nothing. The bounds are those
        // from before this frame's move; the new position is tested next frame.
        if (b.lifetime <= 0 || strikes(b.sprite->getGlobalBounds())) {
            remove_bullet(pool, i);
            continue;
        }
        fly_with_gravity(*b.sprite, b.velocity, dt);
    }
}

}  // namespace

void fly_with_gravity(sf::Sprite& sprite, sf::Vector2f& velocity, float dt) {
    // Speed changes before the move, so this frame's step already includes its gravity. Over a
    // full 2.5 s life this adds about 14.5 px/s downwards, which turns a level 300 px/s shot by
    // less than 3 degrees.
    velocity.y += PROJECTILE_GRAVITY * dt;
    sprite.move(velocity.x * dt, velocity.y * dt);
    sprite.setRotation(std::atan2(velocity.y, velocity.x) * DEGREES_PER_RADIAN);
}

AimedShot aim_shot(sf::Vector2f origin, sf::Vector2f target, float drop, float forward,
                   float side) {
    const sf::Vector2f base{origin.x, origin.y - drop};
    const float a0 = std::atan2(target.y - base.y, target.x - base.x);
    // Forward runs along (cos, sin) and side along (-sin, cos), so aiming right puts the muzzle at
    // base + (forward, side).
    const sf::Vector2f muzzle{base.x + forward * std::cos(a0) - side * std::sin(a0),
                              base.y + forward * std::sin(a0) + side * std::cos(a0)};
    // The angle is taken again from the muzzle, since a side offset would otherwise make the shot
    // miss. With base (0, 0), target (100, 0), forward 10 and side 5, the muzzle is (10, 5) and
    // the angle about -0.055.
    return {muzzle, std::atan2(target.y - muzzle.y, target.x - muzzle.x)};
}

bool touches_colliders(sf::FloatRect rect) {
    const sf::Vector2f sum = push_out_colliders(rect, PUSH_SHORTER);
    return sum.x != 0 || sum.y != 0;
}

bool detonate_touched_grenade(sf::FloatRect rect) {
    auto& grenades = projectiles->grenades;
    for (int i = grenades.count - 1; i >= 0; --i) {
        if (!touches(rect, grenades[i].sprite->getGlobalBounds())) continue;
        detonate_grenade(i);
        // Stopping after one detonation matters: the last grenade has just moved into slot i.
        return true;
    }
    return false;
}

void reset_projectile_pools() {
    ProjectileState& s = *projectiles;
    // This also clears the texture pointers and the template, so everything below must come after
    // it.
    s = ProjectileState{};
    s.player_bullet_texture = load_texture("Assets/Sprites/bullet.png");
    s.hostile_bullet_texture = load_texture("Assets/Sprites/bullet_boss.png");
    s.mi_steel_texture = load_texture("Assets/Sprites/mi-steel_ammo.png");
    s.grenade_texture = load_texture("Assets/Sprites/Grenade_Boss.png");
    create_secondary_effects();
    create_boss_attack_effects();
    s.explosion_texture = load_texture("Assets/Sprites/explosion.png");
    s.explosion_template = EXPLOSION_TEMPLATE;
}

BulletShape spawn_bullet(sf::Vector2f origin, sf::Vector2f target, BulletShape shape, float scale) {
    ProjectileState& s = *projectiles;
    const bool mine = shape.from_player;
    // Checked before make_sprite, so a dropped shot leaves no sprite in the render list.
    if (mine ? s.player_bullets.full() : s.hostile_bullets.full()) return shape;
    const sf::Texture* texture = mine ? s.player_bullet_texture : s.hostile_bullet_texture;
    SpriteHandle sprite =
        make_sprite(texture, {0, 0}, scale, mine ? PLAYER_BULLET_DEPTH : HOSTILE_BULLET_DEPTH);
    sprite->setOrigin(centre_of(sprite->getLocalBounds()));

    // shape is this call's own copy. A side of 4 becomes -4 here, and that value both places the
    // muzzle and is returned.
    if (!shape.keep_side) shape.side = -shape.side;
    const AimedShot shot = aim_shot(origin, target, shape.drop, shape.forward, shape.side);
    const float a = shot.angle;
    float speed = PLAYER_BULLET_SPEED;
    if (!mine) speed = shape.fast ? FAST_HOSTILE_BULLET_SPEED : HOSTILE_BULLET_SPEED;

    sprite->setPosition(shot.muzzle);
    sprite->setRotation(a * DEGREES_PER_RADIAN);
    const Bullet bullet{sprite, {speed * std::cos(a), speed * std::sin(a)}, BULLET_LIFETIME};
    if (mine) {
        s.player_bullets.append(bullet);
    } else {
        s.hostile_bullets.append(bullet);
    }
    return shape;
}

void update_player_bullets(float dt) {
    update_bullets(projectiles->player_bullets, dt,
                   [](sf::FloatRect r) { return touches_colliders(r) || player_bullet_hits(r); });
}

void update_hostile_bullets(float dt) {
    update_bullets(projectiles->hostile_bullets, dt, [](sf::FloatRect r) {
        // Walls, platforms and boxes are tested before the player, so cover touched in the same
        // frame absorbs the bullet and no damage is dealt.
        if (hostile_bullet_stopped(r) || hit_boxes(r).x != 0) return true;
        if (!touches(r, player->hit_box)) return false;
        damage_player();
        return true;
    });
}

void update_projectiles(sf::Vector2f aim, float dt) {
    // Bullets and drones run before update_grenades, so a grenade they detonate is gone before the
    // grenades move. Explosions spawned by these earlier steps are already in the pool when
    // animate_explosions runs.
    update_player_bullets(dt);
    update_hostile_bullets(dt);
    update_mi_steel_shots(dt);
    update_missiles(dt);
    if (weapon.secondary_weapon == SECONDARY_DRONE) update_drones(aim, dt);
    if (weapon.secondary_weapon == SECONDARY_COLD_BREATH) update_cold_breath(dt);
    update_grenades(dt);
    animate_explosions(dt);
    update_bomb(dt);
}

}  // namespace fw
