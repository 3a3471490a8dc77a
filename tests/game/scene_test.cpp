// The game scene as a whole: its set-up, the opening, the HUD, the one-shot
// sounds, the end of the level and the pause overlay.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss.hpp"
#include "combat/game_sounds.hpp"
#include "core/animation.hpp"
#include "core/engine.hpp"
#include "core/sounds.hpp"
#include "fixture.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/hud.hpp"
#include "game/pause.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"
#include "support/level_maps.hpp"

namespace fw {
namespace {

TEST(Animation, AdvancesByFrameTimeAndRestartsAfterTheLastFrame) {
    sf::Sprite sprite;
    // Four frames of 16 x 32 px at 0.2 s each, so the strip lasts 0.8 s, and its row starts at y
    // 64.
    Animation a{{0, 64, 16, 32}, false, 4, 0.2f, 0};
    struct Step {
        float dt;
        int left_after;
        float elapsed_after;
    };
    // The time is added first and the frame is then taken from the new total: 0.1 + 0.15 = 0.25 s
    // is frame 1 at 16 px, and 0.65 s is frame 3 at 48 px. The fourth step reaches 0.85 s, past
    // 0.8, so the clock restarts and the rectangle is left alone until the next step.
    const Step steps[] = {{0.1f, 0, 0.1f},
                          {0.15f, 16, 0.25f},
                          {0.4f, 48, 0.65f},
                          {0.2f, 48, 0},  // past the end: back to 0, frame kept
                          {0.05f, 0, 0.05f}};
    for (const Step& s : steps) {
        advance_animation(a, sprite, s.dt);
        EXPECT_EQ(sprite.getTextureRect().left, s.left_after);
        EXPECT_NEAR(a.elapsed, s.elapsed_after, 1e-6);
    }
    // Only the left edge moves with the frames; the row in the sheet stays the same.
    EXPECT_EQ(sprite.getTextureRect().top, 64);
}

TEST(OneShots, AtMostAHundredAliveAndStoppedOnesAreReleased) {
    test::start_fixture_level(test::flat_map(480, 200), 3);
    test::install_test_sound(SOUND_JUMP);
    const int before = game_sounds->count;
    // More requests than there are places, so that the list is certain to fill up.
    for (int i = 0; i < 120; ++i) play_one_shot(SOUND_JUMP);
    EXPECT_EQ(game_sounds->count, MAX_ONE_SHOTS);
    // A full list refuses a new sound with a null handle; callers have to expect that.
    EXPECT_EQ(play_one_shot(SOUND_JUMP), nullptr);
    const std::size_t registered = sound_registry.entries.size();
    // Stopping a sound does not take it off the list. That happens in update_scene, which also
    // removes its entry from the sound registry.
    for (int i = 0; i < game_sounds->count; ++i) game_sounds->one_shot_sounds[i]->stop();
    update_scene(0.05f);
    // One update has to release at least some of the stopped sounds; the 120 frames that follow
    // have to clear the rest.
    EXPECT_LT(game_sounds->count, before + 100);
    EXPECT_LT(sound_registry.entries.size(), registered);
    test::step_frames(120, 0.05f);
    EXPECT_EQ(game_sounds->count, 0);
}

TEST(SceneSetUp, ScoreIsResetAndSavedAndNoBossFightRuns) {
    test::reset_program_state();
    boss_state->boss_health = 40;  // stale state from an earlier scene
    settings.score = 1234;
    test::start_fixture_level(test::flat_map(480, 200), 0);
    EXPECT_EQ(settings.score, 0);
    EXPECT_EQ(boss_state->boss_health, NO_FIGHT);
    EXPECT_EQ(boss_state->boss_kind, BOSS_NONE);
    // The file is decoded into a separate Settings, so this looks at what was written to disk and
    // not at the score in memory.
    const std::vector<unsigned char> bytes = test::read_bytes(SETTINGS_PATH);
    Settings saved;
    decode_settings(bytes.data(), bytes.size(), saved);
    EXPECT_EQ(saved.score, 0);
    // HUD parts are hidden by a scale of zero and shown at five times their size.
    EXPECT_EQ(hud->boss_bar->getScale(), sf::Vector2f(0, 0));
    EXPECT_EQ(hud->steam_gauge->getScale(), sf::Vector2f(5, 5));
}

TEST(SceneSetUp, OpeningLengthAndHudVisibilityFollowTheLevel) {
    struct Case {
        int level_index;
        int frames_with_hidden_hud;  // at 1/32 s per frame, exact in binary
        bool frame_at_set_up;        // only the 1.5 s openings put the slit away at once
    };
    // 96 frames of 1/32 s are an opening of 3 s, and 48 frames are 1.5 s. Level 3 has no frames
    // with a hidden HUD.
    for (const Case c :
         {Case{0, 96, true}, Case{1, 48, false}, Case{2, 48, false}, Case{3, 0, true}}) {
        test::reset_program_state();
        // The same flat map is used for all four level indices, so the differences come from the
        // index alone.
        const std::string json = test::fixture_json(test::flat_map(480, 200));
        test::write_bytes("fixture.json", std::vector<unsigned char>(json.begin(), json.end()));
        test::use_level_map("fixture.json");
        current_level = c.level_index;
        switch_scene(SCENE_GAME);
        test::use_level_map("");
        const sf::Vector2f frame_scale =
            c.frame_at_set_up ? sf::Vector2f(1, 1) : sf::Vector2f(0, 0);
        EXPECT_EQ(game_scene->iris_frame->getScale(), frame_scale) << c.level_index;
        int hidden = 0;
        // 150 frames are about 4.7 s, well past the longest opening of 3 s, so the checks after
        // the loop see a finished one.
        for (int i = 0; i < 150; ++i) {
            update_scene(1.0f / 32);
            if (hud->steam_gauge->getScale().x == 0) ++hidden;
        }
        EXPECT_EQ(hidden, c.frames_with_hidden_hud) << c.level_index;
        EXPECT_TRUE(game_scene->intro_done);
        EXPECT_EQ(game_scene->iris_circle->getScale(), sf::Vector2f(0, 0));
        EXPECT_EQ(game_scene->iris_frame->getScale(), sf::Vector2f(0, 0));
    }
}

TEST(Hud, GaugeFramesAndBossBarWidths) {
    struct GaugeCase {
        float steam;
        int frame;
    };
    // The gauge has 16 steps above empty, 6.25 steam each for a maximum of 100. Parts of a step
    // are dropped: 6.2 is still frame 0 and 6.25 is frame 1. Negative steam shows the empty gauge.
    for (const GaugeCase c : {GaugeCase{0, 0}, GaugeCase{100, 16}, GaugeCase{50, 8},
                              GaugeCase{6.2f, 0}, GaugeCase{6.25f, 1}, GaugeCase{-3, 0}}) {
        EXPECT_EQ(gauge_frame(c.steam, 100), c.frame) << c.steam;
    }
    // A full bar is 113 px wide and fractions are cut off: half of it is 56.5, which gives 56.
    EXPECT_EQ(boss_bar_width(125, 250), 56);
    EXPECT_EQ(boss_bar_width(150, 150), 113);
    EXPECT_EQ(boss_max_health_of(BOSS_STEAM_TANK), 250);
    EXPECT_EQ(boss_max_health_of(BOSS_HOVER), 150);
    EXPECT_EQ(boss_max_health_of(4), 5);
}

TEST(Hud, CogsTurnByPositionAndVanishWithLostHealth) {
    test::start_fixture_level(test::flat_map(480, 200), 3);
    update_scene(0.05f);
    for (int i = 0; i < HEALTH_COG_COUNT; ++i) {
        // Each cog is turned 45 degrees further than the one before. The remainder is needed
        // because SFML keeps rotations below 360.
        EXPECT_FLOAT_EQ(hud->health_cogs[i]->getRotation(), std::fmod(45.0f * i, 360.0f));
        EXPECT_EQ(hud->health_cogs[i]->getScale(), sf::Vector2f(5, 5));
    }
    player->health = 3;
    player->steam = 100;
    update_scene(0.05f);
    for (int i = 0; i < HEALTH_COG_COUNT; ++i) {
        // Cogs go out from the high end: with 3 health, cogs 0 to 2 stay and the others are scaled
        // to zero.
        EXPECT_EQ(hud->health_cogs[i]->getScale().x, i < 3 ? 5 : 0) << i;
    }
    // Full steam is gauge frame 16. The frames are stacked downwards, 32 px apart, so its top edge
    // is at 16 x 32 = 512.
    EXPECT_EQ(hud->steam_gauge->getTextureRect(), sf::IntRect(0, 512, 32, 32));
}

TEST(Hud, BossBarShowsTheFightsRemainingHealth) {
    test::start_fixture_level(test::flat_map(480, 200), 3);
    boss_state->boss_health = 90;  // the test level holds the inert hover boss: max 150
    update_scene(0.05f);
    EXPECT_EQ(hud->boss_bar->getScale(), sf::Vector2f(5, 5));
    // 90 of 150 health is 0.6 of 113 px, or 67.8, cut to 67.
    EXPECT_EQ(hud->boss_bar_fill->getTextureRect().width, 67);
    boss_state->boss_health = NO_FIGHT;
    update_scene(0.05f);
    EXPECT_EQ(hud->boss_bar_fill->getScale(), sf::Vector2f(0, 0));
}

TEST(LevelEnd, WonOnlyWithTheHitBoxCentreStrictlyInsideAnEndLevelTrigger) {
    struct Case {
        float trigger_left;
        bool wins;
    };
    // The hit box's centre is at x 200; the trigger is 50 px wide.
    for (const Case c : {Case{200, false}, Case{199.5f, true}, Case{150, false}, Case{151, true}}) {
        test::FixtureMap map = test::flat_map(480, 200);
        // The vertical range is the same in every row, so only the horizontal position decides.
        map.triggers = {{c.trigger_left, 400, 50, 80, "EndLevel", ""}};
        test::start_fixture_level(map, 3);
        update_scene(0.05f);
        EXPECT_EQ(engine().current_scene == SCENE_SCORE, c.wins) << c.trigger_left;
    }
}

TEST(LevelEnd, ALostLevelWaitsForTheCameraToSettle) {
    test::FixtureMap map = test::flat_map(480, 150);
    map.triggers = {{200, 40, 806, 454, "Camera", "5"}};
    test::start_fixture_level(map, 0);
    test::hold(BIND_RIGHT);
    // Walks right until the camera reports that it has entered the zone. The limit of 40 frames
    // keeps a missed trigger from looping forever.
    for (int i = 0; i < 40 && camera->camera_zone_type == 0; ++i) update_scene(0.05f);
    test::release_all_input();
    // The loss is set off only now, with the camera zone already active, because its movement is
    // what the end of the level has to wait for.
    player->health = 0;
    int frames = 0;
    // The cap of 200 frames ends the loop if the scene never changes; the check below then fails.
    while (engine().current_scene == SCENE_GAME && frames < 200) {
        update_scene(0.05f);
        ++frames;
    }
    EXPECT_EQ(engine().current_scene, SCENE_SCORE);
    // The end has to take more than 3.39 s from the loss, which is at least 68 frames of 0.05 s.
    EXPECT_GT(frames * 0.05f, 3.14f + 0.25f);
}

// Pause: Escape opens the overlay and freezes the scene, the words light up
// under the pointer, and a click acts on the lit word.
struct PauseFixture : ::testing::Test {
    void SetUp() override {
        test::start_fixture_level(test::flat_map(480, 200), 3);
        // The right key stays down through each test, so a scene that is running moves the player.
        // Standing still is then a sign of the freeze and not of missing input.
        test::hold(BIND_RIGHT);
    }
    // Without this the held key would carry over into the next test.
    void TearDown() override { test::release_all_input(); }
    static void press(sf::Keyboard::Key key) { route_event(test::key_event(key)); }
    static sf::Vector2i word_point(int entry) {
        // The middle of the word as it is laid out on the screen, cut to whole pixels because
        // mouse events carry integers.
        const sf::FloatRect b = pause_menu->pause_texts[entry]->getGlobalBounds();
        return {static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2)};
    }
    static void hover(int entry) {
        const sf::Vector2i p = word_point(entry);
        // Hovering is only a move event. The menu remembers the lit word, and a later click acts
        // on that memory.
        route_event(test::move_event(p.x, p.y));
    }
};

TEST_F(PauseFixture, EscapeFreezesEverythingUntilPressedAgain) {
    test::install_test_sound(SOUND_JUMP);
    // A sound that has already stopped would be released by the next running update, so it shows
    // whether the pause holds back that clean-up too.
    play_one_shot(SOUND_JUMP)->stop();
    press(sf::Keyboard::Escape);
    ASSERT_TRUE(pause_menu->paused);
    EXPECT_EQ(pause_menu->pause_panel->getColor(), sf::Color::White);
    const sf::Vector2f feet = test::feet();
    const sf::Vector2f centre = engine().scene_view->getCenter();
    const int sounds = game_sounds->count;
    test::step_frames(20, 0.05f);
    EXPECT_EQ(test::feet(), feet);
    EXPECT_EQ(engine().scene_view->getCenter(), centre);
    EXPECT_EQ(game_sounds->count, sounds);  // not even stopped sounds are released
    press(sf::Keyboard::Escape);
    EXPECT_FALSE(pause_menu->paused);
    // The panel is hidden by a fully transparent colour, not by its scale as the HUD parts are.
    EXPECT_EQ(pause_menu->pause_panel->getColor(), sf::Color(0, 0, 0, 0));
    // The right key is still held, so the player has to move on as soon as the scene runs again.
    test::step_frames(2, 0.05f);
    EXPECT_GT(test::feet().x, feet.x);
}

TEST_F(PauseFixture, OtherKeysAndClicksWithoutAHoverDoNothing) {
    press(sf::Keyboard::P);
    EXPECT_FALSE(pause_menu->paused);
    // While the game is not paused, a click must not reach the menu's actions.
    route_event(test::click_event(sf::Mouse::Left, 960, 540));
    EXPECT_EQ(engine().current_scene, SCENE_GAME);
    press(sf::Keyboard::Escape);
    // Opening with the pointer over a word shows it orange until the pointer moves.
    for (TextHandle t : pause_menu->pause_texts) {
        EXPECT_EQ(t->getFillColor(), sf::Color(255, 165, 0, 255));
    }
    // No move event has come since the menu opened, so no word is lit and the click has nothing to
    // act on, wherever it lands.
    route_event(test::click_event(sf::Mouse::Left, 960, 540));
    EXPECT_TRUE(pause_menu->paused);
}

TEST_F(PauseFixture, HoverLightsOneWordAndAnyButtonActsOnIt) {
    press(sf::Keyboard::Escape);
    hover(PAUSE_RESUME);
    EXPECT_EQ(pause_menu->pause_texts[PAUSE_RESUME]->getFillColor(), sf::Color::White);
    EXPECT_EQ(pause_menu->pause_texts[PAUSE_MENU]->getFillColor(), sf::Color(255, 165, 0, 255));
    const sf::Vector2i p = word_point(PAUSE_RESUME);
    // The right button stands in for any button: which one was pressed makes no difference to the
    // menu.
    route_event(test::click_event(sf::Mouse::Right, p.x, p.y));
    EXPECT_FALSE(pause_menu->paused);
    // Reopened after a hover, every word starts orange again.
    press(sf::Keyboard::Escape);
    for (TextHandle t : pause_menu->pause_texts) {
        EXPECT_EQ(t->getFillColor(), sf::Color(255, 165, 0, 255));
    }
}

TEST_F(PauseFixture, RestartAndMenuLeaveTheScene) {
    press(sf::Keyboard::Escape);
    hover(PAUSE_RESTART);
    // The click is at the corner, away from the word, and still restarts the level, because the
    // lit word counts and not the position of the click.
    route_event(test::click_event(sf::Mouse::Middle, 0, 0));
    EXPECT_EQ(engine().current_scene, SCENE_GAME);
    EXPECT_FALSE(pause_menu->paused);
    EXPECT_FALSE(game_scene->intro_done);  // a fresh scene
    test::step_frames(10, 0.05f);
    press(sf::Keyboard::Escape);
    hover(PAUSE_MENU);
    route_event(test::click_event(sf::Mouse::Left, 0, 0));
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
}

TEST_F(PauseFixture, QuitClosesTheWindow) {
    press(sf::Keyboard::Escape);
    hover(PAUSE_QUIT);
    route_event(test::click_event(sf::Mouse::Left, 0, 0));
    // No frame is run between the click and this check, so the window has to close while the event
    // is being handled.
    EXPECT_FALSE(engine().window.isOpen());
    create_window();  // the other tests need it back
    ASSERT_TRUE(engine().window.isOpen());
}

TEST(PauseHover, WordBoundsIncludeTheirLeftAndTopEdgesOnly) {
    test::start_fixture_level(test::flat_map(480, 200), 3);
    route_event(test::key_event(sf::Keyboard::Escape));
    const sf::FloatRect b = pause_menu->pause_texts[PAUSE_QUIT]->getGlobalBounds();
    struct Case {
        float x, y;
        bool white;
    };
    const float right = b.left + b.width;
    const float bottom = b.top + b.height;
    for (const Case c : {Case{b.left, b.top, true}, Case{right, b.top + 1, false},
                         Case{b.left + 1, bottom, false}, Case{b.left - 1, b.top + 1, false}}) {
        // The pointer has whole pixels while the bounds may be fractional. Rounding up keeps a
        // point on the left or top edge from falling outside: an edge at 100.3 is tested at 101.
        pause_hover(static_cast<int>(std::ceil(c.x)), static_cast<int>(std::ceil(c.y)));
        const bool white = pause_menu->pause_texts[PAUSE_QUIT]->getFillColor() == sf::Color::White;
        // The expected answer is worked out again from the rounded point. SFML's contains takes in
        // the left and top edges and leaves out the right and bottom ones, which is the rule the
        // hover has to follow.
        const bool inside = b.contains(std::ceil(c.x), std::ceil(c.y));
        EXPECT_EQ(white, inside) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace fw
