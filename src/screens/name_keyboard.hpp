// The on-screen keyboard under the slot panel: while a slot name is typed
// it shows letters, digits, Space, Erase and Done, and a click on a key (the
// pointer's, or the gamepad's A) types it as the real key would, so the name
// can be given without a keyboard.
#pragma once

#include <SFML/Graphics/Text.hpp>
#include <array>

#include "core/menu_entry.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr int NAME_KEY_COUNT = 26 + 10 + 3;

struct NameKeyboard {
    std::array<TextHandle, NAME_KEY_COUNT> keys{};
    bool shown = false;
};

inline SceneScoped<NameKeyboard> name_keyboard;

// Creates the keys, hidden.
void create_name_keyboard();
void show_name_keyboard(bool shown);
void name_keyboard_hover(sf::Vector2f point);
// Types the key under the pointer into the name; false when it is over none.
bool name_keyboard_click();
void add_name_keyboard_entries(MenuEntries& entries);

}  // namespace fw
