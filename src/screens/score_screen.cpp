/*
 * Settles the result of a finished run and then shows it. Initialisation decides defeat or win
 * from the final health, works out the run's score and the level's best, unlocks the next level
 * after a win, builds the texts and saves the slot. After that each update moves the two displayed
 * numbers towards their targets and, after a defeat, steps the background animation. Hovering
 * colours the three choices and a click acts on whichever is coloured, so the click depends on the
 * hover before it.
 */
#include "screens/score_screen.hpp"

#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/random.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "core/storage_notice.hpp"
#include "game/game_scene.hpp"
#include "level/level.hpp"
#include "screens/hover.hpp"
#include "screens/screen_text.hpp"
#include "screens/slot_files.hpp"

namespace fw {

namespace {

constexpr float SCREEN_SCALE = 8;
constexpr float TEXT_DEPTH = 10;
constexpr unsigned TEXT_SIZE = 60;
constexpr int LAST_LEVEL = 3;  // the test map; "CONTINUE" goes no further
constexpr int COUNT_STEP_SPREAD = 100;
const sf::Color DEFEAT_TITLE_COLOUR{114, 28, 29, 255};
const sf::Color WIN_TITLE_COLOUR{60, 255, 120, 255};

constexpr std::array<float, DEFEAT_FRAME_COUNT> DEFEAT_FRAME_TIMES = {
    1.0f, 0.2f, 0.1f,  0.15f, 0.5f, 0.15f, 0.1f, 0.15f, 0.1f,  0.15f,
    0.7f, 0.2f, 0.15f, 0.1f,  0.4f, 0.1f,  0.6f, 0.1f,  0.15f, 0.2f};
// Summed at compile time for the check below, which tests a narrow range because adding these
// floats rounds.
constexpr float total_time(const std::array<float, DEFEAT_FRAME_COUNT>& times) {
    float sum = 0;
    for (float t : times) sum += t;
    return sum;
}
// One pass of the twenty frames.
static_assert(total_time(DEFEAT_FRAME_TIMES) > 5.29f && total_time(DEFEAT_FRAME_TIMES) < 5.31f);
// At SCREEN_SCALE one frame covers 1920 by 1080.
constexpr int DEFEAT_FRAME_WIDTH = 240;
constexpr int DEFEAT_FRAME_HEIGHT = 135;

// Secondary weapon factor (by secondary weapon) and main weapon bonus.
constexpr std::array<float, 3> SECONDARY_FACTOR = {1.3f, 1.0f, 1.1f};
// Used for weapon numbers outside the table. Index 0 of both tables is the number held when no
// weapon is chosen, so going without has its own factor and bonus.
constexpr float OTHER_SECONDARY_FACTOR = 1.0f;
constexpr std::array<float, 4> MAIN_BONUS = {0.7f, 0.2f, 0.4f, 0.0f};
constexpr float OTHER_MAIN_BONUS = 0.0f;

void fill_defeat_frames(ScoreScreen& s) {
    s.frame_times = DEFEAT_FRAME_TIMES;
    // The frames are stacked in one column of the texture; frame 2 starts at y = 270.
    for (int k = 0; k < DEFEAT_FRAME_COUNT; ++k)
        s.frames[k] = {0, DEFEAT_FRAME_HEIGHT * k, DEFEAT_FRAME_WIDTH, DEFEAT_FRAME_HEIGHT};
    s.frame_index = 0;
}

TextHandle screen_text(const char* string, sf::Vector2f position, TextAnchor anchor,
                       sf::Color colour) {
    // The string must be in place before anchoring, because the origin is computed from the text's
    // bounds.
    TextHandle text = make_text(string, TEXT_SIZE, position, TEXT_DEPTH, colour);
    anchor_text(*text, anchor);
    return text;
}

// Keeps the best score of the run's level. The test map has no entry in
// best_scores: its best shown is this run's score and nothing is stored.
int keep_best_score(int level, int target) {
    if (level < 0 || level >= LEVEL_SCORE_COUNT) return target;
    // A reference into the settings, so a new record is stored there directly and goes out with
    // the save at the end of init_score_screen.
    std::int32_t& best = settings.progress.best_scores[level];
    if (best < target) best = target;
    return best;
}

void create_continue_text(ScoreScreen& s) {
    // Created even after a defeat, when it stays empty, because hover and click dereference it
    // without a check.
    s.continue_text = make_text("", TEXT_SIZE, {960, 997}, TEXT_DEPTH, NORMAL_COLOUR);
    if (s.lost) return;
    s.continue_text->setString("CONTINUE");
    anchor_text(*s.continue_text, ANCHOR_BOTTOM_MIDDLE);
    // Only a win on the newest unlocked level opens another. With 2 levels unlocked, winning level
    // index 1 makes it 3, while winning index 0 again changes nothing.
    if (settings.progress.unlocked_levels == current_level + 1) ++settings.progress.unlocked_levels;
}

void create_texts(ScoreScreen& s) {
    s.menu_text = screen_text("MENU", {240, 405}, ANCHOR_BOTTOM_MIDDLE, NORMAL_COLOUR);
    s.retry_text = screen_text("RETRY", {1680, 405}, ANCHOR_BOTTOM_MIDDLE, NORMAL_COLOUR);
    s.title_text =
        screen_text(s.lost ? "YOU DIED" : "YOU PASSED TO THE NEXT LEVEL", {960, 675},
                    ANCHOR_BOTTOM_MIDDLE, s.lost ? DEFEAT_TITLE_COLOUR : WIN_TITLE_COLOUR);
    s.score_label = screen_text("SCORE", {900, 108}, ANCHOR_BOTTOM_RIGHT, sf::Color::White);
    s.best_label = screen_text("HIGH SCORE", {900, 216}, ANCHOR_BOTTOM_RIGHT, sf::Color::White);
    // Both values are anchored once, on their zeros. Updates replace only the string, so the
    // origin stays put and the digits don't shift sideways while counting.
    s.score_value = screen_text("0000000", {1020, 108}, ANCHOR_BOTTOM_LEFT, sf::Color::White);
    s.best_value = screen_text("0000000", {1020, 216}, ANCHOR_BOTTOM_LEFT, sf::Color::White);
}

// Moves by at most COUNT_STEP_SPREAD and clamps at the target: from 950 towards 1000, a remainder
// of 80 gives 1031, which becomes 1000. score_counting_done compares for equality and needs this
// exact landing.
int count_towards(int shown, int target) {
    const int next = shown + 1 + random_int() % COUNT_STEP_SPREAD;
    return next > target ? target : next;
}

void advance_defeat_animation(ScoreScreen& s, float dt) {
    s.frame_timer += dt;
    if (s.frame_timer < s.frame_times[s.frame_index]) return;
    // Time beyond the frame's duration is dropped and a call advances one frame at most, so a long
    // dt slows the animation instead of skipping frames.
    s.frame_timer = 0;
    s.frame_index = (s.frame_index + 1) % DEFEAT_FRAME_COUNT;
    s.background->setTextureRect(s.frames[s.frame_index]);
}

}  // namespace

// Main weapon 1 with secondary weapon 2 gives 1.1 + 0.2, about 1.3.
float loadout_multiplier(int main_weapon, int secondary_weapon) {
    const float factor = secondary_weapon >= 0 && secondary_weapon < 3
                             ? SECONDARY_FACTOR[secondary_weapon]
                             : OTHER_SECONDARY_FACTOR;
    const float bonus =
        main_weapon >= 0 && main_weapon < 4 ? MAIN_BONUS[main_weapon] : OTHER_MAIN_BONUS;
    return factor + bonus;
}

int final_score(int score, int main_weapon, int secondary_weapon) {
    const float m = loadout_multiplier(main_weapon, secondary_weapon);
    // Truncation drops the fraction: 7 points at a factor of 1.2 make 8.4, kept as 8.
    return static_cast<int>(static_cast<float>(score) * m);
}

void init_score_screen() {
    ScoreScreen& s = score_screen.get();
    s = ScoreScreen{};
    // Set before anything else is built, since the background, the frames and the texts all depend
    // on it.
    s.lost = final_player_health < 1;
    fit_scene_view_to_screen();
    s.background = set_background(load_texture(s.lost ? "Assets/Sprites/game_over_loose.png"
                                                      : "Assets/Sprites/game_over_win.png"),
                                  SCREEN_SCALE);
    if (s.lost) fill_defeat_frames(s);
    s.target_score = final_score(settings.score, weapon.main_weapon, weapon.secondary_weapon);
    s.target_best = keep_best_score(current_level, s.target_score);
    create_continue_text(s);
    create_texts(s);
    // Comes last, once the best score and the unlock are in settings.progress.
    tell_storage_fault(StoreAction::SAVE, save_loaded_slot());
}

void update_score_screen(float dt) {
    ScoreScreen& s = score_screen.get();
    s.shown_score = count_towards(s.shown_score, s.target_score);
    s.shown_best = count_towards(s.shown_best, s.target_best);
    s.score_value->setString(seven_digits(s.shown_score));
    s.best_value->setString(seven_digits(s.shown_best));
    if (s.lost) advance_defeat_animation(s, dt);
}

bool score_counting_done() {
    ScoreScreen& s = score_screen.get();
    return s.shown_score == s.target_score && s.shown_best == s.target_best;
}

void score_screen_key(const sf::Event::KeyEvent& key) {
    // While the numbers still count, Escape and Enter do nothing. The press of Space that ends the
    // counting doesn't leave the screen; that takes another key press.
    if (score_counting_done()) {
        if (key.code == sf::Keyboard::Escape) switch_scene(SCENE_MENU);
        if (key.code == sf::Keyboard::Enter) switch_scene(SCENE_GAME);
        return;
    }
    if (key.code == sf::Keyboard::Space) {
        ScoreScreen& s = score_screen.get();
        s.shown_score = s.target_score;
        s.shown_best = s.target_best;
    }
}

void score_screen_hover(const sf::Event::MouseMoveEvent& move) {
    ScoreScreen& s = score_screen.get();
    const sf::Vector2f point(static_cast<float>(move.x), static_cast<float>(move.y));
    for (TextHandle t : {s.menu_text, s.retry_text, s.continue_text})
        hover_colour(*t, NORMAL_COLOUR, HIGHLIGHT_COLOUR, point);
}

MenuEntries score_screen_entries() {
    ScoreScreen& s = score_screen.get();
    MenuEntries entries;
    for (TextHandle t : {s.menu_text, s.retry_text, s.continue_text}) add_shown_text(entries, t);
    return entries;
}

void score_screen_click(const sf::Event::MouseButtonEvent& button) {
    if (button.button != sf::Mouse::Left) return;
    ScoreScreen& s = score_screen.get();
    if (is_highlighted(*s.menu_text)) {
        switch_scene(SCENE_MENU);
    } else if (is_highlighted(*s.retry_text)) {
        switch_scene(SCENE_SELECTION);
    } else if (is_highlighted(*s.continue_text)) {
        // The next level is only preselected here; the selection screen opens on it. At LAST_LEVEL
        // the index stays as it is, and RETRY never changes it.
        if (current_level != LAST_LEVEL) ++current_level;
        switch_scene(SCENE_SELECTION);
    }
}

}  // namespace fw
