#include "screens/pad_navigation.hpp"

#include <array>
#include <cmath>

#include "core/engine.hpp"
#include "core/gamepad.hpp"
#include "core/input.hpp"
#include "core/letterbox.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"
#include "game/pause.hpp"
#include "screens/hover.hpp"
#include "screens/selection.hpp"

namespace fw {

namespace {

struct PadMenus {
    std::array<bool, PAD_MENU_ACTION_COUNT> held{};  // last frame's state, for presses
    std::optional<sf::Vector2f> point;               // where the highlight rests
    int context = -1;                                // scene and pause the point belongs to
};

PadMenus pad_menus;

const std::array<sf::Vector2f, 4> DIRECTIONS = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
// A step must lead at least this far along its direction (logical pixels):
// the texts of one row differ by a few pixels in height, and stay one row.
// Sideways distance counts this many times more than distance ahead.
constexpr float MIN_STEP = 20;
constexpr float SIDEWAYS_WEIGHT = 2;

sf::Vector2f centre(const sf::FloatRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// Menu texts show the rest, highlight or minimum colour; hidden ones are clear.
bool is_menu_text(const sf::Text& text) {
    const sf::Color c = text.getFillColor();
    return c.a > 0 && (shows_colour(text, NORMAL_COLOUR) || shows_colour(text, HIGHLIGHT_COLOUR) ||
                       shows_colour(text, MINIMUM_COLOUR));
}

// A world rectangle where the scene view shows it on the logical screen.
sf::FloatRect on_screen(const sf::FloatRect& world) {
    if (!engine().scene_view) return world;
    const sf::View& view = *engine().scene_view;
    const sf::Vector2f corner = view.getCenter() - view.getSize() / 2.0f;
    const sf::Vector2f scale(LOGICAL_SCREEN_SIZE.x / view.getSize().x,
                             LOGICAL_SCREEN_SIZE.y / view.getSize().y);
    return {(world.left - corner.x) * scale.x, (world.top - corner.y) * scale.y,
            world.width * scale.x, world.height * scale.y};
}

// Menus draw their texts in the world (through a view that fits the screen)
// or on the screen itself; both count, where they show.
void add_menu_texts(std::vector<sf::FloatRect>& entries, const sf::Text* not_an_entry) {
    bool screen_space = false;  // the nodes after the scene view are drawn on the screen
    for (const RenderNode& node : render_list.nodes) {
        if (node.kind() == DRAW_VIEW) screen_space = true;
        if (node.kind() != DRAW_TEXT) continue;
        const sf::Text& text = *std::get<std::unique_ptr<sf::Text>>(node.object);
        if (&text == not_an_entry) continue;
        const sf::FloatRect bounds = text.getGlobalBounds();
        // Pages hide their texts by scaling them to nothing.
        if (!is_menu_text(text) || bounds.width <= 0 || bounds.height <= 0) continue;
        entries.push_back(screen_space ? bounds : on_screen(bounds));
    }
}

// The selection screen's tabs and choice frames are pictures, not texts.
void add_selection_pictures(std::vector<sf::FloatRect>& entries) {
    SelectionScreen& s = *selection_screen;
    for (const sf::Sprite* tab : s.page_tabs)
        if (tab) entries.push_back(tab->getGlobalBounds());
    for (const sf::Sprite* frame : s.choice_frames) {
        if (!frame) continue;
        const FrameLook look = frame_look(*frame);
        if (look != LOOK_NONE && look != LOOK_LOCKED) entries.push_back(frame->getGlobalBounds());
    }
}

bool in_play() {
    return engine().current_scene == SCENE_GAME && !pause_menu->paused;
}

// Reading order: the top row first, its left end first (a row's texts are
// not all equally tall, so height alone does not find its start).
constexpr float READING_ACROSS_WEIGHT = 0.25f;

std::optional<sf::Vector2f> first_entry(const std::vector<sf::FloatRect>& entries) {
    std::optional<sf::Vector2f> best;
    float best_cost = 0;
    for (const sf::FloatRect& e : entries) {
        const sf::Vector2f c = centre(e);
        const float cost = c.y + READING_ACROSS_WEIGHT * c.x;
        if (!best || cost < best_cost) {
            best = c;
            best_cost = cost;
        }
    }
    return best;
}

// The nearest entry ahead, preferring those within 45 degrees of the
// direction (a step down lands below, not far off to the side).
std::optional<sf::Vector2f> next_entry(sf::Vector2f from, sf::Vector2f direction,
                                       const std::vector<sf::FloatRect>& entries) {
    std::optional<sf::Vector2f> best;
    bool best_in_cone = false;
    float best_cost = 0;
    for (const sf::FloatRect& e : entries) {
        const sf::Vector2f d = centre(e) - from;
        const float ahead = d.x * direction.x + d.y * direction.y;
        if (ahead < MIN_STEP) continue;
        const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
        const bool in_cone = sideways <= ahead;
        const float cost = ahead + SIDEWAYS_WEIGHT * sideways;
        if (!best || (in_cone && !best_in_cone) || (in_cone == best_in_cone && cost < best_cost)) {
            best = centre(e);
            best_in_cone = in_cone;
            best_cost = cost;
        }
    }
    return best;
}

sf::Event pointer_event(sf::Event::EventType type, sf::Vector2f point) {
    sf::Event e;
    e.type = type;
    const int x = static_cast<int>(std::floor(point.x));
    const int y = static_cast<int>(std::floor(point.y));
    if (type == sf::Event::MouseMoved)
        e.mouseMove = {x, y};
    else
        e.mouseButton = {sf::Mouse::Left, x, y};
    return e;
}

sf::Event escape_event() {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {sf::Keyboard::Escape, false, false, false, false};
    return e;
}

void move_highlight(int direction) {
    const std::vector<sf::FloatRect> entries = pad_menu_entries();
    const auto to = pad_menus.point ? next_entry(*pad_menus.point, DIRECTIONS[direction], entries)
                                    : first_entry(entries);
    if (!to) return;
    pad_menus.point = *to;
    route_screen_event(pointer_event(sf::Event::MouseMoved, *to));
}

// Acts on one pressed action; true when it routed an event (the scene may
// have changed, so the frame's other presses wait).
bool act(int action) {
    switch (action) {
        case PAD_MENU_UP:
        case PAD_MENU_DOWN:
        case PAD_MENU_LEFT:
        case PAD_MENU_RIGHT:
            move_highlight(action - PAD_MENU_UP);
            return true;
        case PAD_MENU_CHOOSE:
            if (!pad_menus.point) return false;
            route_screen_event(pointer_event(sf::Event::MouseMoved, *pad_menus.point));
            route_screen_event(pointer_event(sf::Event::MouseButtonPressed, *pad_menus.point));
            return true;
        default:  // back and pause
            route_screen_event(escape_event());
            return true;
    }
}

}  // namespace

std::vector<sf::FloatRect> pad_menu_entries() {
    std::vector<sf::FloatRect> entries;
    const bool selection = engine().current_scene == SCENE_SELECTION;
    // The selection's description is white text, but only to be read.
    add_menu_texts(entries, selection ? selection_screen->description_text : nullptr);
    if (selection) add_selection_pictures(entries);
    return entries;
}

std::optional<sf::Vector2f> pad_menu_point() {
    return pad_menus.point;
}

void steer_menus_with_pad() {
    if (active_pad() < 0) {
        pad_menus = PadMenus{};  // plugged in again, it starts afresh
        return;
    }
    if (!input().has_focus()) {
        pad_menus.held.fill(false);
        return;
    }
    std::array<bool, PAD_MENU_ACTION_COUNT> pressed{};
    for (int a = 0; a < PAD_MENU_ACTION_COUNT; ++a) {
        const bool now = pad_controls_held(PAD_MENU_LAYOUT[a]);
        pressed[a] = now && !pad_menus.held[a];
        pad_menus.held[a] = now;
    }
    const SceneCodeScope scene_code;
    // A new screen starts without a highlight: the first press picks its top entry.
    const int context = engine().current_scene * 2 +
                        (engine().current_scene == SCENE_GAME && pause_menu->paused ? 1 : 0);
    if (context != pad_menus.context) pad_menus.point.reset();
    pad_menus.context = context;
    // In play the buttons and the stick are the player's; only Start pauses.
    const bool playing = in_play();
    for (int a = 0; a < PAD_MENU_ACTION_COUNT; ++a) {
        if (!pressed[a] || (playing && a != PAD_MENU_PAUSE)) continue;
        if (act(a)) return;
    }
}

}  // namespace fw
