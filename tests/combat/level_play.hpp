// Playing a shipped level through the real game scene: starting it with a
// chosen weapon, waiting until play runs, and aiming the mouse at the world.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "combat/weapon_state.hpp"

namespace fw {

constexpr float PLAY_FRAME = 1.0f / 60;
constexpr int TEST_LEVEL = 3;
// The first box of the test level, on the floor at y 480, and the floor in
// front of it where the player is put down.
const sf::FloatRect FIRST_BOX{928, 464, 16, 16};
constexpr float FLOOR_Y = 480;

// Whether the scene runs play this frame: the opening is over and the camera
// has settled.
bool playing();
// Starts level `level` with the loadout and steps frames until play runs;
// false when the level never got there.
bool start_level_playing(int level, MainWeapon main_weapon,
                         SecondaryWeapon secondary_weapon = SECONDARY_NONE);
// Puts the mouse over a world point through the scene view and its zoom.
void point_mouse_at(sf::Vector2f world);
bool first_box_standing();
// Steps frames with the mouse kept on the first box until it breaks: the
// frame it broke in, or -1.
int frames_until_the_box_breaks(int max_frames);

}  // namespace fw
