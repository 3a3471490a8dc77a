// Shared test harness: every test program runs in its own scratch working
// directory (with Assets/ linked in), on one real window, with scripted
// input, so tests drive the same frame code the game runs.
#pragma once

#include <SFML/Graphics.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scripted_input.hpp"

namespace fw::test {

// The scripted input every test starts with (focus on, nothing held).
ScriptedInput& scripted_input();

// Brings the program to the state right after start-up: no scene, empty
// registries but the font, default settings (windowed), no Game.sav or
// Saves/ in the working directory, scripted input, random seed 1.
void reset_program_state();

// Runs the current scene's update n times with the frame time dt.
void step_frames(int n, float dt);
// Draws the render list into the window and returns what it shows.
sf::Image render_frame();
// What the window shows now (its back buffer, then presented).
sf::Image grab_window();

sf::Event key_event(sf::Keyboard::Key code);
sf::Event click_event(sf::Mouse::Button button, int x, int y);
sf::Event move_event(int x, int y);

// The scratch directory the test program runs in.
const std::filesystem::path& work_directory();
// The build directory (where Assets/ lives).
const std::filesystem::path& build_directory();

std::vector<unsigned char> read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

}  // namespace fw::test
