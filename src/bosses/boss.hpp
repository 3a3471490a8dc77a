// The level's boss: its kind and records, the health the rest of the game
// reads, its assembly from part sprites, the hit test the weapons and
// projectiles call, damage and death, and the body the player stands on.
// One boss per level; a kind other than the steam tank or the hover boss has
// no parts and never fights.
#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "combat/hit_kinds.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

enum BossKind : int { BOSS_NONE = 0, BOSS_STEAM_TANK = 1, BOSS_HOVER = 2 };

constexpr float NO_FIGHT = -1;  // boss_health while no fight runs
constexpr float NO_FLASH = -1;  // boss_flash_time while no freezing hit is counted

constexpr int TANK_PART_COUNT = 8;
constexpr int TANK_BOX_COUNT = 4;
constexpr int HOVER_PART_COUNT = 16;
constexpr int HOVER_BOX_COUNT = 13;
constexpr int HOVER_PLATE_COUNT = 5;
constexpr int HOVER_FIRST_PLATE_BOX = 8;  // boxes 8..12 are the armour plates
constexpr int PLATE_HITS = 2;

constexpr float PART_DEPTH = 10;  // part i is drawn at 10 + 0.1 i
constexpr float PART_DEPTH_STEP = 0.1f;
constexpr float BOSS_REWARD = 5000;     // points for the kill
constexpr float INERT_BOSS_AT = -1000;  // where levels without a fight park their boss

// Parts with a role in the fight.
constexpr int REFERENCE_PART = 2;  // where the boss stands: the tank's track, the hover body
constexpr int TANK_LAUNCHER = 1;
constexpr int TANK_TRACK = REFERENCE_PART;
constexpr int TANK_LEFT_CANNON = 5;
constexpr int TANK_RIGHT_CANNON = 7;
constexpr int HOVER_GUN = 0;
constexpr int HOVER_BODY = REFERENCE_PART;
constexpr int HOVER_DROP_POINT = 6;

// Boss tint colours.
constexpr std::array<std::uint8_t, 4> FREEZE_TINT = {180, 180, 255, 255};
constexpr std::array<std::uint8_t, 4> BROKEN_PLATE_TINT = {44, 42, 41, 255};

struct SteamTank {
    std::array<SpriteHandle, TANK_PART_COUNT> parts{};
    std::array<sf::FloatRect, TANK_BOX_COUNT> hit_boxes{};
    float cannon_timer = 0;                // seconds until the next cannon shot
    float missile_timer = 0;               // seconds until the next missile
    float near_timer = 0;                  // seconds the player has spent too close
    bool retreating = false;               // while driving away at full speed
    std::array<std::uint8_t, 3> unused{};  // explicit: equal records are equal bytes
};

struct HoverBoss {
    std::array<SpriteHandle, HOVER_PART_COUNT> parts{};
    std::array<sf::FloatRect, HOVER_BOX_COUNT> hit_boxes{};
    float edge_timer = 0;    // seconds the player has stood beyond an arena edge
    float phase_timer = 0;   // seconds left in the phase (and the bomb's count-down)
    float speed_factor = 0;  // slows movement and stretches attack intervals
    float shot_timer = 0;    // seconds until the next bullet
    float bomb_timer = 0;    // seconds until the next grenade
    std::array<int, HOVER_PLATE_COUNT> plate_hits{};
    int developer_keys_down = 0;  // the keys held last frame, one bit each: they act once per press
    bool bomb_out = false;        // while the large bomb is in the level
    std::array<std::uint8_t, 3> unused{};  // explicit: equal records are equal bytes
};

// Either boss's engine, a loop the fight starts and stops.
inline constexpr const char* TRACKS_SOUND = "Assets/Sounds/tracks_move.ogg";
constexpr float TRACKS_SOUND_VOLUME = 1.0f;

// Everything about the boss, plain data (handles into the render list and the
// sound registry), so the whole record can be copied and put back.
struct BossState {
    sf::Sound* tracks_sound = nullptr;
    BossKind boss_kind = BOSS_NONE;
    float boss_health = NO_FIGHT;  // −1: before the fight, after the death, or no boss
    float boss_flash_time = NO_FLASH;
    int boss_state = 0;          // movement state (see boss_behaviour.hpp)
    int tank_mode = 0;           // the tank's reading of where the player stands
    float reference_height = 0;  // y of part 2 when the level started; 0 without a boss
    // Only the record of boss_kind is live; the other stays empty.
    SteamTank tank;
    HoverBoss hover;
};
// Boss worlds are copied and compared by bytes: plain data without padding
// (each flag with its explicit spare bytes takes the four bytes counted).
static_assert(std::is_trivially_copyable_v<BossState>);
static_assert(sizeof(SteamTank) == sizeof(SteamTank::parts) + sizeof(SteamTank::hit_boxes) + 4 * 4);
static_assert(sizeof(HoverBoss) == sizeof(HoverBoss::parts) + sizeof(HoverBoss::hit_boxes) + 7 * 4 +
                                       sizeof(HoverBoss::plate_hits));
static_assert(sizeof(BossState) ==
              sizeof(sf::Sound*) + 6 * 4 + sizeof(SteamTank) + sizeof(HoverBoss));

inline SceneScoped<BossState> boss_state;

inline bool boss_fight_running() {
    return boss_state->boss_health != NO_FIGHT;
}

// Assembles the boss of kind level + 1 at position (its floor point), after
// removing any boss set up before in this level.
void setup_boss(int level, sf::Vector2f position);
// Damages the boss where rect touches a box that takes hit_kind; true when
// rect touched any box of a fighting boss (damage done or not).
bool hit_boss(float damage, sf::FloatRect rect, HitKind hit_kind);
// Lowers the health; a hit on the standing tank makes it retreat; death at
// 0 or below pays the reward and removes the boss.
void damage_boss(float damage);
// Tints every part for the freeze and starts counting the flash.
void flash_boss();
// Removes the boss's parts from the screen and zeroes its boxes: no fight.
void reset_boss(int kind);
// Moves every part and every hit box of the boss.
void move_boss(sf::Vector2f offset);
// Push-out sums of rect against the boss's body boxes (axis 0 horizontal,
// 1 vertical, other values by the shorter overlap).
sf::Vector2f push_out_boss_body(sf::FloatRect rect, int axis);

// The current boss's parts and hit boxes; empty for a kind without a body.
std::span<const SpriteHandle> boss_parts();
std::span<const sf::FloatRect> boss_hit_boxes();
// Whether the level's boss is still to be beaten: assembled and not yet dead.
bool boss_present();
// Colours every part of the boss.
void tint_boss(sf::Color c);
// Whether hit box `box` of the current boss is damaged by hit_kind.
bool boss_box_takes(int box, HitKind hit_kind);

// One frame of the boss's behaviour; p is the player's position.
void update_boss(sf::Vector2f p, float dt);

}  // namespace fw
