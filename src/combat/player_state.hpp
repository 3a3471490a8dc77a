// The player's record that every gameplay module reads (hit box, health,
// steam, velocities, facing), the timers that outlive a level and the damage
// rule: all that enemies and projectiles need of the player, without the
// controller that moves him.
#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>

#include "combat/weapon_state.hpp"
#include "core/animation.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr float PLAYER_WIDTH = 12;
constexpr float PLAYER_HEIGHT = 30;

// Velocity units: velocity_x × 150 and velocity_y × 300 give pixels per second.
constexpr float HORIZONTAL_UNIT = 150;
constexpr float VERTICAL_UNIT = 300;

constexpr float WALK_SPEED = 1;
constexpr float DASH_SPEED = 3;
constexpr float HORIZONTAL_DECAY = 1.8f;  // divisor applied once per frame, not per second
constexpr float SETTLE_SPEED = 0.1f;      // slower than this stops dead
constexpr float JUMP_SPEED = -1.65f;
constexpr float DROP_SPEED = 1;  // pressing down on a platform
constexpr float GRAVITY = 5.81f;
constexpr float MAX_FALL_SPEED = 0.9f;
constexpr float COYOTE_TIME = 0.1f;      // airborne seconds in which a jump still works
constexpr float DASH_LOCK_TIME = 0.13f;  // the dash owns the motion this long
constexpr float DASH_PERIOD = 0.5f;      // between dashes; also the dash's invulnerability
constexpr float DASH_VERTICAL_DAMPING = 1.2f;
constexpr float HIT_COOLDOWN = 2;  // invulnerable seconds after a hit
constexpr float MELEE_PERIOD = 0.5f;

enum PlayerAnimation : int {
    ANIM_RUN = 0,
    ANIM_RISE,
    ANIM_FALL,
    ANIM_IDLE,
    ANIM_DASH,
    ANIM_MELEE,
    PLAYER_ANIMATION_COUNT
};

struct Player {
    SpriteHandle body_sprite = nullptr;
    SpriteHandle arm_sprite = nullptr;  // also the melee attack's picture
    sf::Sound* walk_sound = nullptr;    // the running sound last started
    // 12 x 30; its bottom centre is the player's position. The collision
    // rectangle is this exact box; hit_box_shape only mirrors it in the list.
    sf::FloatRect hit_box{-PLAYER_WIDTH / 2, -PLAYER_HEIGHT, PLAYER_WIDTH, PLAYER_HEIGHT};
    RectangleHandle hit_box_shape = nullptr;
    RectangleHandle arena_outline = nullptr;  // outline of a locked camera zone
    WeaponState weapon;                       // copy of the live record, taken each update
    bool melee_hit_boss = false;
    bool melee_hit_enemies = false;
    int health = 10;  // 0 or less loses the level
    int max_health = 10;
    float steam = 100;
    float max_steam = 100;
    float steam_regen = 10;         // per second
    float steam_regen_delay = 0.5;  // seconds after a dash before steam returns
    float dash_cost = 5;
    float velocity_x = 0;  // x 150 px/s
    float velocity_y = 0;  // x 300 px/s, negative rises
    bool weapon_ready = true;
    bool weapon_busy = false;
    float axe_charge = 0;
    float weapon_cooldown = 0.45454544f;
    int facing = 1;  // 1 right, 0 left
    bool grounded = false;
    sf::Vector2f spawn_point;  // written by the level loader
    std::array<Animation, PLAYER_ANIMATION_COUNT> animations{};
};

inline SceneScoped<Player> player;

// Timers that outlive a level: a new level resets only melee_timer, so the
// others carry over from the previous level.
struct PlayerTimers {
    float hit_cooldown = HIT_COOLDOWN;  // since the last lost point; stops at 2
    float coyote_timer = 0;             // airborne grace: 0 while grounded
    float dash_timer = 0;               // since the last dash started; stops past 0.5
    float melee_timer = 0;              // since the last melee attack started
    float regen_timer = 0;              // since the last dash, for the regeneration delay
};

inline PlayerTimers player_timers;

// The player's position: the bottom centre of the hit box.
inline sf::Vector2f player_position(const Player& p) {
    return {p.hit_box.left + p.hit_box.width / 2, p.hit_box.top + p.hit_box.height};
}

// Puts the hit box's bottom centre on feet.
inline void place_player(Player& p, sf::Vector2f feet) {
    p.hit_box.left = feet.x - p.hit_box.width / 2;
    p.hit_box.top = feet.y - p.hit_box.height;
}

inline void move_player(Player& p, sf::Vector2f by) {
    p.hit_box.left += by.x;
    p.hit_box.top += by.y;
}

// Takes one health point unless a dash or the last hit still protects.
void damage_player();

}  // namespace fw
