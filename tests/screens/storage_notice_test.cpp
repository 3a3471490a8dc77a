/*
 * Makes saving, renaming, deleting and listing fail in chosen ways and checks the "Cannot ..."
 * notice the player then sees. A fault comes from a real obstacle in the work directory, from
 * refusing all writes, or from a recorder that fails a named store call with a given errno. The
 * failing step runs through clicks, save_settings or a scene switch, and the notice is then read
 * back from the render list. On one screen each different message is told once and a repeat stays
 * quiet; a new screen starts afresh.
 */
#include "core/storage_notice.hpp"

#include <cerrno>
#include <cmath>
#include <functional>
#include <set>

#include "core/render_list.hpp"
#include "screens/play_page_fixture.hpp"
#include "screens/slot_files.hpp"
#include "screens/slot_panel.hpp"
#include "support/store_calls.hpp"

namespace fw {
namespace {

using test::NEW_SLOT_BYTES;
using test::shown;

// Looks at what is drawn rather than at the notice's own state, so a notice drawn twice would be
// counted twice.
class StorageNoticeTest : public test::PlayPageTest {
  protected:
    // The lines the screen shows that begin with "Cannot".
    static std::vector<std::string> notices() {
        std::vector<std::string> out;
        for (const RenderNode& node : render_list.nodes) {
            // Nodes hold different kinds of objects, and std::get throws on the wrong kind, so
            // anything but text is skipped first.
            if (node.kind() != DRAW_TEXT) continue;
            const std::string s = std::get<std::unique_ptr<sf::Text>>(node.object)->getString();
            if (s.starts_with("Cannot")) out.push_back(s);
        }
        return out;
    }
    // Opacity is the only thing that fades: a notice at 0 is invisible but its text is still in
    // the render list, so notices() goes on finding it.
    static sf::Uint8 notice_alpha() { return storage_notice->text->getFillColor().a; }
};

TEST_F(StorageNoticeTest, EachFaultIsToldInWordsThePlayerKnows) {
    const struct {
        StoreAction action;
        StoreFault fault;
        const char* message;
    } cases[] = {
        {StoreAction::SAVE, StoreFault::DISK_FULL, "Cannot save: the disk is full"},
        {StoreAction::SAVE, StoreFault::READ_ONLY, "Cannot save: the disk is read-only"},
        {StoreAction::SAVE, StoreFault::NOT_A_FOLDER, "Cannot save: Saves is not a folder"},
        {StoreAction::RENAME, StoreFault::NO_PERMISSION,
         "Cannot rename: the game may not write to its folder"},
        {StoreAction::DELETE, StoreFault::DISK_ERROR, "Cannot delete: the disk refused the file"},
        {StoreAction::SAVE, StoreFault::NO_DATA_FOLDER,
         "Cannot save: the game's data folder cannot be made"},
        {StoreAction::LOAD, StoreFault::OUTSIDE_FOLDER,
         "Cannot load: the save folder leads outside the game's folder"},
    };
    // The action picks the verb and the fault picks the reason, so the sentence can be checked
    // without a screen or a disk.
    for (const auto& c : cases) EXPECT_EQ(storage_message(c.action, c.fault), c.message);
}

TEST_F(StorageNoticeTest, NewOnAFullDiskIsToldOnceAndTheMenuGoesOn) {
    test::put_slot_file("Mine", NEW_SLOT_BYTES);
    open_play_page();
    test::StoreCallRecorder recorder;
    // Set after the page is open, so only the clicks below meet the full disk. ENOSPC is the
    // system's code for no space left.
    recorder.fail("write", ENOSPC);
    for (int i = 0; i < 3; ++i) test::click_text(*panel().new_text);
    EXPECT_EQ(notices(), std::vector<std::string>{"Cannot save: the disk is full"});
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{"Mine"});
    test::click_text(*panel().slot_texts[0]);  // the menu still answers
    // Loading only reads, so it succeeds even while each write fails.
    EXPECT_EQ(settings.slot_name, "Mine");
    EXPECT_EQ(test::read_bytes(test::saves() / "Mine"), NEW_SLOT_BYTES);
}

TEST_F(StorageNoticeTest, SavesAsAPlainFileIsToldWhenLoadCannotStartASlot) {
    test::write_bytes(test::saves(), {1, 2, 3});
    open_play_page();
    test::click_text(*panel().load_text);
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
    EXPECT_EQ(notices(), std::vector<std::string>{"Cannot save: Saves is not a folder"});
    EXPECT_EQ(test::read_bytes(test::saves()), (std::vector<unsigned char>{1, 2, 3}));
}

// An installed game whose data folder cannot be made refuses every save.
TEST_F(StorageNoticeTest, WithoutADataFolderNewIsRefusedToldOnceAndNothingIsMade) {
    refuse_file_writes(true);
    open_play_page();
    for (int i = 0; i < 3; ++i) test::click_text(*panel().new_text);
    // The settings meet the same obstacle as the slots and give the same message, so this fourth
    // failure adds nothing to the notice.
    save_settings();
    EXPECT_EQ(notices(),
              std::vector<std::string>{"Cannot save: the game's data folder cannot be made"});
    EXPECT_TRUE(settings.slot_names.empty());
    test::click_text(*panel().load_text);  // nothing could be kept: no game starts
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(test::work_directory()))
        left.push_back(e.path().filename().string());
    // Not even an empty Saves folder may appear: a refused write must not leave traces of having
    // tried.
    EXPECT_EQ(left, std::vector<std::string>{"Assets"});
}

TEST_F(StorageNoticeTest, AResultThatCannotBeKeptIsToldOnTheEndOfLevelScreen) {
    test::put_slot_file("Mine", NEW_SLOT_BYTES);
    open_play_page();
    test::click_text(*panel().slot_texts[0]);
    test::click_text(*panel().load_text);
    ASSERT_EQ(engine().current_scene, SCENE_SELECTION);
    test::StoreCallRecorder recorder;
    // Entering the score scene saves the result, and here opening the file fails as on a read-only
    // disk. The slot was loaded beforehand, so only that save is hit.
    recorder.fail("open", EROFS);
    settings.score = 100;
    switch_scene(SCENE_SCORE);
    EXPECT_EQ(notices(), std::vector<std::string>{"Cannot save: the disk is read-only"});
    EXPECT_EQ(test::read_bytes(test::saves() / "Mine"), NEW_SLOT_BYTES);
}

TEST_F(StorageNoticeTest, TwoKindsOfFaultOnOneScreenAreEachToldOnce) {
    test::put_slot_file("Mine", NEW_SLOT_BYTES);
    open_play_page();
    test::click_text(*panel().slot_texts[0]);
    test::StoreCallRecorder recorder;
    recorder.fail("write", ENOSPC);
    save_settings();
    test::click_text(*panel().new_text);
    // Opening comes before writing, so from here on the read-only fault is met first. The five
    // failures make two different messages, which share one text as two lines.
    recorder.fail("open", EROFS);
    save_settings();
    save_settings();
    EXPECT_EQ(notices(), std::vector<std::string>{"Cannot save: the disk is full\n"
                                                  "Cannot save: the disk is read-only"});
}

// "Saves" swapped for a link to a folder elsewhere, before the page lists the
// slots or after a slot was loaded: nothing there is listed, deleted or
// renamed, and the player is told why.
TEST_F(StorageNoticeTest, ASaveFolderLeadingOutsideIsToldAndLeftAlone) {
    const std::filesystem::path outside = test::work_directory().parent_path() / "outside-saves";
    const auto lead_saves_outside = [&] {
        // Removing a link takes away only the link and not the folder it leads to. Each case
        // therefore starts with a fresh folder outside that holds exactly one slot.
        std::filesystem::remove_all(test::saves());
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(outside);
        test::write_bytes(outside / "Mine", NEW_SLOT_BYTES);
        std::filesystem::create_directory_symlink(outside, test::saves());
    };
    // The slot is loaded from the real folder and the swap comes after, so the panel still lists
    // "Mine" and the next click or key acts on a file now reached through the link.
    const auto load_then_lead_outside = [&] {
        test::put_slot_file("Mine", NEW_SLOT_BYTES);
        open_play_page();
        test::click_text(*panel().slot_texts[0]);
        lead_saves_outside();
    };
    const struct {
        const char* step;
        std::function<void()> run;
        const char* told;
    } cases[] = {
        {"list",
         [&] {
             lead_saves_outside();
             open_play_page();
             EXPECT_TRUE(settings.slot_names.empty());
         },
         "Cannot load: the save folder leads outside the game's folder"},
        {"delete",
         [&] {
             load_then_lead_outside();
             test::click_text(*panel().destroy_text);
             EXPECT_EQ(settings.slot_names, std::vector<std::string>{"Mine"});
         },
         "Cannot delete: the save folder leads outside the game's folder"},
        {"rename",
         [&] {
             load_then_lead_outside();
             test::click_at({240, 375});
             // Adds one letter to the loaded name, which makes it new and unused, so the outside
             // folder is the only reason left to refuse it.
             test::press(sf::Keyboard::O);
             test::press(sf::Keyboard::Enter);
             EXPECT_EQ(settings.slot_name, "Mine");
         },
         "Cannot rename: the save folder leads outside the game's folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        test::reset_screens_state();
        c.run();
        EXPECT_EQ(notices(), std::vector<std::string>{c.told});
        std::set<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(outside))
            left.insert(e.path().filename().string());
        // A delete would leave this set empty and a rename would change the name in it; the bytes
        // below rule out a rewrite.
        EXPECT_EQ(left, std::set<std::string>{"Mine"});
        EXPECT_EQ(test::read_bytes(outside / "Mine"), NEW_SLOT_BYTES);
    }
    // This folder lies beside the work directory, not in it, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

TEST_F(StorageNoticeTest, TheNoticeFadesAndARepeatOnTheSameScreenStaysQuiet) {
    switch_scene(SCENE_SCORE);
    test::StoreCallRecorder recorder;
    recorder.fail("write", ENOSPC);
    save_settings();
    EXPECT_EQ(notice_alpha(), 255);
    // Steps past the whole life of the notice; the two extra frames make up for the fraction lost
    // in the conversion to int.
    test::step_frames(static_cast<int>((NOTICE_SHOWN_SECONDS + NOTICE_FADE_SECONDS) / 0.05f) + 2,
                      0.05f);
    EXPECT_EQ(notice_alpha(), 0);
    save_settings();
    EXPECT_EQ(notice_alpha(), 0);
    // The repeat neither brightened the faded notice nor added a second one.
    EXPECT_EQ(notices().size(), 1u);
}

// Whole while it is read, then out steadily: the opacity falls in a straight
// line over the fade.
TEST_F(StorageNoticeTest, TheNoticeStaysWholeWhileShownThenFadesOutSteadily) {
    constexpr float STEP = 0.05f;
    // The expected values follow 255 * (1 - part of the fade gone by): a quarter gives 191, half
    // gives 127 and three quarters give 63, fractions dropped.
    const struct {
        float seconds;  // after the fault
        int alpha;
    } moments[] = {
        {NOTICE_SHOWN_SECONDS - 0.5f, 255},
        {NOTICE_SHOWN_SECONDS + NOTICE_FADE_SECONDS / 4, 191},
        {NOTICE_SHOWN_SECONDS + NOTICE_FADE_SECONDS / 2, 127},
        {NOTICE_SHOWN_SECONDS + NOTICE_FADE_SECONDS * 3 / 4, 63},
    };
    switch_scene(SCENE_SCORE);
    test::StoreCallRecorder recorder;
    recorder.fail("write", ENOSPC);
    save_settings();
    int steps_done = 0;
    for (const auto& m : moments) {
        // Rounds to the nearest frame, because a float quotient can fall just short of a whole
        // number and a plain cast would then lose a frame.
        const int steps = static_cast<int>(std::lround(m.seconds / STEP));
        // Time adds up across the loop, so only the frames since the previous moment are run; the
        // moments must therefore stay in rising order.
        test::step_frames(steps - steps_done, STEP);
        steps_done = steps;
        EXPECT_NEAR(notice_alpha(), m.alpha, 3)
            << "the notice's opacity " << m.seconds << " s after the fault";
    }
}

TEST_F(StorageNoticeTest, AnotherScreenTellsItsOwnFaultAgain) {
    test::StoreCallRecorder recorder;
    recorder.fail("write", ENOSPC);
    switch_scene(SCENE_SCORE);
    save_settings();
    open_play_page();
    save_settings();
    // One notice and not two: the score screen's went away with that screen, and the play page
    // tells the same fault anew.
    EXPECT_EQ(notices(), std::vector<std::string>{"Cannot save: the disk is full"});
}

}  // namespace
}  // namespace fw
