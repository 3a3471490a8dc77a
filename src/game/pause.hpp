// The pause overlay: a backdrop and four words over the frozen game, the
// word under the pointer in white, a click acting on the white word.
#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>
#include <array>

#include "core/menu_entry.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

enum PauseEntry : int {
    PAUSE_RESUME = 0,
    PAUSE_MENU,
    PAUSE_RESTART,
    PAUSE_QUIT,
    PAUSE_ENTRY_COUNT
};

constexpr std::array<const char*, PAUSE_ENTRY_COUNT> PAUSE_WORDS = {"resume", "menu", "restart",
                                                                    "quit"};
constexpr int PAUSE_KEY = sf::Keyboard::Escape;
static_assert(PAUSE_KEY == 36, "Escape pauses");

struct PauseMenu {
    SpriteHandle pause_panel = nullptr;
    std::array<TextHandle, PAUSE_ENTRY_COUNT> pause_texts{};
    bool paused = false;  // while the overlay is open
};

inline SceneScoped<PauseMenu> pause_menu;

// Creates the overlay hidden.
void create_pause_overlay();
void pause_key(int code);
// x, y: the pointer in window pixels.
void pause_hover(int x, int y);
void pause_click();
// The four words while the overlay is open; nothing in play.
MenuEntries pause_menu_entries();

}  // namespace fw
