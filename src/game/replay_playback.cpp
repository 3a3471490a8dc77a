/*
 * Replays an attempt by swapping the program's live state for the recorded one and driving the
 * game scene one frame per step() call. The constructor saves what it will change and enters the
 * scene, step() takes input, events and time from the frame at next_, and the destructor restores
 * the saved state. The Replay is held by reference, so it must outlive the Playback.
 */
#include "game/replay_playback.hpp"

#include "core/engine.hpp"
#include "core/file_store.hpp"
#include "game/play_hash.hpp"

namespace fw {

Playback::Playback(const Replay& replay)
    : replay_(replay),
      saved_source_(&input()),
      saved_writes_(file_writes_allowed()),
      saved_settings_(settings),
      saved_start_(capture_start()) {
    allow_file_writes(false);
    record_attempts(nullptr);
    apply_start(replay.start);
    // The first frame's input is in place before the scene is entered, so input read on entry is
    // the recorded one.
    if (!replay.frames.empty()) input_.show(replay.frames.front().input);
    set_input_source(&input_);
    switch_scene(SCENE_GAME);
    started_count_ = attempt_count();
}

Playback::~Playback() {
    set_input_source(saved_source_);
    allow_file_writes(saved_writes_);
    apply_start(saved_start_);
    settings = saved_settings_;
}

float Playback::frame_time() const {
    return next_ < replay_.frames.size() ? replay_.frames[next_].dt : 0.0f;
}

bool Playback::attempt_over() const {
    return attempt_outcome(started_count_).has_value();
}

void Playback::finish(int frame, bool check_failed) {
    PlaybackEnd e;
    e.frames = frame;
    // An attempt still running counts as QUIT, so a replay recorded as QUIT matches when its
    // frames run out. Ending at frame 280 of 300 sets diverged_at to 280 even if the outcome
    // agrees.
    e.outcome = attempt_outcome(started_count_).value_or(ReplayOutcome::QUIT);
    const bool ended_as_recorded =
        e.outcome == replay_.outcome && static_cast<std::size_t>(frame) == replay_.frames.size();
    if (check_failed || !ended_as_recorded) e.diverged_at = frame;
    end_ = e;
}

// The mirror of the recording: events first (one may end the attempt, and
// then the frame's update belongs to no attempt), then the update. The frame
// that ends the attempt is judged by the outcome, not by a check.
bool Playback::step() {
    if (end_) return false;
    if (next_ >= replay_.frames.size() || attempt_over()) {
        finish(static_cast<int>(next_), false);
        return false;
    }
    const ReplayFrame& frame = replay_.frames[next_];
    input_.show(frame.input);
    for (const ReplayEvent& e : frame.events) {
        route_logical_event(window_event(e));
        if (attempt_over()) break;
    }
    if (!attempt_over()) update_scene(frame.dt);
    ++next_;
    const int played = static_cast<int>(next_);
    const bool over = attempt_over();
    // checks[0] belongs to the state after REPLAY_CHECK_EVERY frames, checks[1] to twice that, so
    // the list needs an entry for each full interval played.
    if (!over && played % REPLAY_CHECK_EVERY == 0 &&
        replay_.checks[static_cast<std::size_t>(played / REPLAY_CHECK_EVERY - 1)] !=
            play_state_hash()) {
        finish(played, true);
        return false;
    }
    if (over || next_ == replay_.frames.size()) {
        finish(played, false);
        return false;
    }
    return true;
}

}  // namespace fw
