// How a boss fights: when the fight starts, how the steam tank reads where the
// player stands, how either boss moves, turns its guns and attacks. Both
// arenas are fixed world coordinates of the first two levels' maps.
#pragma once

#include <SFML/System/Vector2.hpp>

namespace fw {

// boss_state values of the steam tank.
enum TankState : int { TANK_STANDING = 0, TANK_DRIVING_LEFT = 1, TANK_DRIVING_RIGHT = 2 };
// boss_state values of the hover boss.
enum HoverState : int {
    HOVER_UNFOLDING = 1,  // the lower parts slide out
    HOVER_LOW = 2,        // hovering at y 180, shooting
    HOVER_HIGH = 3,       // hovering at y 100, shooting and dropping grenades
    HOVER_BOMB_RUN = 4,   // to a station over the player's edge, then the bomb
};

// tank_mode: where the tank reads the player to be.
enum TankMode : int {
    TANK_MODE_IDLE = 0,          // fight area not yet entered
    TANK_MODE_CHASE_RIGHT = 1,   // far to the right: drive after him
    TANK_MODE_CHASE_LEFT = 2,    // far to the left
    TANK_MODE_FIRE_RIGHT = 3,    // in range to the right: stand, right cannon
    TANK_MODE_FIRE_LEFT = 4,     // in range to the left: stand, left cannon
    TANK_MODE_UNDER = 5,         // at the tracks
    TANK_MODE_ABOVE = 6,         // high over the tank
    TANK_MODE_ON_TOP_RIGHT = 7,  // on top, right half
    TANK_MODE_ON_TOP_LEFT = 8,   // on top, left half (counted twice as fast)
};

inline bool tank_standing_to_fire(int mode) {
    return mode == TANK_MODE_FIRE_RIGHT || mode == TANK_MODE_FIRE_LEFT;
}

// The steam tank's arena (level 0).
constexpr float TANK_FIGHT_LINE = 9571;  // crossing it starts the fight
constexpr float TANK_RUN_LEFT = 9632;
constexpr float TANK_RUN_RIGHT = 10272;
constexpr float TANK_RETREAT_SPLIT = 9952;  // a retreat heads for the far end from here
constexpr float TANK_HEALTH = 250;

// The hover boss's arena (level 1).
constexpr float HOVER_FIGHT_X = 4808;  // beyond it and above HOVER_FIGHT_Y starts the fight
constexpr float HOVER_FIGHT_Y = 430;
constexpr float HOVER_ARENA_LEFT = 4889;
constexpr float HOVER_ARENA_RIGHT = 5489;
constexpr float HOVER_HEALTH = 150;

// Developer keys during the hover fight, read on the keyboard itself.
constexpr int BOMB_RUN_KEY = 12;   // M
constexpr int DROP_BOMB_KEY = 11;  // L

void think_tank(sf::Vector2f p, float dt);
void drive_boss(sf::Vector2f p, float dt);
void boss_attack(sf::Vector2f p, float dt);

// Starts the looping tracks sound unless it plays already, or stops it.
void run_tracks_sound(bool on);

// The kinds' own steps, called by the three above.
void drive_tank(sf::Vector2f p, float dt);
void tank_attack(sf::Vector2f p, float dt);
void drive_hover(sf::Vector2f p, float dt);
void hover_attack(sf::Vector2f p, float dt);

}  // namespace fw
