// The title page's demo: after DEMO_IDLE_SECONDS on the main menu's title
// page without input, one of the shipped replays plays with the "REPLAY"
// mark; a key, a click or a pad button hands back to the title page. A
// playback writes nothing and puts the program's state back when it ends, so
// nothing of the demo reaches the settings, the slots or the running score.
#pragma once

#include <SFML/Window/Event.hpp>

namespace fw {

constexpr float DEMO_IDLE_SECONDS = 60;
inline constexpr const char* SHIPPED_REPLAYS_FOLDER = "Assets/Replays";

// Counts idle time on the title page; an input event starts the count again.
void note_menu_event(const sf::Event& event);
void count_title_idle(float dt);
bool demo_running();
// Starts the next shipped replay; false when none can be played.
bool start_demo();
// A window event while the demo runs: a key, a click or a pad button ends it.
void demo_event(const sf::Event& event);
// One frame of the demo: the window's events and the paced playback.
void run_demo_frame(float dt);
void stop_demo();

}  // namespace fw
