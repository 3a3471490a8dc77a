// A replay shown as it was played: frames run at the pace of their recorded
// times whatever the display's refresh, and the screen carries a "REPLAY"
// mark. Used by `--replay` and by the title page's demo.
#pragma once

#include <SFML/Graphics/Text.hpp>

#include "game/replay_playback.hpp"

namespace fw {

// Runs the frames whose recorded time the real time has reached (a few at
// most per call, so a slow machine falls behind rather than stalls).
void play_paced(Playback& playback, float real_seconds, float& owed_seconds);
// The mark drawn over a replay.
const sf::Text& replay_mark();

}  // namespace fw
