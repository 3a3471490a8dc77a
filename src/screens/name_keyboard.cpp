/*
 * Lays out a grid of text keys and turns a click on one into the key event that a real keyboard
 * would send to the slot name. A single index runs through the whole code: label, position and key
 * code are each worked out from it. Hovering colours a key, and the click then looks for the
 * coloured key rather than taking a point of its own, so a hover has to come first.
 */
#include "screens/name_keyboard.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <string>

#include "screens/hover.hpp"
#include "screens/screen_text.hpp"
#include "screens/slot_panel.hpp"

namespace fw {

namespace {

constexpr unsigned KEY_TEXT_SIZE = 50;
constexpr float KEY_DEPTH = 1;
constexpr int KEYS_PER_ROW = 13;
// Below the panel's last line and far from the record, whose click changes
// the music.
const sf::Vector2f FIRST_KEY{40, 810};
const sf::Vector2f KEY_STEP{62, 55};
constexpr float WORD_KEY_STEP = 186;  // Space, Erase, Done: three key widths each

constexpr int LETTERS = 26;
constexpr int DIGITS = 10;

struct WordKey {
    const char* label;
    sf::Keyboard::Key code;
};
constexpr std::array<WordKey, 3> WORD_KEYS = {{{"Space", sf::Keyboard::Space},
                                               {"Erase", sf::Keyboard::BackSpace},
                                               {"Done", sf::Keyboard::Enter}}};

// Indices 0 to 25 are A to Z, 26 to 35 are 0 to 9, and 36 to 38 pick from WORD_KEYS; key 28 gives
// '2'.
std::string key_label(int key) {
    if (key < LETTERS) return std::string(1, static_cast<char>('A' + key));
    if (key < LETTERS + DIGITS) return std::string(1, static_cast<char>('0' + key - LETTERS));
    return WORD_KEYS[key - LETTERS - DIGITS].label;
}

sf::Vector2f key_position(int key) {
    if (key >= LETTERS + DIGITS) {
        const int word = key - LETTERS - DIGITS;
        return {FIRST_KEY.x + WORD_KEY_STEP * static_cast<float>(word),
                FIRST_KEY.y + 3 * KEY_STEP.y};
    }
    // Letters fill rows 0 and 1, digits start row 2, since 26 / 13 = 2. Key 28 is row 2, column 2,
    // at (164, 920).
    const int row = key / KEYS_PER_ROW, column = key % KEYS_PER_ROW;
    return {FIRST_KEY.x + KEY_STEP.x * static_cast<float>(column),
            FIRST_KEY.y + KEY_STEP.y * static_cast<float>(row)};
}

int name_key_code(int key) {
    // Relies on SFML numbering A to Z and Num0 to Num9 consecutively.
    if (key < LETTERS) return sf::Keyboard::A + key;
    if (key < LETTERS + DIGITS) return sf::Keyboard::Num0 + key - LETTERS;
    return WORD_KEYS[key - LETTERS - DIGITS].code;
}

}  // namespace

void create_name_keyboard() {
    NameKeyboard& k = name_keyboard.get();
    for (int i = 0; i < NAME_KEY_COUNT; ++i)
        k.keys[i] =
            make_text(key_label(i), KEY_TEXT_SIZE, key_position(i), KEY_DEPTH, NORMAL_COLOUR);
    show_name_keyboard(false);
}

void show_name_keyboard(bool shown) {
    NameKeyboard& k = name_keyboard.get();
    k.shown = shown;
    sf::Color colour = NORMAL_COLOUR;
    // Hidden keys stay in the render list, fully transparent.
    if (!shown) colour.a = 0;
    for (TextHandle key : k.keys) key->setFillColor(colour);
}

void name_keyboard_hover(sf::Vector2f point) {
    NameKeyboard& k = name_keyboard.get();
    if (!k.shown) return;
    for (TextHandle key : k.keys) hover_colour(*key, NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
}

bool name_keyboard_click() {
    NameKeyboard& k = name_keyboard.get();
    if (!k.shown) return false;
    for (int i = 0; i < NAME_KEY_COUNT; ++i) {
        if (!is_highlighted(*k.keys[i])) continue;
        // Value-initialised, so no modifier key counts as held.
        sf::Event::KeyEvent typed{};
        typed.code = static_cast<sf::Keyboard::Key>(name_key_code(i));
        type_slot_name(typed);
        return true;
    }
    return false;
}

void add_name_keyboard_entries(MenuEntries& entries) {
    if (!name_keyboard->shown) return;
    for (TextHandle key : name_keyboard->keys) add_shown_text(entries, key);
}

}  // namespace fw
