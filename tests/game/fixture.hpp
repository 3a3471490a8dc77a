// Small Tiled maps written by a test and the game scene started on them,
// driven through the same router and frame update the game loop uses.
#pragma once

#include <SFML/Window/Keyboard.hpp>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "game/attempt_record.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "support/bindings.hpp"

namespace fw::test {

// The object layers list their rectangles as the level records them.
struct FixtureMap {
    int width = 64;  // tiles
    int height = 40;
    std::vector<LevelRect> colliders;
    std::vector<LevelRect> triggers;
    std::vector<LevelRect> moves;
    std::vector<LevelRect> points;
    std::vector<LevelRect> platforms;
};

// A map 64 x 40 tiles with a floor whose top is at floor_y and the player
// spawned standing on it at spawn_x.
FixtureMap flat_map(float floor_y, float spawn_x);

// The map as Tiled JSON.
std::string fixture_json(const FixtureMap& map);

// Fresh program state, then the game scene on the map with the rules,
// pictures and music of level_index. Returns once play runs (the opening
// has ended and the camera has settled for 0.25 s).
void start_fixture_level(const FixtureMap& map, int level_index = 3, float dt = 0.05f);
// The game scene on a shipped map (no override), with a main weapon.
void start_shipped_level(int level_index, float dt = 0.05f, MainWeapon main_weapon = MAIN_NONE);
// The game scene on a shipped map with every frame run through the game's
// frame loop and the attempt recorded: handler receives it when it ends.
void start_recorded_level(int level_index, float dt, MainWeapon main_weapon,
                          AttemptHandler handler);
// Back to plain updates, nothing recorded.
void stop_recording();
// One frame: the game's frame loop while a level is recorded, else the update.
void run_game_frame(float dt);
// Steps until the next update plays a frame; false if that never comes.
bool wait_for_play(float dt, int max_frames = 400);

// Releases every key and button.
void release_all_input();

// Gives a sound slot a short generated tone, so it plays whatever Assets/ holds.
void install_test_sound(int slot);

Player& the_player();
sf::Vector2f feet();

}  // namespace fw::test
