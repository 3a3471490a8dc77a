// Playing a replay through the game's own frame: the recorded start is put
// back, the recorded input answers every question the frame asks, the
// recorded events are routed and each frame runs with its recorded time.
// Every REPLAY_CHECK_EVERY frames the play state's hash is compared with the
// recorded one, and the attempt must end as it was recorded. While a
// playback runs nothing is written (settings, slots, replays) and nothing is
// recorded; its end puts back what the program had before.
#pragma once

#include <optional>

#include "core/frame_input.hpp"
#include "core/replay_format.hpp"
#include "core/settings.hpp"
#include "game/attempt_record.hpp"

namespace fw {

struct PlaybackEnd {
    int frames = 0;                               // played
    std::optional<int> diverged_at;               // the frame whose check differed
    ReplayOutcome outcome = ReplayOutcome::QUIT;  // how the attempt ended in playback
};

class Playback {
  public:
    // Starts the level as the replay began it (the game scene is entered).
    explicit Playback(const Replay& replay);
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // Plays one frame; false once the playback has ended.
    bool step();
    bool ended() const { return end_.has_value(); }
    const PlaybackEnd& end() const { return *end_; }
    float frame_time() const;  // of the next frame
    int frames_played() const { return static_cast<int>(next_); }
    const Replay& replay() const { return replay_; }

  private:
    bool attempt_over() const;
    void finish(int frame, bool check_failed);

    const Replay& replay_;
    ReplayInput input_;
    std::size_t next_ = 0;
    int started_count_ = 0;
    std::optional<PlaybackEnd> end_;
    // Put back when the playback ends.
    const InputSource* saved_source_;
    bool saved_writes_;
    Settings saved_settings_;
    ReplayStart saved_start_;  // level, loadout, timers, aim and generator
};

}  // namespace fw
