// The end-of-level screen: defeat or win, the run's final score with the
// loadout multiplier, the level's best score, the unlock of the next level,
// the slot write, and both numbers counting up.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>
#include <array>

#include "core/menu_entry.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr int DEFEAT_FRAME_COUNT = 20;

struct ScoreScreen {
    bool lost = false;  // when the player had no health left
    int shown_score = 0;
    int shown_best = 0;
    int target_score = 0;  // the run's final score
    int target_best = 0;   // the level's best score after this run
    SpriteHandle background = nullptr;
    std::array<float, DEFEAT_FRAME_COUNT> frame_times{};  // seconds each frame stays
    std::array<sf::IntRect, DEFEAT_FRAME_COUNT> frames{};
    int frame_index = 0;
    float frame_timer = 0;
    TextHandle menu_text = nullptr;
    TextHandle retry_text = nullptr;
    TextHandle continue_text = nullptr;  // empty after a defeat
    TextHandle title_text = nullptr;
    TextHandle score_label = nullptr;
    TextHandle best_label = nullptr;
    TextHandle score_value = nullptr;
    TextHandle best_value = nullptr;
};

inline SceneScoped<ScoreScreen> score_screen;

// Final score factor of a loadout: secondary factor + main bonus.
float loadout_multiplier(int main_weapon, int secondary_weapon);
// The run's score times the multiplier, in single precision, truncated.
int final_score(int score, int main_weapon, int secondary_weapon);

void init_score_screen();
void update_score_screen(float dt);
void score_screen_click(const sf::Event::MouseButtonEvent& button);
void score_screen_hover(const sf::Event::MouseMoveEvent& move);
// Menu, retry, and continue after a victory.
MenuEntries score_screen_entries();
// Once counting is over, Escape goes to the menu and Enter replays the level;
// Space finishes the counting at once.
void score_screen_key(const sf::Event::KeyEvent& key);
bool score_counting_done();

}  // namespace fw
