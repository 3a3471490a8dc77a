// The special effects made once per level and reused: the player's kamikaze
// drones and cold breath, the steam tank's ballistic missiles with their danger
// markers, and the hover boss's unlocating bomb. A parked effect rests at
// (0, 0) with scale 0, so nothing shows in the map's top-left corner; a launch
// gives it its scale back.
#pragma once

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <type_traits>

#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr int DRONE_COUNT = 3;
constexpr int MISSILE_COUNT = 4;
constexpr float EFFECT_DEPTH = 39;  // drones, breath, missiles and markers
constexpr float BOMB_DEPTH = 16;

// Kamikaze drones: launched behind the player's shoulder, they steer at the
// aim point and blow up on whatever they touch.
inline constexpr const char* DRONE_SOUND = "Assets/Sounds/drone_sound.ogg";
constexpr float DRONE_SOUND_VOLUME = 0.25f;
constexpr float DRONE_LIFETIME = 3;          // seconds of age (two steps a frame: ~1.5 s of play)
constexpr float DRONE_SPACING = 16;          // drones push apart until this far between centres
constexpr float DRONE_TURN_RATE = 300;       // degrees per second
constexpr float DRONE_SPEED = 180;           // pixels per second
constexpr float DRONE_LAUNCH_HEADING = -90;  // straight up
constexpr float DRONE_LAUNCH_SIDE = 12;      // behind the player, away from the aim
constexpr float DRONE_LAUNCH_RISE = 23.5f;   // above the feet
constexpr float DRONE_DAMAGE = 10;
constexpr float DRONE_BLAST_SCALE = 3;

// The cold breath: a slow frost puff that freezes the first thing it meets.
constexpr float COLD_BREATH_SPEED = 100;
constexpr float COLD_BREATH_DROP = 21.5f;
constexpr float COLD_BREATH_FORWARD = 5;
constexpr float COLD_BREATH_LIFETIME = 3;
constexpr float COLD_BREATH_DAMAGE = 1;

// Ballistic missiles: up out of the launcher, over to the target column at the
// turning height, a pause with the danger marker shown, then straight down.
constexpr float MISSILE_LAUNCH_SPEED = 400;  // climbing, and diving
constexpr float MISSILE_LAUNCH_TIME = 1;
constexpr float MISSILE_TURN_HEIGHT = 620;  // world y
constexpr float MISSILE_AIM_TIME = 3;
constexpr float MISSILE_BLAST_SCALE = 3;

// The unlocating bomb: falls, lands, and after its fuse bursts into a row of
// eleven explosions.
constexpr float BOMB_FALL_SPEED = 200;
constexpr float BOMB_FUSE = 1;
constexpr float BOMB_PARKED_BELOW = 3;  // x or y under this: the bomb is parked
constexpr float BOMB_BLAST_SCALE = 5;
constexpr float BOMB_BLAST_STEP = 2.6f;  // x spacing per unit of the offsets below
constexpr std::array<int, 11> BOMB_BLAST_OFFSETS = {-75, -60, -45, -30, -15, 0, 15, 30, 45, 60, 75};

struct KamikazeDrone {
    SpriteHandle sprite = nullptr;  // origin at its centre, turned to its heading
    sf::Music* sound = nullptr;     // null: this drone flies silently
    float heading = 0;              // degrees; 0 along +x, 90 down
    float age = 0;                  // seconds since launch
    bool active = false;
};

struct ColdBreath {
    SpriteHandle sprite = nullptr;  // origin at its centre, turned along its flight
    sf::Vector2f velocity;
    float age = 0;
    bool active = false;
};

enum MissileState : int {
    MISSILE_LAUNCH = 0,  // climbing for a fixed time
    MISSILE_CLIMB = 1,   // climbing to the turning height
    MISSILE_AIM = 2,     // hanging above the target: cannot collide
    MISSILE_DIVE = 3,    // falling on the target
    MISSILE_IDLE = 4,    // parked, free for a launch
};

struct BallisticMissile {
    SpriteHandle sprite = nullptr;  // origin at its centre, nose up until it turns
    float vertical_speed = 0;       // negative climbs
    float target_x = 0;             // the column it dives on
    float floor_y = 0;              // where its danger marker stands: the boss's floor
    MissileState state = MISSILE_IDLE;
    float timer = 0;
};

struct UnlocatingBomb {
    SpriteHandle sprite = nullptr;  // origin at the middle of its bottom edge
    float vertical_speed = 0;
    float fuse = BOMB_FUSE;  // counts down once landed
    bool landed = false;
};

// Plain data (handles into the render list and the sound registry), so the
// whole record can be copied and put back.
struct EffectState {
    std::array<KamikazeDrone, DRONE_COUNT> drones{};
    ColdBreath cold_breath;
    std::array<BallisticMissile, MISSILE_COUNT> missiles{};
    std::array<SpriteHandle, MISSILE_COUNT> danger_markers{};  // marker i belongs to missile i
    UnlocatingBomb unlocating_bomb;
};

static_assert(std::is_trivially_copyable_v<EffectState>, "copied and put back as a whole");

inline SceneScoped<EffectState> effects;

// Creation at level start, from inside reset_projectile_pools.
void create_secondary_effects();
void create_boss_attack_effects();

// One step of each effect; the game frame steps the chosen secondary effect
// a second time after update_projectiles.
void update_drones(sf::Vector2f aim, float dt);
void update_cold_breath(float dt);
void update_missiles(float dt);
void update_bomb(float dt);

// 1 when rect touched a missile, which then explodes; else 0.
int shoot_down_missile(sf::FloatRect rect);
// Parks missile index and hides its marker; an index outside 0..3 is ignored.
void reset_missile(int index);

// The player's secondary-weapon launches; p is the player's position. A
// launch with nothing free to launch does nothing.
void launch_kamikaze_drone(sf::Vector2f p, int aim_facing);
void launch_cold_breath(sf::Vector2f p, sf::Vector2f aim);

// The boss attacks. The steam tank's missile leaves its launcher for the
// column target_x (the first idle missile; none when all four fly), its
// danger marker standing at floor_y. The hover boss's bomb falls from position.
void launch_missile(sf::Vector2f launcher, float target_x, float floor_y);
void drop_bomb(sf::Vector2f position);
// True while the bomb rests parked: never dropped, or exploded since.
bool bomb_parked();

}  // namespace fw
