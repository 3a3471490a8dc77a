// A search for an input sequence that takes the player from the spawn to the
// level's "EndLevel" trigger through the real game frame. The world's moving
// state is saved and restored between tries, so every try runs the same
// frame code the game runs.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

namespace fw::test {

// What the player holds for one stretch of frames.
enum WalkAction : int {
    WALK_IDLE = 0,
    WALK_RIGHT,
    WALK_LEFT,
    WALK_JUMP_RIGHT,
    WALK_JUMP_LEFT,
    WALK_DASH_JUMP_RIGHT,
    WALK_DASH_JUMP_LEFT,
    WALK_JUMP,
    WALK_DROP,
    WALK_PUNCH_RIGHT,
    WALK_PUNCH_LEFT,
    WALK_ACTION_COUNT
};

// A step lasts ticks of WALK_DT of game time: one frame each, or three
// frames of a third while a fight holds the player (see play_step).
struct WalkStep {
    WalkAction action;
    int ticks;
};

struct WalkResult {
    bool reached = false;
    std::vector<WalkStep> route;
    sf::Vector2f closest;  // nearest the player came to the end (when not reached)
    float closest_distance = 0;
    int expansions = 0;
    bool scene_lost = false;       // a try ended the scene without winning: nothing to go back to
    int stored_worlds = 0;         // moments the search kept
    std::size_t stored_bytes = 0;  // what the kept moments cost, shared pieces once
    long resident_megabytes = 0;   // the process's memory as the search ended, its store held
};

// The process's resident memory now.
long resident_megabytes();

constexpr float WALK_DT = 0.05f;          // the longest frame: the hardest case for jumps
constexpr int FIGHT_FRAMES_PER_TICK = 3;  // a held fight runs at 60 frames a second

// Where a search is going: the level's end (won through the frame), or a
// waypoint the hit box's centre must reach (the scene is left there).
struct WalkGoal {
    bool level_end = true;
    sf::FloatRect region;
};

// Searches from the current game scene (play must be running).
WalkResult search_route(const WalkGoal& goal, int max_expansions);
// How a stretch of frames ended: still playing, the level won (the scene
// switched with health left), health gone (stopped before the switch), or
// the player out of a zone that a fight holds him in.
enum class StepEnd { PLAYING, WON, LOST, ESCAPED };

// Holds the action's bindings for the step's frames. Frames are WALK_DT
// long, the hardest case for jumps, except while a fight holds the player in
// a camera zone: there the game runs at the display's 60 frames a second, so
// neither a dash nor a bullet skips in one frame over what it should touch.
StepEnd play_step(const WalkStep& step);
std::string describe(const std::vector<WalkStep>& route);

}  // namespace fw::test
