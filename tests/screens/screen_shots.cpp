/*
 * Holds the table of screens that the drawing tests go through. Each entry has a name, a function
 * that brings the program into the state to draw, and a function that lists texts expected to be
 * visible there. A test resets the state, opens the shot and only then asks for its texts, because
 * the handles are read from the screen objects in use at that moment. The selection and score
 * entries write progress, loadout or score before they switch the scene, so the screen opens with
 * them.
 */
#include "screens/screen_shots.hpp"

#include "game/game_scene.hpp"
#include "screens/main_menu.hpp"
#include "screens/menu_pages.hpp"
#include "screens/score_screen.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/selection.hpp"
#include "screens/slot_files.hpp"
#include "screens/slot_panel.hpp"

namespace fw::test {

const std::vector<Shot>& screen_shots() {
    // Built once, on the first call. The lambdas capture nothing and look up the globals when they
    // run, so the same table serves again after each reset.
    static const std::vector<Shot> shots = {
        {"menu_title", [] { switch_scene(SCENE_MENU); },
         [] {
             return std::vector<TextHandle>(main_menu->menu_entries.begin(),
                                            main_menu->menu_entries.end());
         }},
        {"menu_title_turning",
         [] {
             switch_scene(SCENE_MENU);
             // This is 1.5 seconds of frames, so the picture is also drawn at an angle and not
             // just at rest.
             step_frames(30, 0.05f);  // the record has turned under the title
         },
         [] {
             return std::vector<TextHandle>(main_menu->menu_entries.begin(),
                                            main_menu->menu_entries.end());
         }},
        {"menu_settings",
         [] {
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_SETTINGS);
         },
         [] {
             // The settings and the credits share option_texts, so each entry lists only the
             // leading ones its page is expected to show: four here, five for the credits.
             return std::vector<TextHandle>(main_menu->option_texts.begin(),
                                            main_menu->option_texts.begin() + 4);
         }},
        {"menu_credits",
         [] {
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_CREDITS);
         },
         [] {
             return std::vector<TextHandle>(main_menu->option_texts.begin(),
                                            main_menu->option_texts.begin() + 5);
         }},
        {"menu_controls",
         [] {
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_CONTROLS);
         },
         [] {
             std::vector<TextHandle> t(main_menu->binding_labels.begin(),
                                       main_menu->binding_labels.end());
             t.insert(t.end(), main_menu->binding_names.begin(), main_menu->binding_names.end());
             return t;
         }},
        {"menu_play",
         [] {
             // The files have to be in place before the page opens for the panel to list them.
             put_slot_file("New", NEW_SLOT_BYTES);
             put_slot_file("LEVEL", {2, 3, 1, 0, 0x10, 0x27});
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_PLAY);
             load_slot(1);
             // The slot was loaded by a direct call and not by a click, so the panel is brought up
             // to date by hand.
             refresh_slot_panel();
         },
         [] {
             const SlotPanel& p = *slot_panel;
             return std::vector<TextHandle>{p.slot_texts[0], p.slot_texts[1], p.new_text,
                                            p.load_text,     p.destroy_text,  p.name_text,
                                            p.level_texts[0]};
         }},
        {"menu_naming",
         [] {
             put_slot_file("New", NEW_SLOT_BYTES);
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_PLAY);
             load_slot(0);
             refresh_slot_panel();
             click_at({240, 375});
             // Two erasures cut "New" down to "N": the name is seen while being edited, yet still
             // has a letter to look for in the frame.
             press(sf::Keyboard::BackSpace);
             press(sf::Keyboard::BackSpace);
         },
         [] { return std::vector<TextHandle>{slot_panel->name_text}; }},
        {"selection_level",
         [] {
             settings.progress = SlotProgress{2, 3, 1, 0, {0, 0, 0}};
             switch_scene(SCENE_SELECTION);
         },
         [] {
             const SelectionScreen& s = *selection_screen;
             return std::vector<TextHandle>{s.forward_text, s.backward_text, s.description_text};
         }},
        {"selection_main",
         [] {
             settings.progress = SlotProgress{2, 3, 1, 0, {0, 0, 0}};
             // Chosen before the scene opens, so the page is drawn with a weapon already taken.
             weapon.main_weapon = MAIN_AXE;
             switch_scene(SCENE_SELECTION);
             show_selection_page(SELECT_MAIN_WEAPON);
         },
         [] {
             const SelectionScreen& s = *selection_screen;
             return std::vector<TextHandle>{s.forward_text, s.description_text};
         }},
        {"selection_secondary",
         [] {
             settings.progress = SlotProgress{2, 3, 3, 0, {0, 0, 0}};
             weapon.secondary_weapon = SECONDARY_DRONE;
             switch_scene(SCENE_SELECTION);
             show_selection_page(SELECT_SECONDARY);
         },
         [] {
             const SelectionScreen& s = *selection_screen;
             return std::vector<TextHandle>{s.forward_text, s.description_text};
         }},
        {"splash_turning",
         [] {
             switch_scene(SCENE_SPLASH);
             // Half a second into the turning. The list of texts is empty, so only the checks on
             // the whole picture apply here.
             step_frames(10, 0.05f);
         },
         [] { return std::vector<TextHandle>{}; }},
        {"score_win",
         [] {
             settings.score = 1234;
             final_player_health = 3;
             switch_scene(SCENE_SCORE);
             // Ends the counting, so the frame shows the final numbers and not a stage on the way;
             // the step after it updates the texts.
             press(sf::Keyboard::Space);
             step_frames(1, 0.016f);
         },
         [] {
             const ScoreScreen& s = *score_screen;
             return std::vector<TextHandle>{s.menu_text,   s.retry_text,  s.continue_text,
                                            s.title_text,  s.score_label, s.best_label,
                                            s.score_value, s.best_value};
         }},
        {"score_defeat",
         [] {
             settings.score = 50;
             final_player_health = 0;
             switch_scene(SCENE_SCORE);
             // After 1.5 seconds the defeat animation has left its first frame, which stays for
             // one second, so a later one is drawn.
             step_frames(30, 0.05f);
         },
         [] {
             const ScoreScreen& s = *score_screen;
             // The continue text is left out because it is empty after a defeat and would have no
             // pixels to find.
             return std::vector<TextHandle>{s.menu_text, s.retry_text, s.title_text, s.score_value};
         }},
    };
    return shots;
}

}  // namespace fw::test
