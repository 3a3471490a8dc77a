// Bullets, mi-steel shots, grenades and explosions of the game scene: their
// pools, the spawn operations the shooters call, and the one per-frame update
// that moves them and resolves their hits in a fixed order.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include "combat/effects.hpp"  // the drone and cold-breath steps the game frame repeats
#include "combat/hit_kinds.hpp"
#include "combat/projectile_pool.hpp"
#include "core/animation.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr int PLAYER_BULLET_CAPACITY = 5;
constexpr int HOSTILE_BULLET_CAPACITY = 20;
constexpr int MI_STEEL_CAPACITY = 6;  // the rounds the player owns
// Grenades and explosions are only ever a handful at once (the bomb makes
// eleven explosions in one frame); a spawn beyond these is dropped.
constexpr int GRENADE_CAPACITY = 64;
constexpr int EXPLOSION_CAPACITY = 64;

constexpr float PLAYER_BULLET_DEPTH = 39;
constexpr float HOSTILE_BULLET_DEPTH = 0.01f;
constexpr float MI_STEEL_DEPTH = 71;  // behind the level front: the shot sinks into walls
constexpr float BLAST_DEPTH = 16;     // grenades and explosions

constexpr float BULLET_LIFETIME = 2.5f;
constexpr float PLAYER_BULLET_SPEED = 300;
constexpr float HOSTILE_BULLET_SPEED = 150;
constexpr float FAST_HOSTILE_BULLET_SPEED = 300;
constexpr float PROJECTILE_GRAVITY = 5.81f;  // px/s², a slight droop over a bullet's life
constexpr float DEGREES_PER_RADIAN = 57.295776f;

constexpr float MI_STEEL_SPEED = 360;
constexpr float MI_STEEL_FLIGHT_TIME = 2;    // a shot that hits nothing comes back after this
constexpr float MI_STEEL_STUCK_TIME = 20;    // a shot in a wall comes back after this
constexpr float MI_STEEL_BOUNCE_SPEED = 20;  // horizontal speed after a hit or a box
constexpr float MI_STEEL_HIT_LIFT = 280;
constexpr float MI_STEEL_BOX_LIFT = 180;
constexpr float MI_STEEL_ENEMY_DAMAGE = 9;
constexpr float MI_STEEL_BOSS_DAMAGE = 36;
constexpr float PLAYER_BULLET_DAMAGE = 9;

constexpr float GRENADE_FALL_SPEED = 200;
constexpr float GRENADE_FUSE = 3;

constexpr float FRIENDLY_BLAST_DAMAGE = 10;
constexpr float BLAST_BOSS_DAMAGE = 50;

struct Bullet {
    SpriteHandle sprite = nullptr;  // origin at its centre, turned along its flight
    sf::Vector2f velocity;
    float lifetime = 0;  // seconds left
};

// How a shooter fires: where the muzzle sits against the aim, whose bullet
// it is and how fast a hostile one flies. Shooters write it with designated
// fields; spawn_bullet takes it by value.
struct BulletShape {
    float drop = 0;     // taken off the origin's y before aiming
    float forward = 0;  // muzzle distance along the aim
    float side = 0;     // muzzle offset across the aim
    bool from_player = false;
    bool keep_side = false;  // false: side is negated (a weapon aiming left)
    bool fast = false;       // a hostile bullet flies at 300 instead of 150
};

struct MiSteelShot {
    SpriteHandle sprite = nullptr;  // its position is the tip
    sf::Vector2f velocity;
    bool stuck = false;  // in a wall, waiting for the player
    bool spent = false;  // hit a target: back to the player next frame
    float age = 0;
};

struct Grenade {
    SpriteHandle sprite = nullptr;  // origin top-left
    sf::Vector2f velocity;
    float sprite_scale = 1;
    float blast_scale = 1;
    float fuse = 0;
};

struct Explosion {
    SpriteHandle sprite = nullptr;  // origin at the centre of the frame
    Animation animation;
    bool friendly = false;  // made by the player's side
    float scale = 1;
};

struct ProjectileState {
    Pool<Bullet, PLAYER_BULLET_CAPACITY> player_bullets;
    Pool<Bullet, HOSTILE_BULLET_CAPACITY> hostile_bullets;
    Pool<MiSteelShot, MI_STEEL_CAPACITY> mi_steel_shots;
    Pool<Grenade, GRENADE_CAPACITY> grenades;
    Pool<Explosion, EXPLOSION_CAPACITY> explosions;
    Explosion explosion_template;  // the animation of a new explosion
    const sf::Texture* player_bullet_texture = nullptr;
    const sf::Texture* hostile_bullet_texture = nullptr;
    const sf::Texture* mi_steel_texture = nullptr;
    const sf::Texture* grenade_texture = nullptr;
    const sf::Texture* explosion_texture = nullptr;
};

inline SceneScoped<ProjectileState> projectiles;

// Empties every pool at level start, loads the textures and creates the
// effects of effects.hpp (the game scene does not create those itself).
void reset_projectile_pools();
// Moves every projectile and resolves its hits; aim is the mouse in the world.
void update_projectiles(sf::Vector2f aim, float dt);

// A full pool drops the shot. Returns the shape the bullet left with: side
// negated unless keep_side (unchanged when the pool dropped the shot).
BulletShape spawn_bullet(sf::Vector2f origin, sf::Vector2f target, BulletShape shape, float scale);

// Where a shot leaves a weapon held drop above origin, with its muzzle forward
// along the aim and side across it, and the angle (radians) from there to the
// target.
struct AimedShot {
    sf::Vector2f muzzle;
    float angle = 0;
};
AimedShot aim_shot(sf::Vector2f origin, sf::Vector2f target, float drop, float forward, float side);
// Gravity pulls a shot down a little; it keeps pointing where it flies.
void fly_with_gravity(sf::Sprite& sprite, sf::Vector2f& velocity, float dt);
void spawn_grenade(sf::Vector2f position, float sprite_scale, float blast_scale);
// Explodes grenade index now; the last grenade takes its place.
void detonate_grenade(int index);
// Deals the explosion's damage at once; the sound plays even if it is dropped.
void spawn_explosion(sf::Vector2f position, bool friendly, float scale);

// The steps of update_projectiles.
void update_player_bullets(float dt);
void update_hostile_bullets(float dt);
void update_mi_steel_shots(float dt);
void update_grenades(float dt);
void animate_explosions(float dt);

// Whether rect touches the level's walls: the push-out sums against the
// colliders, non-zero on either axis (pushes that cancel out are no contact).
bool touches_colliders(sf::FloatRect rect);
// What lands a falling rect: (horizontal wall push, total lift from the
// platforms, walls and boxes), each measured on rect itself. A lift of 0 means
// it is still in the air; sideways box pushes never stop a fall.
sf::Vector2f landing_push(sf::FloatRect rect);
// Detonates the last grenade rect touches; false when it touches none.
bool detonate_touched_grenade(sf::FloatRect rect);

}  // namespace fw
