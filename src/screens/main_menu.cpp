/*
 * Builds the main menu scene and routes its mouse and keyboard events to the page on show.
 * Everything hangs on the shared main_menu state: init fills it with sprites and texts, and
 * show_menu_page sets menu_page, which decides who gets an event. Clicks on the top row and key
 * bindings are resolved by text colour, not position: a pointer move paints the entry under it,
 * and a later click or key looks for the painted one. So hover handling must have run before
 * either can hit.
 */
#include "screens/main_menu.hpp"

#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "level/level.hpp"
#include "screens/controls_page.hpp"
#include "screens/hover.hpp"
#include "screens/jukebox.hpp"
#include "screens/menu_pages.hpp"
#include "screens/screen_text.hpp"
#include "screens/settings_page.hpp"
#include "screens/slot_panel.hpp"

namespace fw {

namespace {

constexpr float MENU_TEXT_DEPTH = 5;
constexpr unsigned MENU_TEXT_SIZE = 70;
constexpr float OVERLAY_DEPTH = 70;
constexpr float PANEL_DEPTH = 40;
constexpr float RECORD_DEPTH = 50;
// In window pixels: point (188, 69) of the 240 x 135 menu pictures times MENU_SCALE.
const sf::Vector2f RECORD_CENTRE{1504, 552};
const sf::Color BACKGROUND_TINT{200, 200, 200, 255};
constexpr std::array<float, MENU_ENTRY_COUNT> ENTRY_LEFT = {24, 336, 848, 1312};
constexpr float ENTRY_TOP = 8;

SpriteHandle centred_sprite(const char* path) {
    SpriteHandle sprite = make_sprite(load_texture(path), RECORD_CENTRE, MENU_SCALE, RECORD_DEPTH);
    const sf::FloatRect local = sprite->getLocalBounds();
    // The origin is in unscaled texture pixels, so half the local size puts the picture's middle
    // on RECORD_CENTRE and makes rotation turn about it.
    sprite->setOrigin(local.width / 2, local.height / 2);
    return sprite;
}

void create_pictures(MainMenuState& m) {
    m.background = set_background(load_texture("Assets/Sprites/menu_background.png"), MENU_SCALE);
    m.background->setColor(BACKGROUND_TINT);
    m.overlay_sprite = make_sprite(load_texture("Assets/Sprites/starting_menu_overlay.png"), {0, 0},
                                   MENU_SCALE, OVERLAY_DEPTH);
    m.panel_sprite = make_sprite(load_texture("Assets/Sprites/starting_menu_text1.png"), {0, 0},
                                 MENU_SCALE, PANEL_DEPTH);
    m.vinyl = centred_sprite("Assets/Sprites/vinyl.png");
    m.title_sprite = centred_sprite("Assets/Sprites/title.png");
}

void create_texts(MainMenuState& m) {
    for (int i = 0; i < MENU_ENTRY_COUNT; ++i)
        m.menu_entries[i] = make_text("", MENU_TEXT_SIZE, {ENTRY_LEFT[i], ENTRY_TOP},
                                      MENU_TEXT_DEPTH, NORMAL_COLOUR);
    create_binding_rows();
    // The rows show their inputs by binding each slot to what it holds.
    m.menu_page = PAGE_CONTROLS;
    // rebind_key acts only on the controls page, hence the page set just above; init_main_menu
    // replaces it with the title at its end.
    for (int i = 0; i < BINDING_SLOT_COUNT; ++i) rebind_key(i, settings.key_bindings[i]);
    for (int i = 0; i < OPTION_TEXT_COUNT; ++i)
        m.option_texts[i] =
            make_text("", MENU_TEXT_SIZE, {50, 342 + 96.0f * i}, MENU_TEXT_DEPTH, NORMAL_COLOUR);
}

void reset_loadout() {
    current_level = 0;
    weapon.main_weapon = MAIN_NONE;
    weapon.secondary_weapon = SECONDARY_NONE;
}

// The first highlighted entry of the top row decides where it leads.
void top_row_click() {
    MainMenuState& m = main_menu.get();
    for (int i = 0; i < MENU_ENTRY_COUNT; ++i) {
        if (!is_highlighted(*m.menu_entries[i])) continue;
        // Entries 0 to 2 lead to pages 1 to 3, so an entry clicked on its own page reads "Back"
        // and returns to the title. On the controls page (4), entry 1 instead goes back to
        // settings (2).
        if (m.menu_page == i + 1)
            show_menu_page(PAGE_TITLE);
        else if (i < QUIT_ENTRY)
            show_menu_page(PAGE_PLAY + i);
        return;
    }
}

void left_click(sf::Vector2f point, int x, int y) {
    MainMenuState& m = main_menu.get();
    if (is_highlighted(*m.menu_entries[QUIT_ENTRY])) {
        engine().window.close();
    } else if (on_record(x, y)) {
        next_menu_track();
    } else if (slot_panel_click(point) == 1) {
        switch_scene(SCENE_SELECTION);  // the menu's records are gone now
        return;
    } else if (m.menu_page == PAGE_SETTINGS) {
        settings_left_click(point);
    }
    top_row_click();
}

}  // namespace

void init_main_menu() {
    MainMenuState& m = main_menu.get();
    m = MainMenuState{};
    engine().window.setMouseCursorVisible(true);
    create_pictures(m);
    open_menu_musics();
    if (settings.light_level < MIN_LIGHT_LEVEL) {
        settings.light_level = DEFAULT_LIGHT_LEVEL;
        save_settings();
    }
    create_texts(m);
    reset_loadout();
    fit_scene_view_to_screen();
    create_slot_panel();
    // Must come last: it hides the slot panel and page texts and writes the top row, so all of
    // them have to exist.
    show_menu_page(PAGE_TITLE);
}

void update_main_menu(float dt) {
    update_jukebox(dt);
}

void main_menu_click(const sf::Event::MouseButtonEvent& button) {
    MainMenuState& m = main_menu.get();
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    if (m.menu_page == PAGE_CONTROLS) {
        const int slot = highlighted_binding();
        if (slot >= 0) {
            // SFML numbers the buttons from Left = 0 in the order of the mouse names in KEY_NAMES.
            // Returning keeps the binding click from also acting on the menu.
            rebind_key(slot, MOUSE_CODE_BASE + button.button);
            return;
        }
    }
    if (button.button == sf::Mouse::Right && m.menu_page == PAGE_SETTINGS) {
        settings_right_click();
        return;
    }
    if (button.button != sf::Mouse::Left) return;
    left_click(point, button.x, button.y);
}

void main_menu_hover(const sf::Event::MouseMoveEvent& move) {
    MainMenuState& m = main_menu.get();
    const sf::Vector2f point(static_cast<float>(move.x), static_cast<float>(move.y));
    for (TextHandle t : m.menu_entries) hover_colour(*t, NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
    // Hidden lines have scale 0 and so empty bounds, which no point lies strictly inside; they
    // stay at the normal colour.
    for (TextHandle t : m.option_texts) hover_colour(*t, NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
    if (m.menu_page == PAGE_PLAY) slot_panel_hover(point);
    if (m.menu_page == PAGE_SETTINGS) mark_minimum_settings();
    if (m.menu_page == PAGE_CONTROLS) controls_hover(point);
}

MenuEntries main_menu_entries() {
    MainMenuState& m = main_menu.get();
    MenuEntries entries;
    for (TextHandle t : m.menu_entries) add_shown_text(entries, t);
    if (m.menu_page == PAGE_PLAY) add_slot_panel_entries(entries);
    if (m.menu_page == PAGE_SETTINGS) add_settings_entries(entries);
    return entries;
}

void main_menu_key(const sf::Event::KeyEvent& key) {
    // Tested before the binding rows, so Escape leaves the page even over a lit row and is not
    // bound here.
    if (key.code == sf::Keyboard::Escape) {
        show_menu_page(PAGE_TITLE);
        return;
    }
    const int slot = highlighted_binding();
    if (slot >= 0)
        rebind_key(slot, key.code);
    else
        type_slot_name(key);
}

}  // namespace fw
