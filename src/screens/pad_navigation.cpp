#include "screens/pad_navigation.hpp"

#include <array>
#include <cmath>

#include "core/engine.hpp"
#include "core/gamepad.hpp"
#include "core/input.hpp"
#include "core/scene_state.hpp"
#include "game/pause.hpp"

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

bool in_play() {
    return engine().current_scene == SCENE_GAME && !pause_menu->paused;
}

// Reading order: the top row first, its left end first (a row's entries are
// not all equally tall, so height alone does not find its start).
constexpr float READING_ACROSS_WEIGHT = 0.25f;

std::optional<sf::Vector2f> first_entry(const MenuEntries& entries) {
    std::optional<sf::Vector2f> best;
    float best_cost = 0;
    for (const MenuEntry& e : entries) {
        const sf::Vector2f c = centre(e.bounds);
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
                                       const MenuEntries& entries) {
    std::optional<sf::Vector2f> best;
    bool best_in_cone = false;
    float best_cost = 0;
    for (const MenuEntry& e : entries) {
        const sf::Vector2f d = centre(e.bounds) - from;
        const float ahead = d.x * direction.x + d.y * direction.y;
        if (ahead < MIN_STEP) continue;
        const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
        const bool in_cone = sideways <= ahead;
        const float cost = ahead + SIDEWAYS_WEIGHT * sideways;
        if (!best || (in_cone && !best_in_cone) || (in_cone == best_in_cone && cost < best_cost)) {
            best = centre(e.bounds);
            best_in_cone = in_cone;
            best_cost = cost;
        }
    }
    return best;
}

// The entry the highlight rests on, if it still shows there.
const MenuEntry* entry_at_point(const MenuEntries& entries) {
    if (!pad_menus.point) return nullptr;
    for (const MenuEntry& e : entries)
        if (e.bounds.contains(*pad_menus.point)) return &e;
    return nullptr;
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

// The screen lights what lies under the highlight, as under the pointer.
void show_highlight() {
    route_screen_event(pointer_event(sf::Event::MouseMoved, *pad_menus.point));
}

void move_highlight(int direction, const MenuEntries& entries) {
    const auto to = pad_menus.point ? next_entry(*pad_menus.point, DIRECTIONS[direction], entries)
                                    : first_entry(entries);
    if (!to) return;
    pad_menus.point = *to;
    show_highlight();
}

// Acts on one pressed action; true when it routed an event (the scene may
// have changed, so the frame's other presses wait).
bool act(int action) {
    const MenuEntries entries = pad_menu_entries();
    const MenuEntry* at = entry_at_point(entries);
    const bool slider = at && at->slide;
    switch (action) {
        case PAD_MENU_LEFT:
        case PAD_MENU_RIGHT:
            if (slider) {
                at->slide(action == PAD_MENU_LEFT ? -1 : 1);
                show_highlight();
                return true;
            }
            [[fallthrough]];
        case PAD_MENU_UP:
        case PAD_MENU_DOWN:
            move_highlight(action - PAD_MENU_UP, entries);
            return true;
        case PAD_MENU_CHOOSE:
            if (!pad_menus.point || slider) return false;
            show_highlight();
            route_screen_event(pointer_event(sf::Event::MouseButtonPressed, *pad_menus.point));
            return true;
        default:  // back and pause
            route_screen_event(escape_event());
            return true;
    }
}

}  // namespace

MenuEntries pad_menu_entries() {
    const auto published = scene_row(engine().current_scene).menu_entries;
    return published ? published() : MenuEntries{};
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
