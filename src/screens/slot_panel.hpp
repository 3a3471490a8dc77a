// The save-slot panel of the play page: the slots listed five at a time,
// New, Load, Destroy, paging, the loaded slot's progress and its name box.
#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>
#include <array>
#include <string>

#include "core/menu_entry.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr int SLOTS_PER_PAGE = 5;
constexpr std::size_t TYPED_NAME_MAX = 10;

struct SlotPanel {
    std::array<TextHandle, SLOTS_PER_PAGE> slot_texts{};
    TextHandle prev_text = nullptr;
    TextHandle next_text = nullptr;
    TextHandle destroy_text = nullptr;
    TextHandle load_text = nullptr;
    TextHandle new_text = nullptr;
    TextHandle name_text = nullptr;  // the loaded slot's name, or the name being typed
    TextHandle unlocked_text = nullptr;
    std::array<TextHandle, 3> level_texts{};
    RectangleHandle name_box = nullptr;  // green or red while a name is typed
    int list_page = 0;                   // slots 5 * list_page .. + 4 are listed
    bool naming = false;                 // while the player types a new name
    // The bytes of the name in the box (name_text shows it decoded and
    // fitted): the loaded slot's file name, or the name being typed.
    std::string typed_name;
};

inline SceneScoped<SlotPanel> slot_panel;

// Lists the slots and creates the panel, hidden; no slot is loaded after it.
void create_slot_panel();
void show_slot_panel(bool visible);
void refresh_slot_panel();
void slot_panel_hover(sf::Vector2f point);
// A left click; returns 1 when a slot is to be played.
int slot_panel_click(sf::Vector2f point);
// What can be chosen on the panel: the listed slots, its buttons, the name
// box of a loaded slot and, while a name is typed, the on-screen keys.
void add_slot_panel_entries(MenuEntries& entries);
// Keys typed into the name box while naming.
void type_slot_name(const sf::Event::KeyEvent& key);

}  // namespace fw
