// Recording a level attempt: from the level's first frame to the end screen,
// death, restart or quit. The frame loop tells the recorder each frame's
// time, the events it routed to the scene and, once the frame ran, what the
// frame read through the input seam; the recorder keeps them as a replay
// with a play-state hash every REPLAY_CHECK_EVERY frames and hands the
// finished file to whoever asked for attempts (the program stores them in
// Replays/, a test keeps them).
#pragma once

#include <SFML/Window/Event.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/replay_format.hpp"

namespace fw {

// An attempt's recording grows no larger than this; a longer one is dropped.
constexpr std::size_t ATTEMPT_MAX_BYTES = 4u << 20;

struct FinishedAttempt {
    std::vector<std::uint8_t> bytes;  // the replay file
    ReplayOutcome outcome;
    int level;
    std::string slot;
    float seconds;  // of play, the frame times summed
};
using AttemptHandler = std::function<void(const FinishedAttempt&)>;

// Attempts are recorded while a handler is set (none: nothing is recorded).
void record_attempts(AttemptHandler handler);

// What the level about to start begins from, and putting it back.
ReplayStart capture_start();
void apply_start(const ReplayStart& start);

// The game scene's side: a level starts (a running attempt ends as
// restarted), and play ends the level won or lost.
void begin_attempt();
void note_level_end(bool won);
// Counts level starts: a playback sees a restart as a new count.
int attempt_count();
// How the attempt ended, once it did: the level's end, or quit (the scene
// left otherwise, or the window closed).
std::optional<ReplayOutcome> attempt_outcome(int started_count);

// The frame loop's side, in this order each frame. answers is what the
// frame read through the input seam; it must live until the frame ends.
void start_recorded_frame(float dt, const InputFrame* answers);
void record_routed_event(const sf::Event& event);
// After the events: an attempt they ended is finished with this frame.
void settle_recorded_attempt();
// After the update: the frame joins the attempt, which may have ended.
void end_recorded_frame();

// A routed event as a replay keeps it, and back.
std::optional<ReplayEvent> replay_event(const sf::Event& event);
sf::Event window_event(const ReplayEvent& event);

}  // namespace fw
