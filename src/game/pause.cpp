/*
 * Keeps the overlay's objects alive all the time and opens or closes it by recolouring them, with
 * paused recording which it is. The words' colours are also the selection: pause_hover paints the
 * word under the pointer white, and pause_click acts on the first white word it finds. Opening
 * paints all words orange, so a click does nothing until a hover has picked one.
 */
#include "game/pause.hpp"

#include <memory>

#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"

namespace fw {

namespace {

const sf::Color HIDDEN(0, 0, 0, 0);
const sf::Color ORANGE(255, 165, 0, 255);
const sf::Color WHITE(255, 255, 255, 255);
constexpr float PANEL_DEPTH = -0.5f;
constexpr float WORD_DEPTH = -0.6f;
constexpr unsigned WORD_SIZE = 50;
constexpr float WORD_X = 960;
constexpr float FIRST_WORD_Y = 540;
constexpr float WORD_SPACING = 75;

void colour_overlay(sf::Color panel, sf::Color words) {
    PauseMenu& m = *pause_menu;
    if (m.pause_panel) m.pause_panel->setColor(panel);
    for (TextHandle t : m.pause_texts) {
        if (t) t->setFillColor(words);
    }
}

void close_overlay() {
    colour_overlay(HIDDEN, HIDDEN);
    pause_menu->paused = false;
}

// Alpha is ignored; the hidden colour is black, so a closed overlay never counts as selected.
bool is_white(const sf::Color& c) {
    return c.r == WHITE.r && c.g == WHITE.g && c.b == WHITE.b;
}

// Entry is an index into pause_texts, so PAUSE_WORDS must stay in PauseEntry order.
void act_on(int entry) {
    switch (entry) {
        case PAUSE_RESUME:
            close_overlay();
            break;
        case PAUSE_MENU:
            switch_scene(SCENE_MENU);
            break;
        case PAUSE_RESTART:
            switch_scene(SCENE_GAME);
            break;
        case PAUSE_QUIT:
            engine().window.close();
            break;
        default:
            break;
    }
}

}  // namespace

void create_pause_overlay() {
    PauseMenu& m = *pause_menu;
    m.pause_panel = make_sprite(load_texture("Assets/Sprites/starting_menu_text1.png"), {960, 1080},
                                6, PANEL_DEPTH);
    m.pause_panel->setTextureRect({0, 39, 112, 97});
    const sf::FloatRect panel = m.pause_panel->getLocalBounds();
    // Hangs the panel from its bottom centre: 97 texels at scale 6 are 582 pixels, reaching from y
    // 1080 up to 498. The texture rectangle must be set first, as the bounds come from it.
    m.pause_panel->setOrigin(panel.width * 0.5f, panel.height);
    const sf::Font* font = load_font(FONT_PATH);
    for (int i = 0; i < PAUSE_ENTRY_COUNT; ++i) {
        auto text = std::make_unique<sf::Text>();
        if (font) text->setFont(*font);
        text->setCharacterSize(WORD_SIZE);
        text->setString(PAUSE_WORDS[i]);
        // Measured after font, size and string are set, since each of them changes the bounds used
        // for centring.
        const sf::FloatRect local = text->getLocalBounds();
        text->setOrigin(local.width * 0.5f, local.height);
        // The words stand at y 540, 615, 690 and 765.
        text->setPosition(WORD_X, FIRST_WORD_Y + WORD_SPACING * static_cast<float>(i));
        m.pause_texts[i] = add_drawable(std::move(text), WORD_DEPTH);
    }
    close_overlay();
}

void pause_key(int code) {
    if (code != PAUSE_KEY) return;
    if (pause_menu->paused) {
        close_overlay();
    } else {
        colour_overlay(WHITE, ORANGE);
        pause_menu->paused = true;
    }
}

// For use while the overlay is open: it gives every word a visible colour without looking at
// paused.
void pause_hover(int x, int y) {
    const sf::Vector2f point{static_cast<float>(x), static_cast<float>(y)};
    for (TextHandle t : pause_menu->pause_texts) {
        if (t) t->setFillColor(t->getGlobalBounds().contains(point) ? WHITE : ORANGE);
    }
}

MenuEntries pause_menu_entries() {
    PauseMenu& m = *pause_menu;
    MenuEntries entries;
    if (!m.paused) return entries;
    for (TextHandle t : m.pause_texts) add_shown_text(entries, t);
    return entries;
}

void pause_click() {
    const auto& texts = pause_menu->pause_texts;
    for (int i = 0; i < PAUSE_ENTRY_COUNT; ++i) {
        if (texts[i] && is_white(texts[i]->getFillColor())) {
            act_on(i);
            return;
        }
    }
}

}  // namespace fw
