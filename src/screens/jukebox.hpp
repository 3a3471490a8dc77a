// The jukebox of the main menu: three musics played one after the other, a
// record that turns while they play, and a click on the record to skip.
#pragma once

#include <SFML/System/Vector2.hpp>
#include <array>

#include "screens/main_menu.hpp"

namespace fw {

extern const std::array<const char*, MENU_TRACK_COUNT> MENU_MUSIC_PATHS;
constexpr float MENU_MUSIC_VOLUME = 0.5f;

// Opens the three musics and starts the one of the stored menu_track; a
// track number outside the three starts the first.
void open_menu_musics();
// Stops the playing music and starts the next, remembering it in Game.sav.
void next_menu_track();
// Turns the record and moves on when the music has less than a second left.
void update_jukebox(float dt);
// Whether a click lands on the record (within 400 pixels of its centre).
bool on_record(int x, int y);

}  // namespace fw
