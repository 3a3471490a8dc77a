/*
 * A slot's name is its file name, kept as raw bytes, and what the player sees is a decoded form of
 * it. The first tests check the decoding and the search for the last character on plain strings,
 * and the others go through the play page with real files. Marks and shortening belong to the
 * display alone, so the tests also look into the folder to see that a file changes its name only
 * when the player edits it.
 */
#include "screens/slot_name_text.hpp"

#include <set>
#include <string>

#include "screens/play_page_fixture.hpp"
#include "screens/slot_files.hpp"

namespace fw {
namespace {

using test::NEW_SLOT_BYTES;

sf::String utf32(const std::u32string& s) {
    return sf::String::fromUtf32(s.begin(), s.end());
}

// The game font (Averia Serif) draws Latin-1, the euro sign and the ellipsis,
// and has no U+FFFD: its replacement mark is the question mark.
TEST(SlotNameText, BytesAreReadAsUtf8AndWhatCannotBeShownIsMarked) {
    // A valid character without a glyph gets one mark, so six bytes holding two characters give
    // two. Bytes that are not valid UTF-8 get one mark each, as the three surrogate bytes show.
    // The euro literal is split because the 5 would otherwise be read as part of the hex escape.
    const struct {
        const char* label;
        std::string bytes;
        std::u32string shown;
    } cases[] = {
        {"plain", "New 2", U"New 2"},
        {"two-byte", "Caf\xC3\xA9", U"Caf\u00E9"},
        {"three-byte",
         "\xE2\x82\xAC"
         "5",
         U"\u20AC5"},
        {"missing glyphs", "\xE6\x97\xA5\xE6\x9C\xAC", U"??"},
        {"newline and tab", "a\nb\tc", U"a?b?c"},
        {"stray bytes", "a\xFF\x80z", U"a??z"},
        {"cut sequence", "x\xE2\x82", U"x??"},
        {"long form", "\xC0\xAF", U"??"},
        {"surrogate", "\xED\xA0\x80", U"???"},
    };
    for (const auto& c : cases) EXPECT_EQ(decoded_slot_name(c.bytes), utf32(c.shown)) << c.label;
}

TEST(SlotNameText, AnEraseTakesTheLastCharacterWhole) {
    // The result is a byte offset, not a character count: the last letter takes two of the five
    // bytes and begins at 3.
    EXPECT_EQ(last_character_start("Caf\xC3\xA9"), 3u);
    EXPECT_EQ(last_character_start("a\xE2\x82\xAC"), 1u);
    EXPECT_EQ(last_character_start("ab\x80"), 2u);  // a stray byte is a character of its own
    EXPECT_EQ(last_character_start(""), 0u);
}

class SlotNameDisplay : public test::PlayPageTest {
  protected:
    sf::String listed(int i) { return panel().slot_texts[i]->getString(); }
    float listed_width(int i) { return panel().slot_texts[i]->getGlobalBounds().width; }
};

TEST_F(SlotNameDisplay, AUtf8NameIsListedInTheFontsOwnLetters) {
    test::put_slot_file("Caf\xC3\xA9", NEW_SLOT_BYTES);
    open_play_page();
    EXPECT_EQ(listed(0), utf32(U"Caf\u00E9"));
}

TEST_F(SlotNameDisplay, ALongOrManyLinedNameStaysInsideThePanel) {
    const std::string long_name = "The longest slot name anyone ever put here by hand";
    const std::string lines = "one\ntwo\nthree";
    test::put_slot_file(long_name, NEW_SLOT_BYTES);
    test::put_slot_file(lines, NEW_SLOT_BYTES);
    open_play_page();
    // The long name is second in the list, although a capital T comes before a small o in byte
    // order.
    const sf::String shown = listed(1);
    EXPECT_LE(listed_width(1), SLOT_LIST_TEXT_WIDTH);
    // A name that is too wide keeps its beginning and ends in an ellipsis.
    EXPECT_EQ(shown[shown.getSize() - 1], U'\u2026');
    EXPECT_EQ(shown.find("The longest"), 0u);
    EXPECT_EQ(listed(0), utf32(U"one?two?three"));
    EXPECT_LT(panel().slot_texts[0]->getGlobalBounds().height, 60);  // one line of size 50
    test::click_text(*panel().slot_texts[1]);
    // The name box has its own width limit, so the name is fitted again when the slot is picked.
    EXPECT_LE(panel().name_text->getGlobalBounds().width, NAME_BOX_TEXT_WIDTH);
    EXPECT_EQ(files_in_saves(), (std::set<std::string>{long_name, lines}));
}

TEST_F(SlotNameDisplay, TheFileKeepsItsBytesThroughNamingAndPlay) {
    const std::string name = "Caf\xC3\xA9 \xE6\x97\xA5";
    test::put_slot_file(name, NEW_SLOT_BYTES);
    open_play_page();
    test::click_text(*panel().slot_texts[0]);
    test::click_at({240, 375});  // into the name box
    // Confirming the unchanged name must not rename the file to its displayed form, in which the
    // last character is a question mark.
    test::press(sf::Keyboard::Enter);
    EXPECT_EQ(files_in_saves(), std::set<std::string>{name});
    EXPECT_EQ(loaded_slot_file(), name);
    test::click_text(*panel().load_text);
    ASSERT_EQ(engine().current_scene, SCENE_SELECTION);
    settings.score = 100;
    switch_scene(SCENE_SCORE);
    EXPECT_EQ(files_in_saves(), std::set<std::string>{name});
    EXPECT_EQ(test::read_bytes(test::saves() / name)[0], 2);  // level 2 unlocked in that file
}

TEST_F(SlotNameDisplay, AnEraseInTheBoxTakesAWholeCharacter) {
    test::put_slot_file("Caf\xC3\xA9", NEW_SLOT_BYTES);
    open_play_page();
    test::click_text(*panel().slot_texts[0]);
    test::click_at({240, 375});
    // One key press removes both bytes of the last letter. Taking a single byte would leave a
    // stray one, shown as a mark.
    test::press(sf::Keyboard::BackSpace);
    EXPECT_EQ(sf::String(panel().name_text->getString()), sf::String("Caf"));
    test::press(sf::Keyboard::E);
    test::press(sf::Keyboard::Enter);
    // Enter renames the existing file, so the old name is gone and no second slot appears.
    EXPECT_EQ(files_in_saves(), std::set<std::string>{"CafE"});
}

}  // namespace
}  // namespace fw
