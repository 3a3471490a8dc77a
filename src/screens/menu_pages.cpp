#include "screens/menu_pages.hpp"

#include "screens/controls_page.hpp"
#include "screens/hover.hpp"
#include "screens/settings_page.hpp"
#include "screens/slot_panel.hpp"

namespace fw {

// Short enough to stay on the parchment at the menu's text size.
const std::array<std::string_view, CREDIT_LINE_COUNT> credit_names = {
    "The Ferrowend team", "Core and screens", "Levels and foes", "Art, sound, music",
    "Thanks for playing!"};

const std::array<std::string_view, SETTINGS_OPTION_COUNT> SETTINGS_OPTIONS = {
    "Light Level", "Sound Volume", "Full Sceen", "Controls"};

namespace {

// The entry that leads back to the title reads "Back" on its own page.
constexpr std::array<std::array<std::string_view, MENU_ENTRY_COUNT>, MENU_PAGE_COUNT> TOP_ROWS = {{
    /* PAGE_TITLE */ {"Play", "Setting", "Credits", "Quit"},
    /* PAGE_PLAY */ {"Back", "Setting", "Credits", "Quit"},
    /* PAGE_SETTINGS */ {"Play", "Back", "Credits", "Quit"},
    /* PAGE_CREDITS */ {"Play", "Setting", "Back", "Quit"},
    /* PAGE_CONTROLS */ {"Play", "Back", "Credits", "Quit"},
}};
static_assert(TOP_ROWS[PAGE_CONTROLS][1] == "Back" && TOP_ROWS[PAGE_PLAY][0] == "Back");

constexpr float OPTION_LEFT = 40;
constexpr float OPTION_TOP = 352;
constexpr float SETTINGS_SPACING = 108;
constexpr float CREDITS_SPACING = 86;

// The binding rows also return to rest: a row left lit would keep taking
// every key as a new binding, away from the slot-name box.
void hide_page_texts(MainMenuState& m) {
    for (auto* rows : {&m.binding_labels, &m.binding_names}) {
        for (TextHandle t : *rows) {
            t->setScale(0, 0);
            t->setFillColor(NORMAL_COLOUR);
        }
    }
    for (TextHandle t : m.option_texts) t->setScale(0, 0);
    m.pad_layout_text->setScale(0, 0);
}

void show_option_line(sf::Text& text, std::string_view string, int line, float spacing) {
    text.setString(std::string(string));
    text.setPosition(OPTION_LEFT, OPTION_TOP + spacing * static_cast<float>(line));
    text.setScale(1, 1);
}

void show_page_body(MainMenuState& m, int page) {
    switch (page) {
        case PAGE_TITLE:
            m.panel_sprite->setScale(0, 0);
            break;
        case PAGE_PLAY:
            show_slot_panel(true);
            break;
        case PAGE_SETTINGS:
            for (int i = 0; i < SETTINGS_OPTION_COUNT; ++i)
                show_option_line(*m.option_texts[i], SETTINGS_OPTIONS[i], i, SETTINGS_SPACING);
            mark_minimum_settings();
            break;
        case PAGE_CREDITS:
            for (int i = 0; i < CREDIT_LINE_COUNT; ++i)
                show_option_line(*m.option_texts[i], credit_names[i], i, CREDITS_SPACING);
            break;
        case PAGE_CONTROLS:
            show_binding_rows();
            break;
    }
}

}  // namespace

void show_menu_page(int page) {
    if (page < 0 || page >= MENU_PAGE_COUNT) return;
    MainMenuState& m = main_menu.get();
    show_slot_panel(false);
    hide_page_texts(m);
    m.panel_sprite->setScale(MENU_SCALE, MENU_SCALE);
    m.menu_page = page;
    for (int i = 0; i < MENU_ENTRY_COUNT; ++i)
        m.menu_entries[i]->setString(std::string(TOP_ROWS[page][i]));
    show_page_body(m, page);
}

}  // namespace fw
