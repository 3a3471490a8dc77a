// Playing a shipped level through the real game scene: starting it with a
// chosen weapon, waiting until play runs, and aiming the mouse at the world.
#pragma once

#include <SFML/System/Vector2.hpp>

namespace fw {

constexpr float PLAY_FRAME = 1.0f / 60;

// Whether the scene runs play this frame: the opening is over and the camera
// has settled.
bool playing();
// Starts level `level` with `main_weapon` and steps frames until play runs;
// false when the level never got there.
bool start_level_playing(int level, int main_weapon);
// Puts the mouse over a world point through the scene view and its zoom.
void point_mouse_at(sf::Vector2f world);

}  // namespace fw
