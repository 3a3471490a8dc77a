/*
 * Holds the program's one Engine and runs its life: start-up, the window, scene changes, events,
 * frame updates and the final release. build_engine must come before anything that calls engine(),
 * and scene handlers are looked up through scene_row in the installed table. Window events pass
 * through scene_event, which turns pointer positions into logical pixels, and on to the current
 * scene's handlers; update_frame measures the time and hands it to the scene's update.
 * switch_scene releases the old scene before it sets up the next.
 */
#include "core/engine.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/display.hpp"
#include "core/file_store.hpp"
#include "core/folders.hpp"
#include "core/frame_pacing.hpp"
#include "core/gamepad.hpp"
#include "core/input.hpp"
#include "core/letterbox.hpp"
#include "core/memory_policy.hpp"
#include "core/random.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/scene_state.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "core/storage_notice.hpp"

namespace fw {

namespace {

// Built in place and not reset here, so references from engine() stay good while the program runs.
std::optional<Engine> built_engine;

sf::Uint32 window_style() {
    return settings.windowed ? sf::Style::Default : sf::Style::Fullscreen;
}

void install_cursor() {
    sf::Image crosshair;
    // The engine owns the cursor because SFML needs it alive for as long as a window uses it. If
    // loading fails, the pointer stays empty and the window keeps its default cursor.
    engine().cursor.reset();
    if (!crosshair.loadFromFile(asset_file(CURSOR_PATH))) return;
    engine().cursor_image = enlarge_nearest(crosshair, CURSOR_ENLARGEMENT);
    const sf::Vector2u size = engine().cursor_image.getSize();
    auto cursor = std::make_unique<sf::Cursor>();
    // The hot spot is the middle of the enlarged image, so the crosshair's centre is what points.
    if (!cursor->loadFromPixels(engine().cursor_image.getPixelsPtr(), size,
                                sf::Vector2u(size.x / 2, size.y / 2)))
        return;
    engine().window.setMouseCursor(*cursor);
    engine().cursor = std::move(cursor);
}

void install_icon() {
    sf::Image icon;
    if (!icon.loadFromFile(asset_file(ICON_PATH))) return;
    engine().window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

}  // namespace

void build_engine() {
    if (!built_engine) built_engine.emplace();
}

bool engine_built() {
    return built_engine.has_value();
}

// Stops with a message, as dereferencing an empty optional would be undefined behaviour.
Engine& engine() {
    if (!built_engine) {
        std::fputs("Ferrowend: the engine is used before start-up built it.\n", stderr);
        std::abort();
    }
    return *built_engine;
}

// Only the address is kept, so the table must outlive its use by the engine.
void install_scenes(const SceneTable& scenes) {
    engine().scenes = &scenes;
}

// Without a table, or with an id out of range, the caller gets an empty row instead of a null
// pointer, and need only test the handler it wants.
const SceneRow& scene_row(SceneId id) {
    static const SceneRow empty_row{};
    const SceneTable* scenes = engine().scenes;
    if (!scenes || id < 0 || id >= SCENE_COUNT) return empty_row;
    return scenes->rows[id];
}

sf::Image enlarge_nearest(const sf::Image& source, int factor) {
    const sf::Vector2u size = source.getSize();
    sf::Image enlarged;
    enlarged.create(size.x * factor, size.y * factor);
    // Integer division repeats each source pixel: with factor 3, columns 0 to 2 read source column
    // 0 and columns 3 to 5 read column 1. The factor must be positive.
    for (unsigned y = 0; y < size.y * factor; ++y)
        for (unsigned x = 0; x < size.x * factor; ++x)
            enlarged.setPixel(x, y, source.getPixel(x / factor, y / factor));
    return enlarged;
}

namespace {

void place_window(const sf::IntRect& place) {
    engine().window.setSize(
        {static_cast<unsigned>(place.width), static_cast<unsigned>(place.height)});
    engine().window.setPosition({place.left, place.top});
}

constexpr float WINDOW_MANAGER_CHECK_INTERVAL = 0.5f;  // seconds

// A window made while no window manager ran is not managed by one that
// starts later (a full-screen one is not even seen by it) and never gets the
// focus back: the window is made anew, as the new desktop expects.
bool window_manager_arrived() {
    Engine& e = engine();
    // Once create_window has recorded a window manager, the X server is no longer asked. Until
    // then the clock keeps this to one question per interval, however often events are handled.
    if (e.window_managed ||
        e.window_manager_check.getElapsedTime().asSeconds() < WINDOW_MANAGER_CHECK_INTERVAL)
        return false;
    e.window_manager_check.restart();
    return window_manager_running();
}

}  // namespace

// Also runs again in mid-game when a window manager turns up, so everything tied to the window
// (vertical sync, cursor, icon) is set here and not in start_up.
void create_window() {
    engine().window_managed = window_manager_running();
    if (settings.windowed) {
        // Sized and centred to be seen whole; resizable, the letterbox follows.
        const sf::IntRect work_area = display_work_area();
        const sf::IntRect place = windowed_placement(work_area);
        engine().window.create(
            sf::VideoMode(static_cast<unsigned>(place.width), static_cast<unsigned>(place.height),
                          WINDOW_BITS_PER_PIXEL),
            WINDOW_TITLE, window_style());
        engine().window.setPosition({place.left, place.top});
        // The window manager's frame counts against the work area too, or it
        // squeezes the inside out of shape.
        const FrameExtents frame = window_frame_extents(engine().window.getSystemHandle());
        if (frame != FrameExtents{}) place_window(windowed_placement(work_area, frame));
    } else {
        // The desktop's own mode: a mode switch to the logical size fails or
        // blurs on many displays, and the letterbox fits any size.
        sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        desktop.bitsPerPixel = WINDOW_BITS_PER_PIXEL;
        engine().window.create(desktop, WINDOW_TITLE, window_style());
    }
    engine().window.setVerticalSyncEnabled(true);
    // Opening the window and waiting for its frame can take long; restarting the clock keeps that
    // time out of the next frame.
    engine().frame_clock.restart();
    set_pacing_refresh(frame_pacing, display_refresh_rate());
    install_cursor();
    install_icon();
}

// The engine must exist before the scenes are installed, and the settings must be loaded before
// create_window reads settings.windowed. This only names the splash scene as current; its init is
// run by switch_scene, not here.
void start_up(const SceneTable& scenes) {
    hand_large_blocks_back();
    build_engine();
    install_scenes(scenes);
    silence_library_messages();
    seed_random(static_cast<std::uint32_t>(getpid()));
    remove_stale_temporary_files();
    load_settings();
    engine().current_scene = SCENE_SPLASH;
    engine().scene_view = nullptr;
    engine().world_zoom = 1.0f;
    load_resource(FONT_PATH);
    set_resource_mark();
    create_window();
}

void start_up_windowed(const SceneTable& scenes) {
    build_engine();
    install_scenes(scenes);
    silence_library_messages();
    load_settings();
    // Set after load_settings so that a loaded full-screen choice does not win.
    settings.windowed = 1;
    load_resource(FONT_PATH);
    set_resource_mark();
    create_window();
}

void release_scene() {
    release_scene_resources();
    release_render_list();
    // switch_scene gave the view to the render list, which is released above, so this borrowed
    // pointer must not outlast it.
    engine().scene_view = nullptr;
    release_sounds();
    release_scene_records();
}

void switch_scene(SceneId id) {
    release_scene();
    set_background(nullptr, 1);
    auto view = std::make_unique<sf::View>(sf::Vector2f(960, 540), LOGICAL_SCREEN_SIZE);
    engine().scene_view = add_drawable(std::move(view), 0);
    // Set before init runs, so that code asking for the current scene during init finds the new
    // one. An id out of range is still stored, but scene_row then yields no handlers.
    engine().current_scene = id;
    engine().world_zoom = 1.0f;
    if (id >= 0 && id < SCENE_COUNT) {
        if (auto init = scene_row(id).init) {
            const SceneCodeScope scene_code;
            init();
        }
    }
}

namespace {

sf::Vector2i logical_pixel(int x, int y) {
    const sf::Vector2f p = logical_point(letterbox_for(engine().window.getSize()), {x, y});
    // floor, not a plain cast: a cast would turn -0.4 into 0 and make a click just off the left
    // edge count as a hit, while floor gives -1.
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

// Pointer events carry window pixels; the scenes work in logical ones. False
// for a click on a bar, which hits nothing.
bool to_logical(sf::Event& event) {
    // Moves over a bar still go through, with coordinates off the logical screen; only presses are
    // dropped there. Other kinds of event pass unchanged.
    if (event.type == sf::Event::MouseMoved) {
        const sf::Vector2i p = logical_pixel(event.mouseMove.x, event.mouseMove.y);
        event.mouseMove.x = p.x;
        event.mouseMove.y = p.y;
    } else if (event.type == sf::Event::MouseButtonPressed) {
        const sf::Vector2i p = logical_pixel(event.mouseButton.x, event.mouseButton.y);
        if (!on_logical_screen(sf::Vector2f(p))) return false;
        event.mouseButton.x = p.x;
        event.mouseButton.y = p.y;
    }
    return true;
}

}  // namespace

std::optional<sf::Event> scene_event(const sf::Event& window_event) {
    // Comes before the focus test, so a window without focus can still be closed.
    if (window_event.type == sf::Event::Closed) {
        engine().window.close();
        return std::nullopt;
    }
    if (!input().has_focus()) return std::nullopt;
    sf::Event event = window_event;
    if (!to_logical(event)) return std::nullopt;
    return event;
}

void route_logical_event(const sf::Event& event) {
    if (event.type == sf::Event::MouseMoved) give_aim_to_pointer();
    route_screen_event(event);
}

void route_event(const sf::Event& window_event) {
    if (const std::optional<sf::Event> event = scene_event(window_event))
        route_logical_event(*event);
}

void route_screen_event(const sf::Event& event) {
    // The row is fetched once per event, so a handler that switches scenes does not change which
    // row this event uses.
    const SceneRow& row = scene_row(engine().current_scene);
    const SceneCodeScope scene_code;
    switch (event.type) {
        case sf::Event::KeyPressed:
            if (row.key_pressed) row.key_pressed(event.key);
            break;
        case sf::Event::MouseButtonPressed:
            if (row.mouse_pressed) row.mouse_pressed(event.mouseButton);
            break;
        case sf::Event::MouseMoved:
            if (row.mouse_moved) row.mouse_moved(event.mouseMove);
            break;
        default:
            break;
    }
}

void handle_events(void (*route)(const sf::Event& window_event)) {
    // Done before polling, so that the loop below reads the events of the new window.
    if (window_manager_arrived()) create_window();
    sf::Event event;
    while (engine().window.pollEvent(event)) route(event);
}

// After a long stall the game moves on by at most MAX_FRAME_TIME instead of making one huge step.
float clamp_frame_time(float seconds) {
    return std::min(seconds, MAX_FRAME_TIME);
}

void update_scene(float dt) {
    update_pad_aim();
    if (const SceneTable* scenes = engine().scenes; scenes && scenes->before_update)
        scenes->before_update();
    // The row is looked up after before_update, so a scene switch made there already counts in
    // this frame.
    if (auto update = scene_row(engine().current_scene).update) {
        const SceneCodeScope scene_code;
        update(dt);
    }
    update_storage_notice(dt);
}

float next_frame_time() {
    // The clock restarts even when frame_seconds supplies the time, so no backlog builds up for a
    // later measured frame. The cap applies to both sources.
    const float measured = engine().frame_clock.restart().asSeconds();
    return clamp_frame_time(engine().frame_seconds ? engine().frame_seconds() : measured);
}

void update_frame() {
    update_scene(next_frame_time());
}

void final_release() {
    if (!engine_built()) return;  // a benchmark that only listed its cases
    release_scene();
    release_all_resources();
    engine().window.close();
    // The cursor goes after the window is closed, since the window may use it until then.
    engine().cursor.reset();
    engine().cursor_image = sf::Image{};
}

sf::Vector2f pointer_position() {
    return input().pointer();
}

sf::Vector2f mouse_world_position() {
    if (const auto aim = pad_aim_point()) return *aim;
    const sf::Vector2f mouse = pointer_position();
    if (!engine().scene_view) return mouse;
    const sf::Vector2f centre = engine().scene_view->getCenter();
    const sf::Vector2f size = engine().scene_view->getSize();
    // world_zoom is the number of world units per logical pixel and must match the view's size.
    // With centre 960, size 3840 and zoom 2, the view's left edge is at -960 and a mouse x of 100
    // gives -760.
    return {centre.x - size.x * 0.5f + mouse.x * engine().world_zoom,
            centre.y - size.y * 0.5f + mouse.y * engine().world_zoom};
}

}  // namespace fw
