// The level's small machines acting on the player: move zones, conveyor
// pictures, blueprint pickups, steam jets and presses.
#pragma once

#include <array>
#include <string_view>

#include "level/level.hpp"

namespace fw {

// What picking up a blueprint does on one level.
enum PickupEffect : int {
    PICKUP_NOTHING = 0,
    PICKUP_SCORE,
    PICKUP_UNLOCK_MAIN,
    PICKUP_UNLOCK_SECOND
};

struct PickupRule {
    PickupEffect effect;
    int value;  // points, or the weapon bit to unlock
};

constexpr int PICKUP_KINDS = 8;  // kinds 0..7 of a blueprint's name
constexpr int OWNED_BLUEPRINT_SCORE = 2500;

// Row = level index 0 and 1; other levels' blueprints do nothing.
constexpr std::array<std::array<PickupRule, PICKUP_KINDS>, 2> PICKUP_RULES = {{
    {{{PICKUP_NOTHING, 0},
      {PICKUP_UNLOCK_SECOND, 0},  // kamikaze drone
      {PICKUP_NOTHING, 0},
      {PICKUP_NOTHING, 0},
      {PICKUP_NOTHING, 0},
      {PICKUP_NOTHING, 0},
      {PICKUP_NOTHING, 0},
      {PICKUP_NOTHING, 0}}},
    {{{PICKUP_NOTHING, 0},
      {PICKUP_SCORE, 2500},
      {PICKUP_SCORE, 5000},
      {PICKUP_UNLOCK_MAIN, 1},  // steam-powered axe
      {PICKUP_SCORE, 1000},
      {PICKUP_SCORE, 2500},
      {PICKUP_UNLOCK_MAIN, 2},      // mi-steel launcher
      {PICKUP_UNLOCK_SECOND, 1}}},  // cold breath
}};
static_assert(PICKUP_RULES[1][7].effect == PICKUP_UNLOCK_SECOND, "kind 7 is the cold breath");

constexpr float JET_REST = 5;  // seconds a non-looping jet rests between blows
constexpr float PRESS_CYCLE_END = 6;
constexpr float PRESS_STROKE_START = -0.5f;  // the stroke runs from here to 0
constexpr float PRESS_RISE_END = 3;

struct MoveDirection {
    std::string_view type;
    float dx;
    float dy;
};

constexpr std::array<MoveDirection, 4> MOVE_DIRECTIONS = {{
    {"RIGHT", 1, 0},
    {"LEFT", -1, 0},
    {"DOWN", 0, 1},
    {"UP", 0, -1},
}};

// Carries the player by every move zone the hit box overlaps.
void apply_move_zones(float dt);
// Conveyors, pickups, jets and presses, once per frame of play.
void update_level_mechanics(float dt);

void animate_conveyors(float dt);
void collect_pickups(const sf::FloatRect& r);
// Applies a blueprint of kind on level; true when the score changed.
bool apply_pickup(int level_index, int kind);
void update_jets(const sf::FloatRect& r, float dt);
void update_presses(const sf::FloatRect& r, float dt);

}  // namespace fw
