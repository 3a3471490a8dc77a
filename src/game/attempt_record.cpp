/*
 * Collects one level attempt at a time in a single shared recording and hands it on, encoded, when
 * it ends. begin_attempt captures the starting state; each frame then passes through
 * start_recorded_frame, record_routed_event, settle_recorded_attempt and end_recorded_frame, and
 * add_frame appends what they gathered. Whether the attempt is over is worked out by
 * attempt_outcome from the start counter, the noted level end and the engine's scene. An attempt
 * that grows past a limit is marked dropped and never reaches the handler.
 */
#include "game/attempt_record.hpp"

#include "combat/player_state.hpp"
#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/gamepad.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "core/version.hpp"
#include "game/play_hash.hpp"
#include "level/level.hpp"

namespace fw {

namespace {

// Adding a timer to PlayerTimers stops the build here until the two functions that carry the
// timers are extended as well.
static_assert(sizeof(PlayerTimers) == CARRIED_VALUES * sizeof(float),
              "every timer that outlives a level is carried into the replay");

struct Recording {
    AttemptHandler handler;
    bool active = false;
    bool dropped = false;  // too long or too many events in a frame: not kept
    int started_count = 0;
    ReplayStart start;
    FrameEncoder frames;
    std::vector<std::uint64_t> checks;
    float dt = 0;
    const InputFrame* answers = nullptr;
    std::array<ReplayEvent, REPLAY_MAX_EVENTS> events{};
    int event_count = 0;
    float seconds = 0;
};

Recording recording;
int level_starts = 0;
std::optional<ReplayOutcome> level_end;

// Room for about ten minutes of busy play, so a steady frame never allocates.
constexpr std::size_t RESERVED_FRAME_BYTES = 1u << 20;

// carry_timers fills PlayerTimers by position, so this order has to match the order its members
// are declared in; a swapped pair would still compile.
std::array<float, CARRIED_VALUES> carried_timers() {
    const PlayerTimers& t = player_timers;
    return {t.hit_cooldown, t.coyote_timer, t.dash_timer, t.melee_timer, t.regen_timer};
}

void carry_timers(const std::array<float, CARRIED_VALUES>& v) {
    player_timers = PlayerTimers{v[0], v[1], v[2], v[3], v[4]};
}

// The frame that ends the attempt is judged by its outcome: its check, when
// it falls on one, holds nothing (the scene may already be gone).
void add_frame(bool last) {
    // Once set, dropped lasts until the next begin_attempt. The attempt stays active meanwhile, so
    // its end is still noticed, but no more frames are stored.
    Recording& r = recording;
    const InputFrame none;
    if (r.frames.bytes().size() > ATTEMPT_MAX_BYTES || r.frames.frame_count() >= REPLAY_MAX_FRAMES)
        r.dropped = true;
    if (r.dropped) return;
    // Without answers the frame is stored with a default InputFrame.
    r.frames.add(r.dt, r.answers ? *r.answers : none, r.events.data(), r.event_count);
    r.event_count = 0;
    r.seconds += r.dt;
    // The count already includes the frame just added, so the first check belongs to frame number
    // REPLAY_CHECK_EVERY, counted from one.
    if (r.frames.frame_count() % REPLAY_CHECK_EVERY == 0)
        r.checks.push_back(last ? 0 : play_state_hash());
}

void finish(ReplayOutcome outcome) {
    Recording& r = recording;
    // Cleared before the handler runs, and also for a dropped attempt, so the later calls of the
    // same frame find nothing left to end.
    r.active = false;
    if (r.dropped || !r.handler) return;
    r.handler({encode_replay(r.start, r.frames, r.checks, outcome), outcome, r.start.level,
               r.start.slot, r.seconds});
}

}  // namespace

void record_attempts(AttemptHandler handler) {
    recording.handler = std::move(handler);
    // A running attempt is abandoned without reaching either handler; recording resumes at the
    // next level start.
    recording.active = false;
}

// Has to stay the mirror of apply_start: a value saved here but not put back there would let a
// playback start from a different state. Only the build is saved without being applied.
ReplayStart capture_start() {
    ReplayStart s;
    s.build = BUILD_ID;
    s.level = static_cast<std::uint8_t>(current_level);
    s.main_weapon = static_cast<std::uint8_t>(weapon.main_weapon);
    s.secondary_weapon = static_cast<std::uint8_t>(weapon.secondary_weapon);
    s.unlocked_levels = settings.progress.unlocked_levels;
    s.main_weapons = settings.progress.main_weapons;
    s.secondary_weapons = settings.progress.secondary_weapons;
    s.light_level = settings.light_level;
    s.key_bindings = settings.key_bindings;
    s.pad_aims = pad_aim.active;
    s.pad_aim_direction = pad_aim.direction;
    s.carried = carried_timers();
    s.slot = settings.slot_name;
    // With the generator's words restored, a playback draws the same random numbers as the
    // recorded play.
    s.random = save_random_words();
    return s;
}

void apply_start(const ReplayStart& s) {
    current_level = s.level;
    weapon.main_weapon = static_cast<MainWeapon>(s.main_weapon);
    weapon.secondary_weapon = static_cast<SecondaryWeapon>(s.secondary_weapon);
    settings.progress.unlocked_levels = s.unlocked_levels;
    settings.progress.main_weapons = s.main_weapons;
    settings.progress.secondary_weapons = s.secondary_weapons;
    settings.light_level = s.light_level;
    settings.key_bindings = s.key_bindings;
    pad_aim.active = s.pad_aims;
    pad_aim.direction = s.pad_aim_direction;
    carry_timers(s.carried);
    settings.slot_name = s.slot;
    restore_random_words(s.random);
}

void begin_attempt() {
    Recording& r = recording;
    if (r.active) {
        // The restarting frame is still the old attempt's last one. It must be added and finished
        // before the start state and counters below are overwritten.
        add_frame(true);
        finish(ReplayOutcome::RESTARTED);
    }
    // Counted even without a handler, since attempt_count and attempt_outcome also serve callers
    // that record nothing.
    ++level_starts;
    level_end.reset();
    if (!r.handler) return;
    r.active = true;
    r.dropped = false;
    r.started_count = level_starts;
    r.start = capture_start();
    r.frames.clear();
    r.frames.reserve(RESERVED_FRAME_BYTES);
    r.checks.clear();
    r.checks.reserve(REPLAY_MAX_FRAMES / REPLAY_CHECK_EVERY);
    // The events so far belong to the attempt just closed. dt and answers stay, because the frame
    // in progress can become the first of the new attempt.
    r.event_count = 0;
    r.seconds = 0;
}

// Only notes the result; the recorder picks it up at its next settle_recorded_attempt or
// end_recorded_frame.
void note_level_end(bool won) {
    level_end = won ? ReplayOutcome::WON : ReplayOutcome::DIED;
}

int attempt_count() {
    return level_starts;
}

// The order of the tests matters. An attempt started as count 3 is restarted once the count is 4,
// whatever level_end says, as that belongs to the newest start. A noted win or death comes before
// the scene test, or leaving the scene afterwards would turn it into a quit.
std::optional<ReplayOutcome> attempt_outcome(int started_count) {
    if (started_count != level_starts) return ReplayOutcome::RESTARTED;
    if (level_end) return level_end;
    if (engine().current_scene != SCENE_GAME || !engine().window.isOpen())
        return ReplayOutcome::QUIT;
    return std::nullopt;
}

// Runs whether or not an attempt is active, so one that begins during the frame finds its time and
// answers in place. Only the pointer is kept.
void start_recorded_frame(float dt, const InputFrame* answers) {
    recording.dt = dt;
    recording.answers = answers;
    recording.event_count = 0;
}

void record_routed_event(const sf::Event& event) {
    Recording& r = recording;
    if (!r.active) return;
    const std::optional<ReplayEvent> e = replay_event(event);
    if (!e) return;
    // Only where the pointer last moved to matters to the scenes.
    if (e->kind == ReplayEvent::MOVE && r.event_count > 0 &&
        r.events[r.event_count - 1].kind == ReplayEvent::MOVE) {
        // Move, move, click, move is kept as move, click, move: a click still follows the position
        // it was made at.
        r.events[r.event_count - 1] = *e;
        return;
    }
    // Tested after the merging above, so a move that replaces another never counts against a full
    // frame.
    if (r.event_count == REPLAY_MAX_EVENTS) {
        r.dropped = true;
        return;
    }
    r.events[r.event_count++] = *e;
}

void settle_recorded_attempt() {
    if (!recording.active) return;
    if (const auto outcome = attempt_outcome(recording.started_count)) {
        // finish clears active, so end_recorded_frame does not add this frame a second time.
        add_frame(true);
        finish(*outcome);
    }
}

void end_recorded_frame() {
    if (!recording.active) return;
    // Judged before the frame is added, because add_frame must know whether it may still hash the
    // play state.
    const auto outcome = attempt_outcome(recording.started_count);
    add_frame(outcome.has_value());
    if (outcome) finish(*outcome);
}

std::optional<ReplayEvent> replay_event(const sf::Event& event) {
    switch (event.type) {
        case sf::Event::KeyPressed: {
            const sf::Event::KeyEvent& k = event.key;
            // One bit per modifier, alt lowest: control with shift gives 2 + 4 = 6. window_event
            // tests the same bits.
            const auto modifiers =
                static_cast<std::uint8_t>(k.alt | k.control << 1 | k.shift << 2 | k.system << 3);
            return ReplayEvent{ReplayEvent::KEY, k.code, modifiers, 0, 0};
        }
        case sf::Event::MouseButtonPressed:
            return ReplayEvent{ReplayEvent::CLICK, event.mouseButton.button, 0, event.mouseButton.x,
                               event.mouseButton.y};
        case sf::Event::MouseMoved:
            return ReplayEvent{ReplayEvent::MOVE, 0, 0, event.mouseMove.x, event.mouseMove.y};
        // Other events, key releases among them, are not kept; record_routed_event skips them.
        default:
            return std::nullopt;
    }
}

sf::Event window_event(const ReplayEvent& e) {
    sf::Event event{};
    switch (e.kind) {
        case ReplayEvent::KEY:
            event.type = sf::Event::KeyPressed;
            event.key = {static_cast<sf::Keyboard::Key>(e.code), (e.modifiers & 1) != 0,
                         (e.modifiers & 2) != 0, (e.modifiers & 4) != 0, (e.modifiers & 8) != 0};
            break;
        case ReplayEvent::CLICK:
            event.type = sf::Event::MouseButtonPressed;
            event.mouseButton = {static_cast<sf::Mouse::Button>(e.code), e.x, e.y};
            break;
        case ReplayEvent::MOVE:
            event.type = sf::Event::MouseMoved;
            event.mouseMove = {e.x, e.y};
            break;
    }
    return event;
}

}  // namespace fw
