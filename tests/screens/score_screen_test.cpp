/*
 * Checks what the score screen makes of a finished run: the multiplied score, the level's best
 * score, the unlocked levels, the slot file, the texts and the ways onward. end_run stores the
 * score and the player's health and then switches to the score scene, which works out its results
 * on entry, so the loadout, the level and the progress must be set before that call. Those are
 * globals that a run can change, so the tests that open the screen once per table row reset the
 * state for each row. The shown numbers then count up frame by frame, and Space ends the counting
 * early.
 */
#include "screens/score_screen.hpp"

#include "core/render_list.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "screens/hover.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/slot_files.hpp"

namespace fw {
namespace {

using test::shown;

class ScoreScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_screens_state();
        settings.progress = NEW_SLOT_PROGRESS;
    }
    // Ends a run the way the game scene does.
    void end_run(int score, bool won) {
        settings.score = score;
        // Zero health is what makes the run a defeat; 4 merely stands for a player who is still
        // alive.
        final_player_health = won ? 4 : 0;
        switch_scene(SCENE_SCORE);
    }
    // Fetched anew on each call, so a test that ends two runs reads the current screen both times.
    ScoreScreen& screen() { return *score_screen; }
    // Space ends the counting at once; the frame after it lets the texts take on the final
    // numbers.
    void finish_counting() {
        test::press(sf::Keyboard::Space);
        test::step_frames(1, 0.016f);
    }
};

TEST(LoadoutMultiplier, FinalScoreInSinglePrecision) {
    struct Case {
        int score;
        int main_weapon;
        int secondary_weapon;
        int expected;
    };
    // The product is cut, not rounded. 999 times 1.7 is 1698.3 and gives 1698. 30 times 1.7 would
    // be 51, but the float product falls just short of it and gives 50.
    const Case cases[] = {
        {1000, MAIN_RAILGUN, SECONDARY_NONE, 1500},
        {1000, MAIN_MI_STEEL, SECONDARY_DRONE, 1000},
        {1000, MAIN_NONE, SECONDARY_NONE, 2000},
        {1000, MAIN_AXE, SECONDARY_COLD_BREATH, 1500},
        {1000, 9, 9, 1000},  // unknown weapons add nothing
        {999, MAIN_AXE, SECONDARY_NONE, 1698},
        {30, MAIN_AXE, SECONDARY_NONE, 50},  // 1.3f + 0.4f is just below 1.7
        {0, MAIN_NONE, SECONDARY_NONE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(final_score(c.score, c.main_weapon, c.secondary_weapon), c.expected)
            << c.score << " " << c.main_weapon << " " << c.secondary_weapon;
    EXPECT_EQ(loadout_multiplier(MAIN_MI_STEEL, SECONDARY_DRONE), 1.0f);
}

TEST_F(ScoreScreenTest, RunScoreBecomesTheFinalScore) {
    weapon.main_weapon = MAIN_RAILGUN;
    end_run(1000, true);
    // The target is known on entry, while the shown number still starts from zero.
    EXPECT_EQ(screen().target_score, 1500);
    EXPECT_EQ(shown(*screen().score_value), "0000000");
    finish_counting();
    EXPECT_EQ(shown(*screen().score_value), "0001500");
    EXPECT_EQ(shown(*screen().best_value), "0001500");
}

TEST_F(ScoreScreenTest, BestScoreIsKeptPerLevel) {
    struct Case {
        int level;
        int stored_best;
        int run_score;  // no weapons: times 2
        int shown_best;
    };
    // The run's 1500 has become 3000 before it meets the stored best. If the raw score were
    // compared, the second case would store 1500.
    const Case cases[] = {
        {0, 3000, 1500, 3000},  // equal: unchanged
        {1, 1000, 1500, 3000},  // higher: replaces it
        {2, 9000, 1500, 9000},  // lower: kept
    };
    for (const Case& c : cases) {
        test::reset_screens_state();
        settings.progress = NEW_SLOT_PROGRESS;
        settings.progress.best_scores[c.level] = c.stored_best;
        current_level = c.level;
        end_run(c.run_score, true);
        EXPECT_EQ(screen().target_best, c.shown_best) << c.level;
        EXPECT_EQ(settings.progress.best_scores[c.level], c.shown_best);
        // Only the played level's entry may change; the others keep the zero of a new slot.
        for (int other = 0; other < 3; ++other)
            if (other != c.level) {
                EXPECT_EQ(settings.progress.best_scores[other], 0);
            }
    }
}

TEST_F(ScoreScreenTest, TestMapTouchesNoBestScore) {
    // Three different values make a write to any of them visible. Level 3 lies one past the last
    // index of this array, so the screen must not look up a best score for it.
    settings.progress.best_scores = {11, 22, 33};
    current_level = 3;
    end_run(500, true);
    EXPECT_EQ(screen().target_score, 1000);
    EXPECT_EQ(screen().target_best, 1000);  // the run's own score stands as its best
    EXPECT_EQ(settings.progress.best_scores, (std::array<std::int32_t, 3>{11, 22, 33}));
}

TEST_F(ScoreScreenTest, WinningTheHighestUnlockedLevelUnlocksTheNext) {
    struct Case {
        int unlocked;
        int level;
        bool won;
        int expected;
    };
    // A win unlocks a level only when the played index is unlocked - 1: with 2 unlocked, winning
    // level 1 gives 3, but winning level 0 again leaves 2. A defeat unlocks nothing.
    const Case cases[] = {
        {1, 0, true, 2}, {2, 1, true, 3}, {3, 0, true, 3}, {2, 0, true, 2}, {1, 0, false, 1},
    };
    for (const Case& c : cases) {
        test::reset_screens_state();
        settings.progress = NEW_SLOT_PROGRESS;
        settings.progress.unlocked_levels = static_cast<std::uint8_t>(c.unlocked);
        current_level = c.level;
        end_run(100, c.won);
        EXPECT_EQ(settings.progress.unlocked_levels, c.expected)
            << c.unlocked << " " << c.level << " " << c.won;
    }
}

TEST_F(ScoreScreenTest, LoadedSlotIsWrittenAtOnce) {
    // The listed name, the current name and the index must agree for the slot to stand as loaded,
    // and its file is put in place as well.
    settings.slot_names = {"Mine"};
    settings.slot_name = "Mine";
    settings.current_slot = 0;
    test::put_slot_file("Mine", test::NEW_SLOT_BYTES);
    weapon.main_weapon = MAIN_RAILGUN;
    end_run(1000, true);
    // No frame has run since the switch, so the write belongs to entering the screen. The score is
    // 1000 times 1.5, and 1500 is 0x05DC, stored low byte first.
    EXPECT_EQ(test::read_bytes(test::saves() / "Mine"),
              (std::vector<unsigned char>{2, 1, 0, 0, 0xDC, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ScoreScreenTest, WithoutASlotNothingIsWritten) {
    end_run(1000, true);
    // Not even the folder may be created.
    EXPECT_FALSE(std::filesystem::exists(test::saves()));
    EXPECT_EQ(settings.progress.best_scores[0], 2000);  // kept in memory
}

TEST_F(ScoreScreenTest, WinAndDefeatTexts) {
    end_run(10, true);
    EXPECT_EQ(shown(*screen().title_text), "YOU PASSED TO THE NEXT LEVEL");
    EXPECT_EQ(screen().title_text->getFillColor(), sf::Color(60, 255, 120, 255));
    EXPECT_EQ(shown(*screen().continue_text), "CONTINUE");
    EXPECT_EQ(screen().lost, 0);
    // Entering the score scene again from itself must replace the win's title, colour and continue
    // text.
    end_run(10, false);
    EXPECT_EQ(shown(*screen().title_text), "YOU DIED");
    EXPECT_EQ(screen().title_text->getFillColor(), sf::Color(114, 28, 29, 255));
    EXPECT_EQ(shown(*screen().continue_text), "");
    EXPECT_EQ(screen().lost, 1);
    // The texts hang from the middle of their bottom edge.
    const sf::FloatRect menu = screen().menu_text->getGlobalBounds();
    EXPECT_NEAR(menu.left + menu.width / 2, 240, 1);
    EXPECT_NEAR(menu.top + menu.height, 405, 1);
    const sf::FloatRect label = screen().best_label->getGlobalBounds();
    EXPECT_NEAR(label.left + label.width, 900, 1);
}

TEST_F(ScoreScreenTest, DefeatOffersNoContinue) {
    current_level = 1;
    end_run(10, false);
    // The click aims at a fixed point, because the continue text is empty after a defeat and has
    // no area to aim at.
    test::point_at({960, 980});
    route_event(test::click_event(sf::Mouse::Left, 960, 980));
    EXPECT_EQ(engine().current_scene, SCENE_SCORE);
    EXPECT_EQ(current_level, 1);
}

TEST_F(ScoreScreenTest, EnterWaitsForTheCountingThenReplays) {
    // 20000 doubles to 40000 without weapons. At no more than 100 a frame, three frames reach 300
    // at best, so the counting is surely still going on.
    end_run(20000, true);
    test::step_frames(3, 0.016f);
    ASSERT_FALSE(score_counting_done());
    test::press(sf::Keyboard::Enter);
    test::press(sf::Keyboard::Escape);
    EXPECT_EQ(engine().current_scene, SCENE_SCORE);
    test::press(sf::Keyboard::Space);
    EXPECT_TRUE(score_counting_done());
    test::press(sf::Keyboard::Enter);
    EXPECT_EQ(engine().current_scene, SCENE_GAME);
}

TEST_F(ScoreScreenTest, EscapeAfterCountingGoesToTheMenu) {
    // A score of zero meets its target at once, so Escape works without a frame or a press of
    // Space.
    end_run(0, true);
    EXPECT_TRUE(score_counting_done());
    test::press(sf::Keyboard::Escape);
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
}

TEST_F(ScoreScreenTest, NumbersCountUpAndStopAtTheirTargets) {
    end_run(5000, true);  // 10000 after the multiplier
    int frames = 0;
    int last = 0;
    // The frame limit ends the loop if the counting never finishes.
    while (!score_counting_done() && frames < 10000) {
        test::step_frames(1, 0.016f);
        // The number has to grow on each frame until it reaches the target; standing still is
        // accepted only there.
        ASSERT_TRUE(screen().shown_score > last || screen().shown_score == 10000);
        ASSERT_LE(screen().shown_score - last, 100);
        last = screen().shown_score;
        ++frames;
    }
    EXPECT_EQ(screen().shown_score, 10000);
    EXPECT_EQ(screen().shown_best, 10000);
    // Steps of 100 throughout would take exactly 100 frames, so a larger count shows that some
    // steps were smaller.
    EXPECT_GT(frames, 100);  // at most 100 a frame
    EXPECT_EQ(shown(*screen().score_value), "0010000");
}

TEST_F(ScoreScreenTest, ZeroShowsZerosOnEveryFrame) {
    end_run(0, false);
    for (int i = 0; i < 5; ++i) {
        test::step_frames(1, 0.016f);
        EXPECT_EQ(shown(*screen().score_value), "0000000");
        EXPECT_EQ(shown(*screen().best_value), "0000000");
    }
}

TEST_F(ScoreScreenTest, OptionsLeadOnward) {
    struct Case {
        const char* option;
        int level_before;
        int scene;
        int level_after;
    };
    // Retry keeps the level and Continue adds one, but stays at 3. Both lead to the selection,
    // whereas Enter starts the game directly.
    const Case cases[] = {
        {"MENU", 1, SCENE_MENU, 0},  // the menu resets the loadout
        {"RETRY", 1, SCENE_SELECTION, 1},    {"CONTINUE", 0, SCENE_SELECTION, 1},
        {"CONTINUE", 2, SCENE_SELECTION, 3}, {"CONTINUE", 3, SCENE_SELECTION, 3},
    };
    for (const Case& c : cases) {
        test::reset_screens_state();
        settings.progress = NEW_SLOT_PROGRESS;
        current_level = c.level_before;
        end_run(100, true);
        // The texts are there only once end_run has opened the screen, so the table holds names
        // that are turned into handles here. A name other than MENU or RETRY means Continue.
        TextHandle option = std::string(c.option) == "MENU"    ? screen().menu_text
                            : std::string(c.option) == "RETRY" ? screen().retry_text
                                                               : screen().continue_text;
        test::click_text(*option);
        EXPECT_EQ(engine().current_scene, c.scene) << c.option << " " << c.level_before;
        EXPECT_EQ(current_level, c.level_after) << c.option << " " << c.level_before;
    }
}

TEST_F(ScoreScreenTest, OptionsLightUnderThePointer) {
    end_run(100, true);
    test::point_at(test::centre_of(*screen().retry_text));
    EXPECT_TRUE(is_highlighted(*screen().retry_text));
    EXPECT_TRUE(shows_colour(*screen().menu_text, NORMAL_COLOUR));
    EXPECT_TRUE(shows_colour(*screen().continue_text, NORMAL_COLOUR));
}

TEST_F(ScoreScreenTest, DefeatAnimationLoopsThroughItsTwentyFrames) {
    end_run(0, false);
    ASSERT_EQ(screen().frame_index, 0);
    float total = 0;
    // Tests each duration from both sides: after 99% of it frame k must still show, and the last
    // 1% must bring the next. The extra microsecond makes up for rounding in the two sums.
    for (int k = 0; k < DEFEAT_FRAME_COUNT; ++k) {
        const float stay = screen().frame_times[k];
        test::step_frames(1, stay * 0.99f);
        EXPECT_EQ(screen().frame_index, k) << "frame " << k << " left early";
        test::step_frames(1, stay * 0.01f + 1e-6f);
        total += stay;
        // After frame 19 the index wraps to 0.
        const int next = (k + 1) % DEFEAT_FRAME_COUNT;
        EXPECT_EQ(screen().frame_index, next);
        // The frames lie one below another, 135 pixels high each, so frame 3 starts at y = 405.
        EXPECT_EQ(screen().background->getTextureRect(), sf::IntRect(0, 135 * next, 240, 135));
    }
    EXPECT_NEAR(total, 5.3f, 1e-4f);  // the twenty durations add up to one pass
    EXPECT_FLOAT_EQ(screen().frame_times[0], 1.0f);
    EXPECT_FLOAT_EQ(screen().frame_times[10], 0.7f);
}

TEST_F(ScoreScreenTest, WinShowsNoAnimation) {
    end_run(0, true);
    const sf::IntRect before = screen().background->getTextureRect();
    // This is ten seconds, or 4.7 into a second pass of the 5.3 second defeat animation. The first
    // frame lasts only one second, so a running animation would be seen on another frame.
    test::step_frames(200, 0.05f);
    EXPECT_EQ(screen().background->getTextureRect(), before);
}

TEST_F(ScoreScreenTest, GameLostAtZeroHealthShowsTheDefeat) {
    // Starts from a living player's value, so the defeat at the end must come from the game itself
    // and not from a leftover zero.
    final_player_health = 10;
    switch_scene(SCENE_GAME);
    player->health = 0;
    // Allows up to 100 seconds of game time for the end of the run, and stops as soon as the scene
    // changes.
    for (int i = 0; i < 2000 && engine().current_scene == SCENE_GAME; ++i) update_scene(0.05f);
    ASSERT_EQ(engine().current_scene, SCENE_SCORE);
    EXPECT_EQ(screen().lost, 1);
    EXPECT_EQ(shown(*screen().title_text), "YOU DIED");
}

}  // namespace
}  // namespace fw
