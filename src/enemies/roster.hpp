// The nine enemy kinds, their fixed statistics, the live enemies of the level
// and the two operations that fill the roster when a level loads.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <array>
#include <cstdint>
#include <vector>

#include "core/animation.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

// The family follows from the value alone: below 3 drone, 3..5 spider,
// 6..8 shooter.
enum EnemyKind : int {
    ENEMY_DRONE_SMALL = 0,
    ENEMY_DRONE_MEDIUM = 1,
    ENEMY_DRONE_LARGE = 2,
    ENEMY_SPIDER_SMALL = 3,
    ENEMY_SPIDER_MEDIUM = 4,
    ENEMY_SPIDER_LARGE = 5,
    ENEMY_SHOOTER_SMALL = 6,
    ENEMY_SHOOTER_MEDIUM = 7,
    ENEMY_SHOOTER_LARGE = 8,
    ENEMY_RANDOM = 9,  // spawn input only: replaced by a random kind 0..8
};

constexpr int ENEMY_KIND_COUNT = 9;

constexpr bool is_drone(int kind) {
    return kind >= 0 && kind < 3;
}
constexpr bool is_spider(int kind) {
    return kind >= 3 && kind < 6;
}
constexpr bool is_shooter(int kind) {
    return kind >= 6 && kind < 9;
}

// One row of the fixed per-kind table, before its texture is loaded.
struct EnemyRow {
    const char* texture_path;
    int armour;             // damage is divided by armour + 1
    float health;           // of a new enemy
    float max_speed;        // movement units (70 px/s across, 50 px/s up and down)
    float jump_speed;       // vertical units: a walker's jump and its fall cap
    float attack_interval;  // seconds between grenades or bullets
    int score_value;        // points when it dies
};

constexpr float ENEMY_MAX_SPEED = 1.0f;
constexpr float ENEMY_JUMP_SPEED = 4.720924377441406f;

// Kind 0 is a drone that borrows the small spider picture: there is no
// small drone picture.
constexpr std::array<EnemyRow, ENEMY_KIND_COUNT> ENEMY_ROWS = {{
    {"Assets/Sprites/spider_small.png", 0, 1, ENEMY_MAX_SPEED, ENEMY_JUMP_SPEED, 1.5f, 50},
    {"Assets/Sprites/drone_medium.png", 0, 2, ENEMY_MAX_SPEED, ENEMY_JUMP_SPEED, 1.5f, 100},
    {"Assets/Sprites/drone_large.png", 0, 3, ENEMY_MAX_SPEED, ENEMY_JUMP_SPEED, 1.5f, 200},
    {"Assets/Sprites/spider_small.png", 2, 2, ENEMY_MAX_SPEED, ENEMY_JUMP_SPEED, 0.0f, 50},
    {"Assets/Sprites/spider_medium.png", 2, 3, ENEMY_MAX_SPEED, ENEMY_JUMP_SPEED, 0.0f, 100},
    {"Assets/Sprites/spider_large.png", 2, 4, ENEMY_MAX_SPEED, ENEMY_JUMP_SPEED, 0.0f, 200},
    {"Assets/Sprites/spider_small.png", 3, 1, ENEMY_MAX_SPEED, ENEMY_JUMP_SPEED, 1.0f, 50},
    {"Assets/Sprites/spider_medium.png", 3, 2, ENEMY_MAX_SPEED, ENEMY_JUMP_SPEED, 1.0f, 100},
    {"Assets/Sprites/spider_large.png", 3, 3, ENEMY_MAX_SPEED, ENEMY_JUMP_SPEED, 1.0f, 200},
}};
static_assert(ENEMY_ROWS.size() == ENEMY_RANDOM, "one row per real kind, none for the random one");
static_assert(ENEMY_ROWS[ENEMY_SPIDER_SMALL].attack_interval == 0, "spiders hurt by contact");

// Animated drones: the strip of each kind (frames laid out left to right).
// Frame 0 is at the strip's top-left corner.
struct DroneStrip {
    int frame_width;
    int frame_height;
    int frame_count;
    float frame_time;
};
constexpr DroneStrip MEDIUM_DRONE_STRIP{22, 11, 8, 0.2f};
constexpr DroneStrip LARGE_DRONE_STRIP{28, 18, 8, 0.2f};

constexpr float ENEMY_ZONE_MARGIN = 16;  // a zone reaches this far past its trigger
constexpr float ENEMY_DEPTH = 1;

struct EnemyStats {
    const sf::Texture* texture = nullptr;
    int armour = 0;
    float health = 0;
    float max_speed = 0;
    float jump_speed = 0;
    float attack_interval = 0;
    int score_value = 0;
};

// Path-search result and movement wish: opposite flags are never both set.
struct Steering {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
};

struct Enemy {
    SpriteHandle sprite = nullptr;  // origin at its bottom centre: it stands on its position
    EnemyKind kind = ENEMY_DRONE_SMALL;
    sf::Vector2f velocity;  // movement units, y down
    Steering steer;
    sf::FloatRect zone;   // its trigger grown by ENEMY_ZONE_MARGIN on every side
    Animation animation;  // frame_time 0: the whole texture, not animated
    float health = 0;
    float slow_time = 0;    // seconds of freeze left
    float slow_factor = 0;  // frame-time divisor while frozen
    float attack_clock = 0;
    float repath_clock = 0;
    float flash_time = 0;  // seconds of red hit flash left
};

struct EnemyState {
    std::array<EnemyStats, ENEMY_KIND_COUNT> enemy_stats{};
    // Live enemies; a death moves the last record into the hole (swap-remove).
    std::vector<Enemy> enemies;
    int engaged_enemy_count = 0;  // enemies whose zone held the player this frame
};

inline SceneScoped<EnemyState> enemy_state;

// The size an enemy of kind shows with a picture of this size: one frame of
// an animated drone's strip, else the whole picture.
inline sf::Vector2f enemy_frame_size(int kind, sf::Vector2u picture) {
    const DroneStrip* strip = kind == ENEMY_DRONE_MEDIUM  ? &MEDIUM_DRONE_STRIP
                              : kind == ENEMY_DRONE_LARGE ? &LARGE_DRONE_STRIP
                                                          : nullptr;
    if (strip) {
        return {static_cast<float>(strip->frame_width), static_cast<float>(strip->frame_height)};
    }
    return {static_cast<float>(picture.x), static_cast<float>(picture.y)};
}

// Clears the previous level's enemies and path searches, and loads the
// statistics table.
void init_enemies();
// Adds one enemy standing at position, bound to trigger; kind 9 draws a
// random kind. Kinds outside 0..9 spawn nothing.
void spawn_enemy(sf::Vector2f position, int kind, sf::FloatRect trigger);
// Shows the animation frame its elapsed time has reached; past the last frame
// the loop starts again from the first (the picture stays one frame longer).
void show_current_frame(Enemy& e);

}  // namespace fw
