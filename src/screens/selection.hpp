// The level and loadout selection: three pages (level, main weapon,
// secondary weapon), each with up to three framed choices, a description of
// the chosen item and the way on to the game.
#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>
#include <array>
#include <string_view>

#include "core/menu_entry.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

enum SelectionPage : int {
    SELECT_LEVEL = 0,
    SELECT_MAIN_WEAPON,
    SELECT_SECONDARY,
    SELECTION_PAGE_COUNT
};

// The four looks of a choice frame; a hidden frame shows none of them.
enum FrameLook : int { LOOK_AVAILABLE = 0, LOOK_HOVER, LOOK_CHOSEN, LOOK_LOCKED, LOOK_NONE };

constexpr int CHOICE_COUNT = 3;
constexpr int DESCRIPTION_COUNT = 10;
constexpr int NO_DESCRIPTION = 9;

// Index 1 + 3 * page + choice; index 9 (and the unused 0) is empty.
extern const std::array<std::string_view, DESCRIPTION_COUNT> descriptions;

struct SelectionScreen {
    int selection_page = SELECT_LEVEL;
    std::array<SpriteHandle, SELECTION_PAGE_COUNT> page_tabs{};
    std::array<SpriteHandle, SELECTION_PAGE_COUNT> page_icons{};
    std::array<SpriteHandle, CHOICE_COUNT> choice_frames{};
    std::array<SpriteHandle, CHOICE_COUNT> choice_items{};
    TextHandle description_text = nullptr;
    TextHandle forward_text = nullptr;   // "Next", or "Play" on the last page
    TextHandle backward_text = nullptr;  // "MENU" on the first page, else "Back"
};

inline SceneScoped<SelectionScreen> selection_screen;

void init_selection_screen();
void show_selection_page(int page);
void selection_click(const sf::Event::MouseButtonEvent& button);
void selection_hover(const sf::Event::MouseMoveEvent& move);
// Escape goes back to the main menu.
void selection_key(const sf::Event::KeyEvent& key);

// The page tabs, the choices that can be taken and the two ways on.
MenuEntries selection_entries();
// The look a frame shows, read from its texture rectangle.
FrameLook frame_look(const sf::Sprite& frame);

}  // namespace fw
