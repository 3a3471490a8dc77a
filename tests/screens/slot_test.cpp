/*
 * Drives the save-slot panel of the play page by mouse clicks and key presses, then checks three
 * views of the same state: the settings, the texts on the panel and the bytes in the Saves folder.
 * Most tests put files in the folder first and only then open the page, because opening it reads
 * the folder into settings.slot_names. A click on a listed line loads that slot, and rename,
 * destroy and play then act on the loaded one. The expected bytes spell out the slot format: four
 * single bytes followed by three 32-bit scores, lowest byte first.
 */
#include <algorithm>
#include <set>

#include "core/file_store.hpp"
#include "game/game_scene.hpp"
#include "screens/hover.hpp"
#include "screens/main_menu.hpp"
#include "screens/menu_pages.hpp"
#include "screens/play_page_fixture.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/slot_files.hpp"
#include "screens/slot_panel.hpp"

namespace fw {
namespace {

using test::NEW_SLOT_BYTES;
using test::press;
using test::shown;

// The helpers work on the open panel, so a test opens the play page before it calls them. They
// look up the panel's texts at each call and keep no state of their own.
class SlotTest : public test::PlayPageTest {
  protected:
    // Gives one entry per line of the panel, blank lines included, so a comparison also proves
    // that unused lines are empty.
    std::vector<std::string> listed_texts() {
        std::vector<std::string> out;
        for (TextHandle t : panel().slot_texts) out.push_back(shown(*t));
        return out;
    }
    // Clicks the name's line on the page shown (a long name shows cut short).
    void load_listed(const std::string& name) {
        const auto& names = settings.slot_names;
        const auto at = std::find(names.begin(), names.end(), name) - names.begin();
        const auto line = at - SLOTS_PER_PAGE * panel().list_page;
        if (at == static_cast<long>(names.size()) || line < 0 || line >= SLOTS_PER_PAGE)
            FAIL() << name << " is not listed";
        // FAIL leaves only this helper, not the calling test, but it does keep a bad index from
        // reaching this line.
        test::click_text(*panel().slot_texts[line]);
    }
    // The point lies inside the name box. The click starts naming only when a slot is loaded.
    void start_naming() { test::click_at({240, 375}); }
    // These are key codes, not characters, so letters typed this way arrive as capitals.
    void type(std::initializer_list<sf::Keyboard::Key> keys) {
        for (auto k : keys) press(k);
    }
    void rename_loaded_to(std::initializer_list<sf::Keyboard::Key> keys) {
        start_naming();
        // Thirty presses outnumber the characters of any name used here; the surplus ones meet an
        // empty name and do nothing.
        for (int i = 0; i < 30; ++i) press(sf::Keyboard::BackSpace);
        type(keys);
        press(sf::Keyboard::Enter);
    }
    // Plays the loaded slot and wins the first level with the given run score.
    void play_and_win(int score) {
        // With no slot loaded this same click first creates one, so the helper also serves tests
        // that start from an empty panel.
        test::click_text(*panel().load_text);
        ASSERT_EQ(engine().current_scene, SCENE_SELECTION);
        // Score and health are set after the level selection opens and before the score scene,
        // because entering that scene is what works out the result and writes the slot.
        settings.score = score;
        final_player_health = 10;
        switch_scene(SCENE_SCORE);
    }
};

TEST_F(SlotTest, FirstStartCreatesTheFolderAndLoadCreatesNew) {
    // Checked before the page opens, so that the folder found afterwards must have been made by
    // opening it.
    ASSERT_FALSE(std::filesystem::exists(test::saves()));
    open_play_page();
    EXPECT_TRUE(std::filesystem::is_directory(test::saves()));
    EXPECT_TRUE(settings.slot_names.empty());
    EXPECT_EQ(listed_texts(), std::vector<std::string>(5, ""));
    // Load with nothing loaded creates a slot and goes straight on to the level selection, unlike
    // the New button, which stays in the menu.
    test::click_text(*panel().load_text);
    EXPECT_EQ(engine().current_scene, SCENE_SELECTION);
    EXPECT_EQ(test::read_bytes(test::saves() / "New"), NEW_SLOT_BYTES);
    EXPECT_EQ(settings.slot_name, "New");
    EXPECT_EQ(settings.progress, (SlotProgress{1, 1, 0, 0, {0, 0, 0}}));
}

TEST_F(SlotTest, NewCountsPastTheTakenNames) {
    struct Case {
        std::vector<std::string> present;
        std::string created;
    };
    // The lowest free name wins: "New" counts as the first and numbers start at 2. A gap is
    // filled, so "New" and "New 3" give "New 2", and a lone "New 2" leaves plain "New" free.
    const Case cases[] = {
        {{}, "New"},        {{"New"}, "New 2"},          {{"New", "New 2"}, "New 3"},
        {{"New 2"}, "New"}, {{"New", "New 3"}, "New 2"},
    };
    for (const Case& c : cases) {
        test::reset_screens_state();
        for (const auto& name : c.present) test::put_slot_file(name, NEW_SLOT_BYTES);
        open_play_page();
        test::click_text(*panel().new_text);
        EXPECT_EQ(settings.slot_name, c.created);
        // A created slot goes to the end of the list whatever its name. In the case with "New 2"
        // present, "New" sorts earlier yet lands at position 1, which is the number of slots there
        // were before.
        EXPECT_EQ(settings.slot_names.back(), c.created);
        EXPECT_EQ(settings.current_slot, static_cast<int>(c.present.size()));
        EXPECT_EQ(test::read_bytes(test::saves() / c.created), NEW_SLOT_BYTES) << c.created;
        EXPECT_EQ(shown(*panel().name_text), c.created);
        EXPECT_EQ(engine().current_scene, SCENE_MENU);
    }
}

// Seven slots fill one page of five and two lines of a second. Paging wraps both ways: next on the
// last page returns to the first, and previous on the first page goes to the last.
TEST_F(SlotTest, SevenSlotsArePagedByFive) {
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
        test::put_slot_file(name, NEW_SLOT_BYTES);
    open_play_page();
    const auto& names = settings.slot_names;
    ASSERT_EQ(names.size(), 7u);
    const std::vector<std::string> first(names.begin(), names.begin() + 5);
    const std::vector<std::string> second = {names[5], names[6], "", "", ""};
    EXPECT_EQ(listed_texts(), first);
    test::click_text(*panel().next_text);
    EXPECT_EQ(listed_texts(), second);
    test::click_text(*panel().next_text);
    EXPECT_EQ(listed_texts(), first);
    test::click_text(*panel().prev_text);
    EXPECT_EQ(listed_texts(), second);
    test::click_text(*panel().prev_text);
    EXPECT_EQ(listed_texts(), first);
}

TEST_F(SlotTest, OnlyPlainFilesAreListed) {
    test::put_slot_file("Kept", NEW_SLOT_BYTES);
    std::filesystem::create_directories(test::saves() / "Folder");
    // The link points at a plain file, so a check that follows links would list it; the entry
    // itself has to be examined.
    std::filesystem::create_symlink(test::saves() / "Kept", test::saves() / "Link");
    open_play_page();
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{"Kept"});
}

TEST_F(SlotTest, LoadingAListedSlotReadsItsBytes) {
    struct Case {
        std::vector<unsigned char> bytes;
        SlotProgress expected;
        const char* unlocked;
        const char* level1;
    };
    // The first case reads 0x10, 0x27 as 0x2710, which is 10000, and four 0xFF bytes as -1, so
    // scores are signed. The other two show that whatever a short or empty file lacks counts as
    // zero.
    const Case cases[] = {
        {{3, 7, 3, 0, 0x10, 0x27, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
         {3, 7, 3, 0, {10000, 5, -1}},
         "Unlocked: 3",
         "Level 1: 10000"},
        {{2, 3, 1, 0}, {2, 3, 1, 0, {0, 0, 0}}, "Unlocked: 2", "Level 1: 0"},  // a 4-byte file
        {{}, {0, 0, 0, 0, {0, 0, 0}}, "Unlocked: 0", "Level 1: 0"},
    };
    for (const Case& c : cases) {
        test::reset_screens_state();
        // Nines in every field beforehand reveal any field that loading fails to overwrite when
        // the file is short.
        settings.progress = SlotProgress{9, 9, 9, 9, {9, 9, 9}};
        test::put_slot_file("Slot", c.bytes);
        open_play_page();
        load_listed("Slot");
        EXPECT_EQ(settings.progress, c.expected) << c.bytes.size();
        EXPECT_EQ(settings.slot_name, "Slot");
        EXPECT_EQ(settings.current_slot, 0);
        EXPECT_EQ(shown(*panel().unlocked_text), c.unlocked);
        EXPECT_EQ(shown(*panel().level_texts[0]), c.level1);
        EXPECT_EQ(shown(*panel().name_text), "Slot");
    }
}

TEST_F(SlotTest, LoadWithALoadedSlotPlaysIt) {
    test::put_slot_file("Mine", {2, 1, 0, 0});
    open_play_page();
    load_listed("Mine");
    test::click_text(*panel().load_text);
    EXPECT_EQ(engine().current_scene, SCENE_SELECTION);
    EXPECT_EQ(settings.slot_name, "Mine");
    EXPECT_EQ(settings.progress.unlocked_levels, 2);
    // A second file here would mean that Load had created a slot although one was already loaded.
    EXPECT_EQ(files_in_saves(), std::set<std::string>{"Mine"});
}

TEST_F(SlotTest, LongHandMadeNameIsListedAndLoadedWithinTheNameField) {
    const std::string long_name = "A slot name of twenty-six";
    // Guards the test's own premise: the name must exceed the 19 characters that
    // settings.slot_name holds, or nothing below would be cut.
    ASSERT_GT(long_name.size(), 19u);
    test::put_slot_file(long_name, {3, 5, 2, 0});
    open_play_page();
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{long_name});
    test::click_text(*panel().slot_texts[0]);  // listed as much as fits the list's width
    EXPECT_EQ(settings.progress, (SlotProgress{3, 5, 2, 0, {0, 0, 0}}));
    // Three forms of one name exist side by side: the full one in the list, its first 19
    // characters here, and an even shorter one drawn in the box.
    EXPECT_EQ(settings.slot_name, long_name.substr(0, 19));
    // The box shows as much of it as fits; the slot is still that whole file.
    const sf::String in_box = panel().name_text->getString();
    EXPECT_EQ(in_box.find("A slot name"), 0u);
    // The last character is an ellipsis, the mark of a name cut to the box's width.
    EXPECT_EQ(in_box[in_box.getSize() - 1], U'\u2026');
    // The file has to be found through the full name, since the 19 characters in
    // settings.slot_name match no file on disk.
    EXPECT_EQ(loaded_slot_file(), long_name);
    // Its file is never touched; renaming moves the file itself.
    start_naming();
    for (int i = 0; i < 26; ++i) press(sf::Keyboard::BackSpace);
    type({sf::Keyboard::S, sf::Keyboard::H, sf::Keyboard::O, sf::Keyboard::R, sf::Keyboard::T});
    press(sf::Keyboard::Enter);
    EXPECT_EQ(files_in_saves(), std::set<std::string>{"SHORT"});
    // Still four bytes: a rename moves the file without rewriting it in the full 16-byte form.
    EXPECT_EQ(test::read_bytes(test::saves() / "SHORT"), (std::vector<unsigned char>{3, 5, 2, 0}));
}

TEST_F(SlotTest, RenamingTheSlotNewToLevel) {
    test::put_slot_file("New", {2, 1, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    open_play_page();
    load_listed("New");
    start_naming();
    EXPECT_EQ(panel().naming, 1);
    // Three erasing keys for the three letters of "New"; Delete removes the last character just as
    // BackSpace does.
    type({sf::Keyboard::BackSpace, sf::Keyboard::BackSpace, sf::Keyboard::Delete});
    EXPECT_EQ(shown(*panel().name_text), "");
    // The box shows at each key whether Enter would accept the name: red for an empty one, green
    // for a usable one.
    EXPECT_EQ(panel().name_box->getFillColor(), sf::Color::Red);
    type({sf::Keyboard::L, sf::Keyboard::E, sf::Keyboard::V, sf::Keyboard::E, sf::Keyboard::L});
    EXPECT_EQ(shown(*panel().name_text), "LEVEL");
    EXPECT_EQ(panel().name_box->getFillColor(), sf::Color::Green);
    press(sf::Keyboard::Enter);
    EXPECT_EQ(files_in_saves(), std::set<std::string>{"LEVEL"});
    EXPECT_EQ(test::read_bytes(test::saves() / "LEVEL").size(), 16u);
    // The 7 is the lowest byte of the first score, so finding it here shows that the contents
    // travelled with the file.
    EXPECT_EQ(test::read_bytes(test::saves() / "LEVEL")[4], 7);
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{"LEVEL"});
    EXPECT_EQ(settings.slot_name, "LEVEL");
    EXPECT_EQ(panel().naming, 0);
    EXPECT_EQ(panel().name_box->getFillColor(), sf::Color::Transparent);
    EXPECT_EQ(shown(*panel().slot_texts[0]), "LEVEL");
}

TEST_F(SlotTest, NameOfAnotherSlotIsRefused) {
    test::put_slot_file("New", NEW_SLOT_BYTES);
    test::put_slot_file("AB", {3, 3, 3, 0});
    open_play_page();
    load_listed("New");
    start_naming();
    type({sf::Keyboard::BackSpace, sf::Keyboard::BackSpace, sf::Keyboard::BackSpace,
          sf::Keyboard::A, sf::Keyboard::B});
    // The clash shows while typing, before Enter. Enter then drops the typed text and puts the old
    // name back, and neither file changes.
    EXPECT_EQ(panel().name_box->getFillColor(), sf::Color::Red);
    press(sf::Keyboard::Enter);
    EXPECT_EQ(shown(*panel().name_text), "New");
    EXPECT_EQ(settings.slot_name, "New");
    EXPECT_EQ(files_in_saves(), (std::set<std::string>{"AB", "New"}));
    EXPECT_EQ(test::read_bytes(test::saves() / "AB"), (std::vector<unsigned char>{3, 3, 3, 0}));
}

TEST_F(SlotTest, TypedNameHoldsTenCharacters) {
    test::put_slot_file("New", NEW_SLOT_BYTES);
    open_play_page();
    load_listed("New");
    start_naming();
    type({sf::Keyboard::BackSpace, sf::Keyboard::BackSpace, sf::Keyboard::BackSpace,
          sf::Keyboard::BackSpace});
    EXPECT_EQ(shown(*panel().name_text), "");  // erasing an empty name does nothing
    // Eleven keys for ten places: the final H is dropped. Digits from the main row and from the
    // number pad both count, and so does the space.
    type({sf::Keyboard::A, sf::Keyboard::Num1, sf::Keyboard::Numpad2, sf::Keyboard::Space,
          sf::Keyboard::B, sf::Keyboard::C, sf::Keyboard::D, sf::Keyboard::E, sf::Keyboard::F,
          sf::Keyboard::G, sf::Keyboard::H});
    EXPECT_EQ(shown(*panel().name_text), "A12 BCDEFG");
    // Keys outside the name alphabet change nothing, not even the box.
    panel().name_box->setFillColor(sf::Color::Blue);
    type({sf::Keyboard::Comma, sf::Keyboard::F1, sf::Keyboard::Up});
    EXPECT_EQ(shown(*panel().name_text), "A12 BCDEFG");
    EXPECT_EQ(panel().name_box->getFillColor(), sf::Color::Blue);
}

TEST_F(SlotTest, TypingNeedsAClickInTheBoxOfALoadedSlot) {
    test::put_slot_file("New", NEW_SLOT_BYTES);
    open_play_page();
    // The click comes before any slot is loaded, so there is no name to edit and naming stays off.
    start_naming();  // nothing is loaded yet
    EXPECT_EQ(panel().naming, 0);
    load_listed("New");
    start_naming();
    test::click_at({1000, 1000});  // a click elsewhere ends naming
    EXPECT_EQ(panel().naming, 0);
    press(sf::Keyboard::A);
    EXPECT_EQ(shown(*panel().name_text), "New");
}

TEST_F(SlotTest, TypingANameWorksAfterPointingAtABindingOnTheControlsPage) {
    // Two ways off the controls page: Escape, and Back twice.
    for (const bool by_escape : {true, false}) {
        test::reset_screens_state();
        test::put_slot_file("New", NEW_SLOT_BYTES);
        switch_scene(SCENE_MENU);
        MainMenuState& m = *main_menu;
        test::click_text(*m.menu_entries[1]);  // "Setting"
        test::click_text(*m.option_texts[3]);  // "Controls"
        ASSERT_EQ(m.menu_page, PAGE_CONTROLS);
        // Leaves the pointer on the jump binding, where a key press could be taken as a new
        // binding. That state must not outlive the page, or it would swallow the letters typed
        // into the name later.
        test::point_at(test::centre_of(*m.binding_names[BIND_JUMP]));
        if (by_escape) {
            press(sf::Keyboard::Escape);
        } else {
            test::click_text(*m.menu_entries[1]);  // "Back" to the settings
            test::click_text(*m.menu_entries[1]);  // "Back" to the title
        }
        ASSERT_EQ(m.menu_page, PAGE_TITLE);
        test::click_text(*m.menu_entries[0]);  // "Play"
        ASSERT_EQ(m.menu_page, PAGE_PLAY);
        load_listed("New");
        start_naming();
        // Taking one letter off "New" and adding W gives "NeW". The capital shows that the key
        // reached the name, and the unchanged binding below shows that it was not taken for the
        // jump key as well.
        type({sf::Keyboard::BackSpace, sf::Keyboard::W});
        EXPECT_EQ(shown(*panel().name_text), "NeW") << (by_escape ? "Escape" : "Back");
        EXPECT_EQ(settings.key_bindings[BIND_JUMP], DEFAULT_KEY_BINDINGS[BIND_JUMP]);
    }
}

TEST_F(SlotTest, DestroyClosesTheGap) {
    for (const char* name : {"A", "B", "C"}) test::put_slot_file(name, NEW_SLOT_BYTES);
    open_play_page();
    // The order is read from the list rather than assumed, so the test depends only on positions.
    const std::vector<std::string> before = settings.slot_names;
    load_listed(before[1]);
    test::click_text(*panel().destroy_text);
    EXPECT_FALSE(std::filesystem::exists(test::saves() / before[1]));
    EXPECT_EQ(settings.slot_names, (std::vector<std::string>{before[0], before[2]}));
    EXPECT_EQ(settings.current_slot, 1);  // the next slot moved into the place and is loaded
    EXPECT_EQ(settings.slot_name, before[2]);
    EXPECT_EQ(shown(*panel().name_text), before[2]);
    test::click_text(*panel().destroy_text);  // now the last of the list
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{before[0]});
    // With no slot after the destroyed one nothing is loaded; the slot before it stays listed but
    // is not picked in its place.
    EXPECT_EQ(settings.current_slot, -1);
    EXPECT_EQ(files_in_saves(), std::set<std::string>{before[0]});
}

TEST_F(SlotTest, SlotFileWriteReplacesTheFileWhole) {
    test::put_slot_file("Mine", NEW_SLOT_BYTES);
    const SlotProgress progress{3, 7, 2, 0, {100, 200, 300}};
    ASSERT_TRUE(stored(write_slot_file("Mine", progress)));
    // 300 is 1 * 256 + 44, hence the bytes 44, 1, 0, 0 at the end.
    EXPECT_EQ(test::read_bytes(test::saves() / "Mine"),
              (std::vector<unsigned char>{3, 7, 2, 0, 100, 0, 0, 0, 200, 0, 0, 0, 44, 1, 0, 0}));
    // The write goes through a temporary file; none may remain in the folder, where it would be
    // listed as a slot.
    EXPECT_EQ(files_in_saves(), std::set<std::string>{"Mine"});
}

TEST_F(SlotTest, FailedSlotWriteKeepsThePreviousProgress) {
    const std::vector<unsigned char> before = {2, 3, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    test::put_slot_file("Mine", before);
    // The new bytes cannot reach the disk: the temporary file cannot be created.
    std::filesystem::create_directories(temporary_file_path());
    EXPECT_FALSE(stored(write_slot_file("Mine", SlotProgress{3, 7, 3, 0, {1, 2, 3}})));
    EXPECT_EQ(test::read_bytes(test::saves() / "Mine"), before);
}

// With no Game.sav weapons or multiplier in play (none chosen), a win scores
// twice the run's score, unlocks level 2 and keeps the best of level 1.
std::vector<unsigned char> won_first_level(std::vector<unsigned char> bytes, int best) {
    // A short hand-made file comes back in the full 16 bytes after a win, with zeros for the
    // scores it lacked.
    bytes.resize(16, 0);
    // Winning level 1 only raises the unlocked count from 1 to 2; a slot that already has 3 keeps
    // it.
    if (bytes[0] == 1) bytes[0] = 2;
    // Writes the score lowest byte first: 200 becomes 200, 0, 0, 0.
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<unsigned char>(best >> (8 * i));
    return bytes;
}

TEST_F(SlotTest, RenamingTheSlotThatSlidIntoADestroyedOnesPlaceKeepsItsOwnProgress) {
    // The first score is 0x270F, or 9999, well above the 200 that the later win brings. If this
    // progress leaked into the other slot, the best score would stay 9999 and three levels would
    // be unlocked, so the final comparison would fail.
    const std::vector<unsigned char> destroyed = {3, 7, 3, 0, 0x0F, 0x27, 0, 0,
                                                  0, 0, 0, 0, 0,    0,    0, 0};
    const std::vector<unsigned char> kept = {1, 1, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    test::put_slot_file("First", destroyed);
    test::put_slot_file("Second", kept);
    open_play_page();
    ASSERT_EQ(settings.slot_names, (std::vector<std::string>{"First", "Second"}));
    load_listed("First");
    test::click_text(*panel().destroy_text);
    EXPECT_EQ(shown(*panel().name_text), "Second");  // the slot now in that place
    rename_loaded_to({sf::Keyboard::K, sf::Keyboard::E, sf::Keyboard::P, sf::Keyboard::T});
    EXPECT_EQ(files_in_saves(), std::set<std::string>{"KEPT"});
    // Compared once before the win and again after it, which separates a fault in the rename from
    // one in the save.
    EXPECT_EQ(test::read_bytes(test::saves() / "KEPT"), kept);
    play_and_win(100);
    EXPECT_EQ(test::read_bytes(test::saves() / "KEPT"), won_first_level(kept, 200));
    EXPECT_EQ(files_in_saves(), std::set<std::string>{"KEPT"});
}

TEST_F(SlotTest, DestroyingTheLastSlotLeavesNoProgressToPlay) {
    test::put_slot_file("Only", {3, 7, 3, 0, 0x0F, 0x27, 0, 0});
    open_play_page();
    load_listed("Only");
    test::click_text(*panel().destroy_text);
    EXPECT_EQ(settings.current_slot, -1);
    EXPECT_EQ(shown(*panel().name_text), "");
    // Load starts a new slot; nothing of the destroyed one comes back.
    play_and_win(100);
    // The Load click inside play_and_win found no slot loaded and made "New"; its bytes start from
    // a fresh slot, not from the 9999 of the destroyed one.
    EXPECT_EQ(files_in_saves(), std::set<std::string>{"New"});
    EXPECT_EQ(test::read_bytes(test::saves() / "New"), won_first_level(NEW_SLOT_BYTES, 200));
}

TEST_F(SlotTest, ALongHandMadeSlotIsWrittenBackToItsOwnFile) {
    const std::string long_name = "A slot name of twenty-six";
    const std::string its_first_19 = long_name.substr(0, 19);
    const std::vector<unsigned char> other = {9, 9, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    test::put_slot_file(long_name, {3, 5, 2, 0});
    // This second slot bears exactly the cut form of the long name. Saving by settings.slot_name
    // would overwrite it and leave the long one without its result.
    test::put_slot_file(its_first_19, other);
    open_play_page();
    load_listed(long_name);
    play_and_win(100);
    EXPECT_EQ(test::read_bytes(test::saves() / long_name), won_first_level({3, 5, 2, 0}, 200));
    EXPECT_EQ(test::read_bytes(test::saves() / its_first_19), other);
    EXPECT_EQ(files_in_saves(), (std::set<std::string>{long_name, its_first_19}));
}

TEST_F(SlotTest, WritingASlotLeavesAHandMadeTmpSlotAlone) {
    const std::vector<unsigned char> hand_made = {4, 4, 4, 0};
    test::put_slot_file("X", NEW_SLOT_BYTES);
    // A temporary file named after the slot with ".tmp" added would land on this one, which is a
    // slot in its own right and is listed as such.
    test::put_slot_file("X.tmp", hand_made);
    ASSERT_TRUE(stored(write_slot_file("X", SlotProgress{2, 3, 0, 0, {7, 0, 0}})));
    EXPECT_EQ(test::read_bytes(test::saves() / "X.tmp"), hand_made);
    EXPECT_EQ(test::read_bytes(test::saves() / "X")[4], 7);
    open_play_page();
    EXPECT_EQ(settings.slot_names, (std::vector<std::string>{"X", "X.tmp"}));
}

TEST_F(SlotTest, ARenameRefusedOnDiskKeepsTheOldName) {
    test::put_slot_file("New", NEW_SLOT_BYTES);
    std::filesystem::create_directories(test::saves() / "TAKEN");  // not a slot, yet in the way
    open_play_page();
    load_listed("New");
    // The folder is not in the list of slots, so comparing names with that list cannot catch the
    // clash; the refusal comes from the disk. List, loaded name and both texts must then all stay
    // at "New".
    rename_loaded_to(
        {sf::Keyboard::T, sf::Keyboard::A, sf::Keyboard::K, sf::Keyboard::E, sf::Keyboard::N});
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{"New"});
    EXPECT_EQ(settings.slot_name, "New");
    EXPECT_EQ(shown(*panel().name_text), "New");
    EXPECT_EQ(shown(*panel().slot_texts[0]), "New");
    // Playing on proves that the slot still points at its real file after the refused rename.
    play_and_win(100);
    EXPECT_EQ(test::read_bytes(test::saves() / "New"), won_first_level(NEW_SLOT_BYTES, 200));
}

TEST_F(SlotTest, ARenameNeverReplacesAFileThatIsNotListed) {
    test::put_slot_file("New", NEW_SLOT_BYTES);
    test::put_slot_file("Other", {6, 6, 6, 0});
    // The link is skipped by the listing, so its name looks free. A plain POSIX rename would
    // silently replace it, which is why the target has to be checked on disk as well.
    std::filesystem::create_symlink("Other", test::saves() / "LINK");  // listed as nothing
    open_play_page();
    load_listed("New");
    rename_loaded_to({sf::Keyboard::L, sf::Keyboard::I, sf::Keyboard::N, sf::Keyboard::K});
    EXPECT_EQ(settings.slot_name, "New");
    EXPECT_TRUE(std::filesystem::is_symlink(test::saves() / "LINK"));
    EXPECT_EQ(test::read_bytes(test::saves() / "New"), NEW_SLOT_BYTES);
}

TEST_F(SlotTest, WithSavesAPlainFileNoSlotPretendsToBeLoaded) {
    // Puts a file where the folder should be, so no slot can be read or written below it.
    test::write_bytes(test::saves(), {1, 2, 3});
    open_play_page();
    EXPECT_TRUE(settings.slot_names.empty());
    test::click_text(*panel().new_text);
    EXPECT_TRUE(settings.slot_names.empty());
    EXPECT_EQ(settings.current_slot, -1);
    EXPECT_EQ(settings.slot_name, "");
    EXPECT_EQ(shown(*panel().name_text), "");
    EXPECT_EQ(shown(*panel().slot_texts[0]), "");
    test::click_text(*panel().load_text);  // nothing can be kept: no game starts
    // Starting a game without a slot would lose its result, so Load stays in the menu when the
    // slot cannot be created.
    EXPECT_EQ(engine().current_scene, SCENE_MENU);
    EXPECT_EQ(test::read_bytes(test::saves()), (std::vector<unsigned char>{1, 2, 3}));
}

TEST_F(SlotTest, ANewSlotSkipsNamesTakenOnDiskByWhatIsNotASlot) {
    std::filesystem::create_directories(test::saves() / "New");
    open_play_page();
    EXPECT_TRUE(settings.slot_names.empty());
    test::click_text(*panel().new_text);
    // The folder "New" is not listed, yet it blocks the name on disk, so the search goes on to the
    // next number.
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{"New 2"});
    EXPECT_EQ(settings.slot_name, "New 2");
    EXPECT_EQ(test::read_bytes(test::saves() / "New 2"), NEW_SLOT_BYTES);
    EXPECT_TRUE(std::filesystem::is_directory(test::saves() / "New"));
}

TEST_F(SlotTest, ADestroyThatCannotRemoveTheFileKeepsTheSlot) {
    test::put_slot_file("Stuck", {2, 1, 0, 0});
    open_play_page();
    load_listed("Stuck");
    // A folder of that name cannot be removed as a file: replace the file by one.
    std::filesystem::remove(test::saves() / "Stuck");
    std::filesystem::create_directories(test::saves() / "Stuck" / "inside");
    test::click_text(*panel().destroy_text);
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{"Stuck"});
    EXPECT_EQ(settings.current_slot, 0);
    EXPECT_EQ(settings.slot_name, "Stuck");
}

TEST_F(SlotTest, SlotsAreListedSortedByName) {
    std::vector<std::string> names;
    // As 37 and 40 share no factor, i * 37 % 40 gives each number from 0 to 39 once in a scrambled
    // order (0, 37, 34, 31 and so on), so the files are not created in sorted order.
    for (int i = 0; i < 40; ++i) names.push_back("Slot " + std::to_string(i * 37 % 40));
    for (const char* name : {"beta", "Alpha", "alpha", "Zulu", "B"}) names.push_back(name);
    for (const auto& name : names) test::put_slot_file(name, NEW_SLOT_BYTES);
    open_play_page();
    const std::vector<std::string> first_listed(settings.slot_names.begin(),
                                                settings.slot_names.begin() + 5);
    // Letters compare without regard to case, and the capital comes first when names are otherwise
    // equal. Plain byte order would put "alpha" and "beta" after "Zulu".
    EXPECT_EQ(first_listed, (std::vector<std::string>{"Alpha", "alpha", "B", "beta", "Slot 0"}));
    EXPECT_EQ(listed_texts(), first_listed);
    // Numbers sort as text, so "Slot 10" follows "Slot 1" directly and "Slot 2" comes later.
    std::vector<std::string> expected_tail = {"Slot 1", "Slot 10", "Slot 11"};
    EXPECT_TRUE(
        std::equal(expected_tail.begin(), expected_tail.end(), settings.slot_names.begin() + 5));
    EXPECT_EQ(settings.slot_names.back(), "Zulu");
    EXPECT_EQ(settings.slot_names.size(), names.size());
}

TEST_F(SlotTest, HiddenPanelIgnoresTheClicks) {
    test::put_slot_file("New", NEW_SLOT_BYTES);
    open_play_page();
    // The place is taken while the panel is shown, to click the exact spot where the button was.
    // Hiding only makes the texts transparent, so the click handling itself must check that the
    // page is open.
    const sf::Vector2i new_button = test::centre_of(*panel().new_text);
    show_menu_page(PAGE_CREDITS);
    test::click_at(new_button);
    EXPECT_EQ(settings.slot_names, std::vector<std::string>{"New"});
    EXPECT_EQ(panel().new_text->getFillColor().a, 0);
}

}  // namespace
}  // namespace fw
