#include "screens/key_names.hpp"

#include "core/settings.hpp"

namespace fw {

// Escape (36), the two system keys (40, 44) and the menu key (45) get names
// of their own, so a binding stored with one of them still reads sensibly.
// Pause (100) has none: it stays free for the game.
constexpr std::array<std::string_view, INPUT_CODE_COUNT> KEY_NAME_TABLE = {
    // 0..25: letters
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    // 26..35: the number row
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    // 36..45: modifiers and system keys
    "Escape", "LControl", "LShift", "LAlt", "LSystem", "RControl", "RShift", "RAlt", "RSystem",
    "Menu",
    // 46..56: punctuation
    "LBracket", "RBracket", "Semicolon", "Comma", "Period", "Quote", "Slash", "Backslash", "Tilde",
    "Equal", "Hyphen",
    // 57..70: editing and keypad operators
    "Space", "Enter", "Backspace", "Tab", "PageUp", "PageDown", "End", "Home", "Insert", "Delete",
    "Add", "Subtract", "Multiply", "Divide",
    // 71..74: arrows
    "Left", "Right", "Up", "Down",
    // 75..84: keypad digits
    "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4", "Numpad5", "Numpad6", "Numpad7",
    "Numpad8", "Numpad9",
    // 85..99: function keys
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
    // 100: Pause, not accepted
    "",
    // 101..105: mouse buttons
    "MouseLeft", "MouseRight", "MouseMiddle", "MouseXButton1", "MouseXButton2"};

static_assert(KEY_NAME_TABLE[25] == "Z" && KEY_NAME_TABLE[26] == "0");
static_assert(KEY_NAME_TABLE[57] == "Space" && KEY_NAME_TABLE[71] == "Left");
static_assert(KEY_NAME_TABLE[84] == "Numpad9" && KEY_NAME_TABLE[93] == "F9");
static_assert(KEY_NAME_TABLE[99] == "F15" && KEY_NAME_TABLE[100].empty());
static_assert(KEY_NAME_TABLE[101] == "MouseLeft" && KEY_NAME_TABLE[105] == "MouseXButton2");

// The settings file keeps exactly the codes the controls page can show.
constexpr bool names_match_bindable_codes() {
    for (int code = 0; code < INPUT_CODE_COUNT; ++code)
        if (KEY_NAME_TABLE[code].empty() == bindable_code(code)) return false;
    return !bindable_code(INPUT_CODE_COUNT) && !bindable_code(-1);
}
static_assert(names_match_bindable_codes());

const std::array<std::string_view, INPUT_CODE_COUNT> KEY_NAMES = KEY_NAME_TABLE;

std::string_view key_name(int code) {
    if (code < 0 || code >= INPUT_CODE_COUNT) return {};
    return KEY_NAME_TABLE[code];
}

}  // namespace fw
