/*
 * Drives the three pages of the selection screen (level, main weapon, secondary weapon) and checks
 * what the player sees against what is chosen. Choices go straight into the globals for level and
 * weapons, while the slot progress in the settings decides which frames are open, so tests that
 * unlock more set it before opening the scene. Clicks and keys pass through the router, but some
 * tests jump to a page directly to skip the navigation. Frame positions depend on the page, so
 * they are read from the screen after the page is shown.
 */
#include "screens/selection.hpp"

#include <array>

#include "core/sounds.hpp"
#include "screens/hover.hpp"
#include "screens/jukebox.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/slot_files.hpp"

namespace fw {
namespace {

using test::shown;
using Looks = std::array<FrameLook, CHOICE_COUNT>;

class SelectionTest : public ::testing::Test {
  public:
    void SetUp() override {
        test::reset_screens_state();
        settings.progress = NEW_SLOT_PROGRESS;
    }
    void open() { switch_scene(SCENE_SELECTION); }
    SelectionScreen& screen() { return *selection_screen; }
    // Gathers the looks of the whole page into one array, so that a single comparison also catches
    // a change in a neighbouring frame.
    Looks looks() {
        Looks out;
        for (int j = 0; j < CHOICE_COUNT; ++j) out[j] = frame_look(*screen().choice_frames[j]);
        return out;
    }
    std::string description() { return shown(*screen().description_text); }
    // A frame's origin is its middle, so its position is already the point to aim at.
    sf::Vector2i frame_centre(int j) {
        const sf::Vector2f p = screen().choice_frames[j]->getPosition();
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    void click_frame(int j) { test::click_at(frame_centre(j)); }
    // The tabs stand 256 apart, which puts their centres at y 376, 632 and 888.
    void click_tab(int i) { test::click_at({72, 376 + 256 * i}); }
};

TEST_F(SelectionTest, NewSlotShowsItsLocks) {
    struct Case {
        int page;
        Looks frames;
        std::array<bool, CHOICE_COUNT> pictured;
        const char* forward;
        const char* backward;
    };
    // Level 0 is current after the reset and so appears as chosen, while the first main weapon is
    // open but not yet taken. The secondary page has just two choices, so its third frame has no
    // look at all.
    const Case cases[] = {
        {SELECT_LEVEL,
         {LOOK_CHOSEN, LOOK_LOCKED, LOOK_LOCKED},
         {true, false, false},
         "Next",
         "MENU"},
        {SELECT_MAIN_WEAPON,
         {LOOK_AVAILABLE, LOOK_LOCKED, LOOK_LOCKED},
         {true, false, false},
         "Next",
         "Back"},
        {SELECT_SECONDARY,
         {LOOK_LOCKED, LOOK_LOCKED, LOOK_NONE},
         {false, false, false},
         "Play",
         "Back"},
    };
    open();
    for (const Case& c : cases) {
        show_selection_page(c.page);
        EXPECT_EQ(looks(), c.frames) << c.page;
        // A choice that is locked or absent gets an empty texture rectangle, so the width tells
        // whether a picture is drawn.
        for (int j = 0; j < CHOICE_COUNT; ++j)
            EXPECT_EQ(screen().choice_items[j]->getTextureRect().width > 0, c.pictured[j])
                << c.page << " " << j;
        EXPECT_EQ(shown(*screen().forward_text), c.forward);
        EXPECT_EQ(shown(*screen().backward_text), c.backward);
    }
    // The loop ended on the secondary page, so the level page has to be shown again before its
    // text is read.
    show_selection_page(SELECT_LEVEL);
    EXPECT_EQ(description(), descriptions[1]);
    EXPECT_EQ(screen().choice_items[0]->getTextureRect(), sf::IntRect(0, 0, 56, 18));
}

TEST_F(SelectionTest, ChoicesSitWherePagesPutThem) {
    open();
    show_selection_page(SELECT_SECONDARY);
    // The two secondaries lie 128 above and below y 440, while the third main weapon lies 192
    // below it, so the same frame index moves from page to page.
    EXPECT_EQ(screen().choice_frames[0]->getPosition(), sf::Vector2f(512, 312));
    EXPECT_EQ(screen().choice_frames[1]->getPosition(), sf::Vector2f(512, 568));
    show_selection_page(SELECT_MAIN_WEAPON);
    EXPECT_EQ(screen().choice_frames[2]->getPosition(), sf::Vector2f(512, 632));
    EXPECT_EQ(screen().choice_frames[0]->getOrigin(), sf::Vector2f(28, 9));
}

TEST_F(SelectionTest, LockedAndChosenFramesKeepTheirLookUnderThePointer) {
    open();
    for (int j = 0; j < CHOICE_COUNT; ++j) test::point_at(frame_centre(j));
    EXPECT_EQ(looks(), (Looks{LOOK_CHOSEN, LOOK_LOCKED, LOOK_LOCKED}));
    // A click on a locked frame is ignored, and the level stays as it was.
    click_frame(1);
    EXPECT_EQ(current_level, 0);
}

TEST_F(SelectionTest, WeaponIsWithdrawnAndChosenAgain) {
    open();
    show_selection_page(SELECT_MAIN_WEAPON);
    EXPECT_EQ(description(), "");
    click_frame(0);
    EXPECT_EQ(weapon.main_weapon, MAIN_RAILGUN);
    EXPECT_EQ(looks()[0], LOOK_CHOSEN);
    EXPECT_EQ(description(), descriptions[4]);
    click_frame(0);  // the same spot again withdraws it
    EXPECT_EQ(weapon.main_weapon, MAIN_NONE);
    EXPECT_EQ(looks()[0], LOOK_AVAILABLE);
    EXPECT_EQ(description(), "");
    route_event(test::click_event(sf::Mouse::Left, 512, 248));  // no move: not under the pointer
    EXPECT_EQ(weapon.main_weapon, MAIN_NONE);
    // After a withdrawal the pointer has to leave the frame and enter it again before a click can
    // choose it.
    test::point_at({1000, 100});
    click_frame(0);
    EXPECT_EQ(weapon.main_weapon, MAIN_RAILGUN);
    EXPECT_EQ(description(), descriptions[4]);
}

TEST_F(SelectionTest, EveryUnlockedChoiceHasItsDescription) {
    // These values open all three levels, all three main weapons and both secondaries.
    settings.progress = SlotProgress{3, 7, 3, 0, {0, 0, 0}};
    open();
    for (int page = 0; page < SELECTION_PAGE_COUNT; ++page) {
        show_selection_page(page);
        const int choices = page == SELECT_SECONDARY ? 2 : 3;
        for (int j = 0; j < choices; ++j) {
            // Moving to an empty spot first makes every click start with a fresh entry into its
            // frame.
            test::point_at({1000, 100});
            click_frame(j);
            // The descriptions run page by page in threes, starting at index 1: the last main
            // weapon is 1 + 3 + 2 = 6.
            EXPECT_EQ(description(), descriptions[1 + 3 * page + j]) << page << " " << j;
            EXPECT_EQ(looks()[j], LOOK_CHOSEN);
            // A new choice must release the previous one, so at most one frame on a page is
            // chosen.
            for (int other = 0; other < choices; ++other)
                if (other != j) {
                    EXPECT_EQ(looks()[other], LOOK_AVAILABLE);
                }
        }
    }
    // The last click on each page stands, and turning to another page does not undo it.
    EXPECT_EQ(current_level, 2);
    EXPECT_EQ(weapon.main_weapon, MAIN_MI_STEEL);
    EXPECT_EQ(weapon.secondary_weapon, SECONDARY_COLD_BREATH);
}

TEST_F(SelectionTest, LevelCanBeChangedButNotWithdrawn) {
    settings.progress.unlocked_levels = 2;
    open();
    // Clicking the chosen level leaves it chosen, where the same click on a weapon would withdraw
    // it.
    click_frame(0);
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(looks()[0], LOOK_CHOSEN);
    click_frame(1);
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(looks(), (Looks{LOOK_AVAILABLE, LOOK_CHOSEN, LOOK_LOCKED}));
}

TEST_F(SelectionTest, TestMapLevelMarksNoFrame) {
    settings.progress.unlocked_levels = 3;
    // Level 3 has no frame, as the frames cover 0 to 2. Opening the screen must keep it, with
    // nothing marked or described, until a real level is clicked.
    current_level = 3;
    open();
    EXPECT_EQ(looks(), (Looks{LOOK_AVAILABLE, LOOK_AVAILABLE, LOOK_AVAILABLE}));
    EXPECT_EQ(description(), "");
    EXPECT_EQ(current_level, 3);
    click_frame(2);
    EXPECT_EQ(current_level, 2);
    EXPECT_EQ(description(), descriptions[3]);
}

TEST_F(SelectionTest, TabsNextAndBackMoveBetweenPages) {
    open();
    struct Step {
        // A plain function pointer cannot capture the test, so each step receives it as an
        // argument. This is also why the fixture's members are public.
        void (*act)(SelectionTest&);
        int page;
    };
    // The order matters, since Next and Back start from the page the step before has reached.
    const Step steps[] = {
        {[](SelectionTest& t) { t.click_tab(2); }, SELECT_SECONDARY},
        {[](SelectionTest& t) { t.click_tab(0); }, SELECT_LEVEL},
        {[](SelectionTest& t) { test::click_text(*t.screen().forward_text); }, SELECT_MAIN_WEAPON},
        {[](SelectionTest& t) { test::click_text(*t.screen().backward_text); }, SELECT_LEVEL},
        {[](SelectionTest& t) { t.click_tab(1); }, SELECT_MAIN_WEAPON},
        {[](SelectionTest& t) { test::click_text(*t.screen().forward_text); }, SELECT_SECONDARY},
    };
    for (const Step& s : steps) {
        s.act(*this);
        EXPECT_EQ(screen().selection_page, s.page);
        // The texture holds three looks side by side, 18 wide: idle at 0, under the pointer at 18
        // and open at 36. The open look wins even when the pointer rests on the tab just clicked.
        for (int i = 0; i < SELECTION_PAGE_COUNT; ++i)
            EXPECT_EQ(screen().page_tabs[i]->getTextureRect().left, i == s.page ? 36 : 0) << i;
    }
    EXPECT_EQ(engine().current_scene, SCENE_SELECTION);
}

TEST_F(SelectionTest, TabUnderThePointerLightsUp) {
    open();
    test::point_at({72, 376 + 256});
    EXPECT_EQ(screen().page_tabs[1]->getTextureRect(), sf::IntRect(18, 0, 18, 18));
    EXPECT_EQ(screen().page_tabs[0]->getTextureRect(), sf::IntRect(36, 0, 18, 18));
    test::point_at({900, 100});
    EXPECT_EQ(screen().page_tabs[1]->getTextureRect(), sf::IntRect(0, 0, 18, 18));
}

TEST_F(SelectionTest, MenuAndEscapeLeaveForTheMainMenu) {
    open();
    // On the first page the backward text leads out of the scene, not to another page.
    test::click_text(*screen().backward_text);
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
    open();
    test::press(sf::Keyboard::Escape);
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
}

TEST_F(SelectionTest, PlayStartsTheGameWithTheLoadout) {
    open();
    show_selection_page(SELECT_SECONDARY);
    // Play does not insist on a weapon: an empty loadout starts the game as it is.
    test::click_text(*screen().forward_text);
    EXPECT_EQ(engine().current_scene, SCENE_GAME);
    EXPECT_EQ(weapon.main_weapon, MAIN_NONE);
    EXPECT_EQ(current_level, 0);
}

TEST_F(SelectionTest, PlaysTheStoredMenuMusicFromItsStart) {
    for (int track = 0; track < MENU_TRACK_COUNT; ++track) {
        settings.menu_track = track;
        open();
        // Opening the scene again must drop the music of the previous round, or a second entry
        // would be here.
        ASSERT_EQ(sound_registry.entries.size(), 1u);
        const auto& music = *std::get<std::unique_ptr<sf::Music>>(sound_registry.entries[0].handle);
        EXPECT_EQ(music.getStatus(), sf::SoundSource::Playing);
        EXPECT_LT(music.getPlayingOffset(), sf::seconds(0.5f));
        sf::Music expected;
        ASSERT_TRUE(expected.openFromFile(MENU_MUSIC_PATHS[track]));
        // The music object does not report which file it plays, so its length is compared with
        // that of the expected file opened afresh.
        EXPECT_EQ(music.getDuration(), expected.getDuration()) << track;
    }
}

}  // namespace
}  // namespace fw
