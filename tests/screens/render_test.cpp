// Draws each screen into the real window and checks that its texts come out
// on top of the pictures. With FERROWEND_SCREENSHOTS set to a folder, the
// frames are also saved there for a person to look at.
#include <cstdlib>
#include <functional>

#include "game/game_scene.hpp"
#include "screens/main_menu.hpp"
#include "screens/menu_pages.hpp"
#include "screens/score_screen.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/selection.hpp"
#include "screens/slot_files.hpp"
#include "screens/slot_panel.hpp"

namespace fw {
namespace {

// The frame is returned whether or not it is saved, so the checks do not depend on the variable.
sf::Image draw_and_keep(const char* name) {
    const sf::Image frame = test::render_frame();
    if (const char* folder = std::getenv("FERROWEND_SCREENSHOTS"))
        frame.saveToFile(std::string(folder) + "/" + name + ".png");
    return frame;
}

// Pixels inside the text's bounds that show its colour (light level 1).
int pixels_in_colour(const sf::Image& frame, const sf::Text& text) {
    // The bounds are used as pixel positions, which needs a frame of the logical size 1920 by 1080
    // and a text lying wholly inside it: getPixel() does not check its coordinates.
    const sf::FloatRect b = text.getGlobalBounds();
    const sf::Color c = text.getFillColor();
    int count = 0;
    for (int y = static_cast<int>(b.top); y < b.top + b.height; ++y)
        for (int x = static_cast<int>(b.left); x < b.left + b.width; ++x) {
            const sf::Color p = frame.getPixel(x, y);
            // The channels are widened to int before the subtraction, so a negative difference
            // does not wrap. A channel may be off by up to 7; the blended edges of letters are
            // mostly further off and are not counted.
            if (std::abs(p.r - c.r) < 8 && std::abs(p.g - c.g) < 8 && std::abs(p.b - c.b) < 8)
                ++count;
        }
    return count;
}

// Opaque blue is what the window is cleared with, so finding it means that nothing was drawn over
// that point. The samples are the centre and three spots 2 pixels in from corners.
bool clear_colour_shows(const sf::Image& frame) {
    for (const sf::Vector2u p : {sf::Vector2u(2, 2), sf::Vector2u(1917, 1077),
                                 sf::Vector2u(960, 540), sf::Vector2u(2, 1077)}) {
        if (frame.getPixel(p.x, p.y) == sf::Color(0, 0, 255, 255)) return true;
    }
    return false;
}

// Both steps are functions because the scene's objects exist only once open() has run. texts() is
// called after that, and after the frame is drawn, so its pointers belong to the scene on show.
struct Shot {
    const char* name;
    std::function<void()> open;
    std::function<std::vector<const sf::Text*>()> texts;  // texts that must be legible
};

TEST(ScreensRender, TextsStandOutOnEveryScreen) {
    const Shot shots[] = {
        {"menu_title", [] { switch_scene(SCENE_MENU); },
         [] {
             return std::vector<const sf::Text*>(main_menu->menu_entries.begin(),
                                                 main_menu->menu_entries.end());
         }},
        {"menu_settings",
         [] {
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_SETTINGS);
         },
         [] {
             // The settings page shows only the first four option texts. A hidden one has no area,
             // would count no pixels and would fail the check.
             return std::vector<const sf::Text*>(main_menu->option_texts.begin(),
                                                 main_menu->option_texts.begin() + 4);
         }},
        {"menu_credits",
         [] {
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_CREDITS);
         },
         [] {
             return std::vector<const sf::Text*>(main_menu->option_texts.begin(),
                                                 main_menu->option_texts.begin() + 5);
         }},
        {"menu_controls",
         [] {
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_CONTROLS);
         },
         [] {
             std::vector<const sf::Text*> t(main_menu->binding_labels.begin(),
                                            main_menu->binding_labels.end());
             // Both columns are checked: the labels and the names of what is bound to them.
             t.insert(t.end(), main_menu->binding_names.begin(), main_menu->binding_names.end());
             return t;
         }},
        {"menu_play",
         [] {
             // The slot files are written before the menu opens, so that the panel finds them when
             // it lists the slots.
             test::put_slot_file("New", test::NEW_SLOT_BYTES);
             test::put_slot_file("LEVEL", {2, 3, 1, 0, 0x10, 0x27});
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_PLAY);
             load_slot(1);
             // Loading changes the slot data, and the refresh brings the panel's texts in line
             // with it before the frame is drawn.
             refresh_slot_panel();
         },
         [] {
             const SlotPanel& p = *slot_panel;
             return std::vector<const sf::Text*>{p.slot_texts[0], p.slot_texts[1], p.new_text,
                                                 p.load_text,     p.destroy_text,  p.name_text,
                                                 p.level_texts[0]};
         }},
        {"menu_naming",
         [] {
             test::put_slot_file("New", test::NEW_SLOT_BYTES);
             switch_scene(SCENE_MENU);
             show_menu_page(PAGE_PLAY);
             load_slot(0);
             refresh_slot_panel();
             // The click on the name box starts the naming, and the two key presses shorten "New"
             // to "N", which leaves a letter to look for.
             test::click_at({240, 375});
             test::press(sf::Keyboard::BackSpace);
             test::press(sf::Keyboard::BackSpace);
         },
         [] { return std::vector<const sf::Text*>{slot_panel->name_text}; }},
        {"selection_level",
         [] {
             // The progress is set before the switch so that the screen opens with it.
             settings.progress = SlotProgress{2, 3, 1, 0, {0, 0, 0}};
             switch_scene(SCENE_SELECTION);
         },
         [] {
             const SelectionScreen& s = *selection_screen;
             return std::vector<const sf::Text*>{s.forward_text, s.backward_text,
                                                 s.description_text};
         }},
        {"selection_main",
         [] {
             settings.progress = SlotProgress{2, 3, 1, 0, {0, 0, 0}};
             weapon.main_weapon = MAIN_AXE;
             switch_scene(SCENE_SELECTION);
             show_selection_page(SELECT_MAIN_WEAPON);
         },
         [] {
             const SelectionScreen& s = *selection_screen;
             return std::vector<const sf::Text*>{s.forward_text, s.description_text};
         }},
        {"score_win",
         [] {
             settings.score = 1234;
             // The health left decides the outcome: 3 gives the win screen here, and 0 gives the
             // defeat in the next shot.
             final_player_health = 3;
             switch_scene(SCENE_SCORE);
             test::press(sf::Keyboard::Space);
             test::step_frames(1, 0.016f);
         },
         [] {
             const ScoreScreen& s = *score_screen;
             return std::vector<const sf::Text*>{s.menu_text,   s.retry_text,  s.continue_text,
                                                 s.title_text,  s.score_label, s.best_label,
                                                 s.score_value, s.best_value};
         }},
        {"score_defeat",
         [] {
             settings.score = 50;
             final_player_health = 0;
             switch_scene(SCENE_SCORE);
             // Thirty frames of 0.05 s let 1.5 seconds pass with no key pressed, where the win
             // shot uses Space and a single frame.
             test::step_frames(30, 0.05f);
         },
         [] {
             const ScoreScreen& s = *score_screen;
             // The continue text is looked for only after a win.
             return std::vector<const sf::Text*>{s.menu_text, s.retry_text, s.title_text,
                                                 s.score_value};
         }},
    };
    for (const Shot& shot : shots) {
        // The steps of a shot leave settings, weapons and slot files behind. Without a reset they
        // would reach the next shot; menu_naming, for one, loads slot 0 and expects it to be its
        // own "New".
        test::reset_screens_state();
        shot.open();
        const sf::Image frame = draw_and_keep(shot.name);
        EXPECT_FALSE(clear_colour_shows(frame)) << shot.name << ": the background leaves gaps";
        // A text hidden behind a picture counts close to 0. Asking for more than 20 pixels keeps a
        // few background pixels of a similar colour from passing for the text.
        for (const sf::Text* text : shot.texts())
            EXPECT_GT(pixels_in_colour(frame, *text), 20)
                << shot.name << ": \"" << test::shown(*text) << "\" is not visible";
    }
}

}  // namespace
}  // namespace fw
