/*
 * Keeps the binding rows of the main menu, whose texts live in the shared menu state.
 * create_binding_rows has to run first, since the other functions use those texts without a null
 * check. Hovering colours a row, highlighted_binding finds the row again by that colour, and
 * rebind_key then stores the new input, saves the settings and updates the name on screen.
 */
#include "screens/controls_page.hpp"

#include <array>
#include <string>

#include "core/gamepad.hpp"
#include "core/settings.hpp"
#include "screens/hover.hpp"
#include "screens/key_names.hpp"
#include "screens/main_menu.hpp"
#include "screens/screen_text.hpp"

namespace fw {

namespace {

// Indexed by slot, in the same order as settings.key_bindings and PAD_LAYOUT, so all three must be
// reordered together.
constexpr std::array<const char*, BINDING_SLOT_COUNT> BINDING_LABELS = {
    "Jump", "Down", "Right", "Left", "Shoot", "Dash", "Melee", "Second"};
constexpr unsigned ROW_TEXT_SIZE = 45;
constexpr float LABEL_LEFT = 35;
constexpr float NAME_LEFT = 450;
constexpr float ROW_TOP = 342;
constexpr float ROW_SPACING = 55;
constexpr float MENU_TEXT_DEPTH = 5;
constexpr unsigned PAD_TEXT_SIZE = 28;
constexpr float PAD_TEXT_TOP = 800;
constexpr int PAD_ACTIONS_PER_LINE = 2;
// Not a menu colour: the layout is read, not pointed at.
const sf::Color PAD_TEXT_COLOUR{210, 210, 210, 255};

float row_top(int slot) {
    // Slot 0 is at 342 and slot 7 at 727, which leaves the gamepad text at 800 clear of the rows.
    return ROW_TOP + ROW_SPACING * static_cast<float>(slot);
}

std::string pad_layout_lines() {
    std::string text = "Gamepad:\n";
    for (int i = 0; i < BINDING_SLOT_COUNT; ++i) {
        text += BINDING_LABELS[i];
        text += " ";
        // Stays empty until a control has been written, so a skipped NONE entry leaves no stray
        // slash.
        const char* separator = "";
        for (const PadControl& c : PAD_LAYOUT[i]) {
            if (c.kind == PadControl::NONE) continue;
            text += separator;
            text += c.name;
            separator = " / ";
        }
        // Every second action ends its line, so with an even number of slots the closing text
        // starts on a line of its own.
        text += (i + 1) % PAD_ACTIONS_PER_LINE == 0 ? "\n" : "      ";
    }
    return text + "Aim Right stick      Pause Start      Menus Pad, A, B";
}

}  // namespace

void create_binding_rows() {
    MainMenuState& m = main_menu.get();
    for (int i = 0; i < BINDING_SLOT_COUNT; ++i) {
        // The names start empty and are filled in by rebind_key.
        m.binding_names[i] =
            make_text("", ROW_TEXT_SIZE, {NAME_LEFT, row_top(i)}, MENU_TEXT_DEPTH, NORMAL_COLOUR);
        m.binding_labels[i] = make_text(BINDING_LABELS[i], ROW_TEXT_SIZE, {LABEL_LEFT, row_top(i)},
                                        MENU_TEXT_DEPTH, NORMAL_COLOUR);
    }
    m.pad_layout_text = make_text(pad_layout_lines(), PAD_TEXT_SIZE, {LABEL_LEFT, PAD_TEXT_TOP},
                                  MENU_TEXT_DEPTH, PAD_TEXT_COLOUR);
}

void show_binding_rows() {
    MainMenuState& m = main_menu.get();
    for (int i = 0; i < BINDING_SLOT_COUNT; ++i) {
        m.binding_labels[i]->setScale(1, 1);
        m.binding_names[i]->setScale(1, 1);
    }
    m.pad_layout_text->setScale(1, 1);
}

void rebind_key(int slot, int code) {
    MainMenuState& m = main_menu.get();
    if (m.menu_page != PAGE_CONTROLS || slot < 0 || slot >= BINDING_SLOT_COUNT) return;
    const std::string_view name = key_name(code);
    // A code without a name leaves the old binding in place; any code that passes is within 0 to
    // 105 and fits the byte it is stored in.
    if (name.empty()) return;
    settings.key_bindings[slot] = static_cast<std::uint8_t>(code);
    save_settings();
    m.binding_names[slot]->setString(std::string(name));
}

int highlighted_binding() {
    const MainMenuState& m = main_menu.get();
    // Looking at the names alone is enough, because controls_hover gives a row's label and name
    // the same highlight.
    for (int i = 0; i < BINDING_SLOT_COUNT; ++i)
        if (is_highlighted(*m.binding_names[i])) return i;
    return -1;
}

void controls_hover(sf::Vector2f point) {
    MainMenuState& m = main_menu.get();
    for (int i = 0; i < BINDING_SLOT_COUNT; ++i) {
        // Both texts are tested before either result is used, because hover_colour also resets the
        // colour. The text that was missed has just gone back to normal and is lit again below.
        const int on_name =
            hover_colour(*m.binding_names[i], NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
        const int on_label =
            hover_colour(*m.binding_labels[i], NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
        if (on_name && !on_label) m.binding_labels[i]->setFillColor(HIGHLIGHT_COLOUR);
        if (on_label && !on_name) m.binding_names[i]->setFillColor(HIGHLIGHT_COLOUR);
    }
}

}  // namespace fw
