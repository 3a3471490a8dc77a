/*
 * Counts quiet seconds on the title page, then plays the shipped replays in turn through a
 * playback held in one static state. The demo runs exactly while that pointer is set: start_demo
 * sets it, stop_demo clears it, and the frame loop chooses its kind of frame by it.
 */
#include "app/title_demo.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/paced_playback.hpp"
#include "core/engine.hpp"
#include "screens/main_menu.hpp"

namespace fw {

namespace {

struct TitleDemo {
    float idle_seconds = 0;
    int next_replay = 0;  // the demos take turns
    // The playback is built from this member, which is declared first so that it is destroyed
    // after it.
    Replay replay;
    std::unique_ptr<Playback> playback;
    float owed_seconds = 0;
};

TitleDemo demo;

bool is_input(const sf::Event& e) {
    switch (e.type) {
        case sf::Event::KeyPressed:
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseMoved:
        case sf::Event::MouseWheelScrolled:
        case sf::Event::JoystickButtonPressed:
        case sf::Event::JoystickMoved:
            return true;
        default:
            return false;
    }
}

// What ends a running demo: a key, a click or a pad button.
bool hands_back(const sf::Event& e) {
    // Mouse and stick movement restart the idle count but do not end a demo.
    return e.type == sf::Event::KeyPressed || e.type == sf::Event::MouseButtonPressed ||
           e.type == sf::Event::JoystickButtonPressed;
}

std::vector<std::string> shipped_replays() {
    std::vector<std::string> paths;
    std::error_code error;
    for (std::filesystem::directory_iterator it(SHIPPED_REPLAYS_FOLDER, error), end;
         !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".replay") paths.push_back(it->path().string());
    }
    // Directory order is unspecified; sorting gives the turns a fixed order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

void note_menu_event(const sf::Event& event) {
    if (is_input(event)) demo.idle_seconds = 0;
}

void count_title_idle(float dt) {
    const bool on_title =
        engine().current_scene == SCENE_MENU && main_menu->menu_page == PAGE_TITLE;
    // Leaving the title page clears the count, so the wait must be unbroken.
    demo.idle_seconds = on_title ? demo.idle_seconds + dt : 0;
    if (demo.idle_seconds >= DEMO_IDLE_SECONDS) start_demo();
}

bool demo_running() {
    return demo.playback != nullptr;
}

// Only a won attempt makes a demo.
bool start_demo() {
    // Cleared even if nothing can be played, so the folder is searched again only after another
    // full wait, not on the next frame.
    demo.idle_seconds = 0;
    const std::vector<std::string> paths = shipped_replays();
    for (std::size_t tried = 0; tried < paths.size(); ++tried) {
        // Refused files use up their turn too. With three files and next_replay at 4, the indices
        // tried are 1, 2 and 0.
        const std::string& path =
            paths[static_cast<std::size_t>(demo.next_replay++) % paths.size()];
        ReplayRead read = read_replay_file(path);
        if (!read.replay || read.replay->outcome != ReplayOutcome::WON) continue;
        demo.replay = std::move(*read.replay);
        demo.owed_seconds = 0;
        demo.playback = std::make_unique<Playback>(demo.replay);
        return true;
    }
    return false;
}

void demo_event(const sf::Event& event) {
    if (event.type == sf::Event::Closed) engine().window.close();
    if (hands_back(event) || event.type == sf::Event::Closed) stop_demo();
}

void run_demo_frame(float dt) {
    sf::Event event;
    while (demo.playback && engine().window.pollEvent(event)) demo_event(event);
    // An event may just have ended the demo, leaving no playback to step.
    if (!demo.playback) return;
    play_paced(*demo.playback, dt, demo.owed_seconds);
    if (demo.playback->ended()) stop_demo();
}

void stop_demo() {
    if (!demo.playback) return;
    // Destroyed before the scene switch, because its end puts back the state the menu then starts
    // from.
    demo.playback.reset();
    demo.idle_seconds = 0;
    // After a close event there is no window for the menu to return to.
    if (engine().window.isOpen()) switch_scene(SCENE_MENU);
}

}  // namespace fw
