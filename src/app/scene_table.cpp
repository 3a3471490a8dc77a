/*
 * Ties each scene to its functions in one constant table, handed to the engine at start-up. Rows
 * are matched to scenes by position alone, so adding or moving one must follow SceneId. A null
 * entry marks a step the scene does not have, such as the selection screen's update.
 */
#include "app/scene_table.hpp"

#include "game/game_scene.hpp"
#include "game/pause.hpp"
#include "screens/main_menu.hpp"
#include "screens/pad_navigation.hpp"
#include "screens/score_screen.hpp"
#include "screens/selection.hpp"
#include "screens/splash.hpp"

namespace fw {

namespace {

// Escape is the only key the splash answers; it goes straight to the menu.
void splash_key(const sf::Event::KeyEvent& key) {
    if (key.code == sf::Keyboard::Escape) switch_scene(SCENE_MENU);
}

const SceneTable SCENES = {
    {{
        /* SCENE_SPLASH */ {init_splash, update_splash, splash_key, nullptr, nullptr, nullptr},
        /* SCENE_MENU */
        {init_main_menu, update_main_menu, main_menu_key, main_menu_click, main_menu_hover,
         main_menu_entries},
        /* SCENE_GAME: only the pause overlay is a menu */
        {init_game_scene, update_game_scene, game_key_pressed, game_mouse_pressed, game_mouse_moved,
         pause_menu_entries},
        /* SCENE_SCORE */
        {init_score_screen, update_score_screen, score_screen_key, score_screen_click,
         score_screen_hover, score_screen_entries},
        /* SCENE_SELECTION */
        {init_selection_screen, nullptr, selection_key, selection_click, selection_hover,
         selection_entries},
    }},
    steer_menus_with_pad,
};

}  // namespace

const SceneTable& scene_table() {
    return SCENES;
}

}  // namespace fw
