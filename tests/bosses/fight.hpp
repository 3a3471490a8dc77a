// Playing a boss fight through the real game frame: the shipped level
// started, the player put down and walked into the arena, and a log of what
// the boss launched, frame by frame.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <functional>
#include <vector>

namespace fw::test {

constexpr float FIGHT_FRAME = 1.0f / 60;

// Steps until play runs (the camera settled, the settle pause over).
bool step_until_play(int max_frames = 1200);
// Level `level` started with the railgun, stepped until play runs.
bool start_boss_level(int level);
// Puts the player's feet at feet and steps until play runs again (the camera
// may have to travel to the new zone first).
bool put_player(sf::Vector2f feet);
// Holds right until the fight starts; false when it never does.
bool walk_right_into_fight(int max_frames = 600);

// What the boss set off during the frames stepped by FightLog::step.
struct FightLog {
    float time = 0;
    std::vector<float> shells;         // hostile bullets from the tank's right cannon
    std::vector<float> left_shells;    // from its left cannon
    std::vector<float> gun_shots;      // hostile bullets from the hover boss's gun
    std::vector<int> gun_shot_states;  // the boss's movement state at each of them
    std::vector<float> missiles;       // missile launches
    std::vector<float> grenades;       // grenades dropped
    std::vector<float> bombs;          // the large bomb leaving its rest

    // Steps one frame of play and notes what started in it.
    void step();
    // Steps frames for seconds; before each, keep() may hold the player.
    void run(float seconds, const std::function<void()>& keep = {});
};

// Times between consecutive entries.
std::vector<float> intervals(const std::vector<float>& times);

}  // namespace fw::test
