/*
 * Reads a replay, plays it to its end or until the viewer leaves, and turns the result into one
 * printed line and an exit code. Showing and verifying share the start, the playback and the
 * report, and differ in the loop that drives the steps. The file is read first, so an unreadable
 * one opens no window.
 */
#include "app/replay_commands.hpp"

#include <SFML/Audio/Listener.hpp>
#include <cstdio>

#include "app/paced_playback.hpp"
#include "app/scene_table.hpp"
#include "core/engine.hpp"
#include "core/file_store.hpp"
#include "core/render_list.hpp"
#include "level/level.hpp"

namespace fw {

namespace {

// What a playback needs of the program's start: the settings read (never
// written), the font, and a window (textures need one even unseen).
void start_for_playback(ReplayMode mode) {
    // Set ahead of the start-up, so the ban already holds while that runs.
    allow_file_writes(false);
    start_up_windowed(scene_table());
    if (mode == ReplayMode::VERIFY) {
        engine().window.setVisible(false);
        sf::Listener::setGlobalVolume(0);
    }
}

bool leave_requested() {
    sf::Event event;
    bool leave = false;
    // Empties the queue even after a match, so no event is left over for the next frame.
    while (engine().window.pollEvent(event)) {
        if (event.type == sf::Event::Closed) leave = true;
        if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape)
            leave = true;
    }
    return leave;
}

// Drawn and paced by the recorded frame times until the end or Escape.
void show(Playback& playback) {
    float owed = 0;
    // Restarted so that the time spent starting up is not charged to the first frame.
    engine().frame_clock.restart();
    while (!playback.ended() && engine().window.isOpen() && !leave_requested()) {
        play_paced(playback, clamp_frame_time(engine().frame_clock.restart().asSeconds()), owed);
        draw_frame(&replay_mark());
    }
}

int report(const Replay& replay, const Playback& playback) {
    const char* level = LEVEL_NAMES[replay.start.level];
    // Leaving early returns 0, the same code as a full match; only the printed line tells them
    // apart.
    if (!playback.ended()) {
        std::printf("replay %s: left at frame %d of %zu, every check matched so far\n", level,
                    playback.frames_played(), replay.frames.size());
        return EXIT_MATCHED;
    }
    const PlaybackEnd& end = playback.end();
    if (end.diverged_at) {
        std::printf("replay %s: diverged at frame %d\n", level, *end.diverged_at);
        return EXIT_DIVERGED;
    }
    std::printf("replay %s: %d frames, %s, every check matched\n", level, end.frames,
                outcome_word(end.outcome));
    return EXIT_MATCHED;
}

}  // namespace

int run_replay_command(ReplayMode mode, const std::string& path, const std::string& shown) {
    const ReplayRead read = read_replay_file(path);
    if (!read.replay) {
        std::printf("replay %s: %s\n", shown.c_str(), read.error.c_str());
        return EXIT_UNREADABLE;
    }
    start_for_playback(mode);
    int code = EXIT_MATCHED;
    {
        // Lives in its own block so that it is destroyed before final_release runs.
        Playback playback(*read.replay);
        if (mode == ReplayMode::VERIFY) {
            while (playback.step()) {
            }
        } else {
            show(playback);
        }
        code = report(*read.replay, playback);
    }
    std::fflush(stdout);
    final_release();
    return code;
}

}  // namespace fw
