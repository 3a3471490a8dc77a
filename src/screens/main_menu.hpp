// The hub of the program: a top row of four entries, one of five pages below
// it, and a spinning record on the right that is the jukebox.
#pragma once

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>
#include <array>

#include "core/menu_entry.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"
#include "core/settings.hpp"

namespace fw {

enum MenuPage : int {
    PAGE_TITLE = 0,
    PAGE_PLAY,
    PAGE_SETTINGS,
    PAGE_CREDITS,
    PAGE_CONTROLS,
    MENU_PAGE_COUNT
};

constexpr int MENU_ENTRY_COUNT = 4;
constexpr int OPTION_TEXT_COUNT = 6;
constexpr int MENU_TRACK_COUNT = 3;
constexpr int QUIT_ENTRY = 3;
constexpr float MENU_SCALE = 8;  // menu pictures are 240 x 135 for the 1920 x 1080 window

struct MainMenuState {
    int menu_page = PAGE_TITLE;
    std::array<TextHandle, MENU_ENTRY_COUNT> menu_entries{};      // the top row
    std::array<TextHandle, OPTION_TEXT_COUNT> option_texts{};     // settings and credits lines
    std::array<TextHandle, BINDING_SLOT_COUNT> binding_labels{};  // "Jump", "Down", ...
    std::array<TextHandle, BINDING_SLOT_COUNT> binding_names{};   // the bound input's name
    TextHandle pad_layout_text = nullptr;  // the gamepad's fixed layout, under the rows
    std::array<sf::Music*, MENU_TRACK_COUNT> menu_musics{};  // null when a file is missing
    SpriteHandle background = nullptr;
    SpriteHandle overlay_sprite = nullptr;
    SpriteHandle panel_sprite = nullptr;  // parchment behind the pages; hidden on the title
    SpriteHandle vinyl = nullptr;         // the record, turning at 5 degrees per second
    SpriteHandle title_sprite = nullptr;
};

inline SceneScoped<MainMenuState> main_menu;

void init_main_menu();
void update_main_menu(float dt);
void main_menu_click(const sf::Event::MouseButtonEvent& button);
void main_menu_hover(const sf::Event::MouseMoveEvent& move);
// Escape shows the title; a key over a highlighted binding row rebinds it;
// any other key goes to the slot-name box.
void main_menu_key(const sf::Event::KeyEvent& key);
// The top row and the page's entries: the slot panel's, or the settings
// with their two sliders. The credits are only read, and a binding row is
// set by a key or a mouse button, which A would bind.
MenuEntries main_menu_entries();

}  // namespace fw
