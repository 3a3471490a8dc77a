// What the recording keeps of an attempt besides its input (how it ended,
// how long it was played, the events the scenes were given), and which of
// those events a playback gives the scenes.
#include "game/attempt_record.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

#include "core/engine.hpp"
#include "game/pause.hpp"
#include "game/replay_playback.hpp"
#include "level/level.hpp"
#include "screens/main_menu.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

constexpr float FRAME = 1.0f / 60;

class AttemptRecord : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        record_attempts([this](const FinishedAttempt& a) { finished.push_back(a); });
        current_level = 3;
        switch_scene(SCENE_GAME);
    }
    void TearDown() override { record_attempts(nullptr); }
    // One frame as the frame loop records it, the events given to the scene.
    static void frame(const std::vector<sf::Event>& events = {}) {
        start_recorded_frame(FRAME, nullptr);
        for (const sf::Event& e : events) {
            record_routed_event(e);
            route_logical_event(e);
        }
        settle_recorded_attempt();
        update_scene(FRAME);
        end_recorded_frame();
    }
    static Replay read(const FinishedAttempt& attempt) {
        ReplayRead r = decode_replay(attempt.bytes.data(), attempt.bytes.size());
        EXPECT_TRUE(r.replay) << r.error;
        return r.replay.value_or(Replay{});
    }
    std::vector<FinishedAttempt> finished;
};

// The play time decides which win is kept as the best: it is the sum of the
// recorded frames' times.
TEST_F(AttemptRecord, ARestartAndAQuitEachEndAnAttemptWithItsOutcomeAndPlayTime) {
    for (int i = 0; i < 120; ++i) frame();
    switch_scene(SCENE_GAME);  // the level started again, as the pause menu's restart does
    for (int i = 0; i < 30; ++i) frame();
    switch_scene(SCENE_MENU);
    frame();
    ASSERT_EQ(finished.size(), 2u);
    const ReplayOutcome outcomes[] = {ReplayOutcome::RESTARTED, ReplayOutcome::QUIT};
    const float at_least[] = {120 * FRAME, 30 * FRAME};
    for (std::size_t i = 0; i < finished.size(); ++i) {
        const FinishedAttempt& a = finished[i];
        EXPECT_EQ(outcome_word(a.outcome), std::string(outcome_word(outcomes[i])))
            << "attempt " << i << " ended as it did";
        const Replay replay = read(a);
        EXPECT_EQ(replay.outcome, a.outcome);
        const float played =
            std::accumulate(replay.frames.begin(), replay.frames.end(), 0.0f,
                            [](float sum, const ReplayFrame& f) { return sum + f.dt; });
        EXPECT_NEAR(a.seconds, played, 1e-4f) << "attempt " << i << "'s play time";
        EXPECT_GE(a.seconds, at_least[i] - 1e-4f) << "attempt " << i << "'s play time";
    }
}

// Only where the pointer last moved matters, so a run of moves keeps its
// last; every other event is kept, in order.
TEST_F(AttemptRecord, AFramesEventsAreKeptInOrderWithARunOfMovesAsItsLast) {
    frame({test::move_event(10, 20), test::key_event(sf::Keyboard::P), test::move_event(30, 40),
           test::move_event(50, 60), test::click_event(sf::Mouse::Left, 70, 80)});
    switch_scene(SCENE_MENU);
    frame();
    ASSERT_EQ(finished.size(), 1u);
    const Replay replay = read(finished.front());
    ASSERT_FALSE(replay.frames.empty());
    const std::vector<ReplayEvent> expected = {
        {ReplayEvent::MOVE, 0, 0, 10, 20},
        {ReplayEvent::KEY, sf::Keyboard::P, 0, 0, 0},
        {ReplayEvent::MOVE, 0, 0, 50, 60},
        {ReplayEvent::CLICK, sf::Mouse::Left, 0, 70, 80},
    };
    EXPECT_EQ(replay.frames.front().events, expected) << "the first frame's events as recorded";
}

// The frame that ends an attempt may hold more events (the recording keeps a
// frame's events whole), which the live game gave the next scene. A playback
// is of the attempt alone: a demo must not act on the menu with them.
TEST_F(AttemptRecord, APlaybackGivesNoEventAfterTheOneThatEndedTheAttempt) {
    for (int i = 0; i < 30; ++i) frame();
    frame({test::key_event(sf::Keyboard::Escape)});  // the pause menu
    ASSERT_TRUE(pause_menu->paused);
    const sf::FloatRect to_menu = pause_menu->pause_texts[PAUSE_MENU]->getGlobalBounds();
    const int x = static_cast<int>(to_menu.left + to_menu.width / 2);
    const int y = static_cast<int>(to_menu.top + to_menu.height / 2);
    frame({test::move_event(x, y), test::click_event(sf::Mouse::Left, x, y),  // back to the menu
           test::move_event(80, 50), test::click_event(sf::Mouse::Left, 80, 50)});  // its "Play"
    ASSERT_EQ(engine().current_scene, SCENE_MENU);
    ASSERT_EQ(main_menu->menu_page, PAGE_PLAY) << "live, the menu took the second click";
    ASSERT_EQ(finished.size(), 1u);
    const Replay replay = read(finished.front());
    Playback playback(replay);
    while (playback.step()) {
    }
    EXPECT_FALSE(playback.end().diverged_at);
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
    EXPECT_EQ(main_menu->menu_page, PAGE_TITLE)
        << "the playback gave the menu the click made after the attempt ended";
}

// A recorded key press plays back with the modifiers it was pressed with.
TEST(AttemptEvents, AKeyPressPlaysBackWithItsModifiers) {
    const struct {
        const char* held;
        bool alt, control, shift, system;
    } cases[] = {
        {"alt", true, false, false, false},
        {"control", false, true, false, false},
        {"shift", false, false, true, false},
        {"system", false, false, false, true},
        {"control and shift", false, true, true, false},
    };
    for (const auto& c : cases) {
        sf::Event press{};
        press.type = sf::Event::KeyPressed;
        press.key = {sf::Keyboard::S, c.alt, c.control, c.shift, c.system};
        const std::optional<ReplayEvent> recorded = replay_event(press);
        ASSERT_TRUE(recorded) << c.held;
        const sf::Event played = window_event(*recorded);
        EXPECT_EQ(played.type, sf::Event::KeyPressed) << c.held;
        EXPECT_EQ(played.key.code, sf::Keyboard::S) << c.held;
        EXPECT_EQ(played.key.alt, c.alt) << "S with " << c.held << ": alt";
        EXPECT_EQ(played.key.control, c.control) << "S with " << c.held << ": control";
        EXPECT_EQ(played.key.shift, c.shift) << "S with " << c.held << ": shift";
        EXPECT_EQ(played.key.system, c.system) << "S with " << c.held << ": system";
    }
}

}  // namespace
}  // namespace fw
