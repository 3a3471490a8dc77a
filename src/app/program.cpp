/*
 * Checks the display and the command line, then either loops over game frames until the window
 * closes or hands a replay file to the replay commands. In the loop each frame belongs to the demo
 * or to the live game, and drawing and pacing follow either one. Live frames read input through
 * one shared wrapper, installed before the first scene starts.
 */
#include "app/program.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/paced_playback.hpp"
#include "app/replay_commands.hpp"
#include "app/replay_folder.hpp"
#include "app/scene_table.hpp"
#include "app/title_demo.hpp"
#include "core/display.hpp"
#include "core/engine.hpp"
#include "core/folders.hpp"
#include "core/frame_input.hpp"
#include "core/frame_pacing.hpp"
#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "game/attempt_record.hpp"

namespace fw {

namespace {

FrameInput frame_input;

}  // namespace

void install_frame_input(const InputSource* source) {
    frame_input.wrap(source);
    set_input_source(&frame_input);
}

void run_frame(float dt) {
    frame_input.new_frame();
    // Opened before the events are routed, so that they are recorded in the same frame as its dt
    // and input answers.
    start_recorded_frame(dt, &frame_input.answers());
    handle_events([](const sf::Event& window_event) {
        note_menu_event(window_event);
        if (const std::optional<sf::Event> event = scene_event(window_event)) {
            record_routed_event(*event);
            route_logical_event(*event);
        }
    });
    settle_recorded_attempt();
    update_scene(dt);
    end_recorded_frame();
    count_title_idle(dt);
}

namespace {

int play_game() {
    start_up(scene_table());
    install_frame_input(&live_input_source());
    record_attempts([](const FinishedAttempt& attempt) { store_attempt(attempt); });
    switch_scene(SCENE_SPLASH);
    while (engine().window.isOpen()) {
        const float dt = next_frame_time();
        if (demo_running())
            run_demo_frame(dt);
        else
            run_frame(dt);
        // Asked again here, because the frame just run may have started or ended the demo.
        draw_frame(demo_running() ? &replay_mark() : nullptr);
        pace_frame();
    }
    // Ending a demo puts the program's state back, so this must come before the settings are
    // saved.
    stop_demo();
    record_attempts(nullptr);
    save_settings();
    final_release();
    set_input_source(nullptr);
    return 0;
}

constexpr const char* USAGE = "usage: ferrowend [--replay FILE | --verify FILE]\n";

}  // namespace

int run_program(int argc, char** argv) {
    if (!display_available()) {
        std::fputs(NO_DISPLAY_MESSAGE, stderr);
        return 1;
    }
    const std::string_view option = argc > 1 ? argv[1] : "";
    // An option without its file has argc 2, so it gets the usage line and exit code 2.
    const bool replay = argc == 3 && (option == "--replay" || option == "--verify");
    if (argc != 1 && !replay) {
        std::fputs(USAGE, stderr);
        return EXIT_UNREADABLE;
    }
    // The replay's path as given, before the game moves to its folders.
    const std::string path = replay ? std::filesystem::absolute(argv[2]).string() : "";
    if (!choose_folders()) return 1;
    if (!replay) return play_game();
    return run_replay_command(option == "--replay" ? ReplayMode::SHOW : ReplayMode::VERIFY, path,
                              argv[2]);
}

}  // namespace fw
