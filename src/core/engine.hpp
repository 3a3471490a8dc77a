// The spine of the program: the window, the frame loop (events, update,
// draw), the scene switch and the orderly exit.
#pragma once

#include <SFML/Graphics.hpp>
#include <array>
#include <memory>
#include <optional>

#include "core/library_messages.hpp"
#include "core/menu_entry.hpp"
#include "core/render_list.hpp"
#include "core/world_pass.hpp"

namespace fw {

enum SceneId : int {
    SCENE_SPLASH = 0,
    SCENE_MENU = 1,
    SCENE_GAME = 2,
    SCENE_SCORE = 3,
    SCENE_SELECTION = 4,
    SCENE_COUNT
};

constexpr unsigned WINDOW_WIDTH = 1920;
constexpr unsigned WINDOW_HEIGHT = 1080;
constexpr unsigned WINDOW_BITS_PER_PIXEL = 32;
inline constexpr const char* WINDOW_TITLE = "Ferrowend";
constexpr float MAX_FRAME_TIME = 0.05f;  // a longer frame never makes a longer step
constexpr int CURSOR_ENLARGEMENT = 5;
inline constexpr const char* CURSOR_PATH = "Assets/Sprites/crosshair.png";
inline constexpr const char* ICON_PATH = "Assets/Sprites/title.png";
inline constexpr const char* NO_DISPLAY_MESSAGE =
    "Ferrowend needs a display: start it from a desktop session (or headless with xvfb-run).\n";

// What a scene does with its frame and its events; null entries do nothing.
struct SceneRow {
    void (*init)();                                       // run by switch_scene
    void (*update)(float dt);                             // once per frame
    void (*key_pressed)(const sf::Event::KeyEvent& key);  // a key went down
    void (*mouse_pressed)(const sf::Event::MouseButtonEvent& button);
    void (*mouse_moved)(const sf::Event::MouseMoveEvent& move);
    MenuEntries (*menu_entries)();  // what the gamepad can choose now
};

// The scenes the program above core plugs into the frame loop, one row per
// SceneId, and what runs before every scene update (the menus' gamepad
// steering): core itself knows no scene.
struct SceneTable {
    std::array<SceneRow, SCENE_COUNT> rows{};
    void (*before_update)() = nullptr;
};

struct Engine {
    SceneId current_scene = SCENE_SPLASH;
    sf::RenderWindow window;
    sf::Clock frame_clock;
    ViewHandle scene_view;   // the current scene's view; a node of the render list
    sf::Image cursor_image;  // the crosshair enlarged five times
    std::unique_ptr<sf::Cursor> cursor;
    // Zoom factor used by mouse_world_position; the game scene keeps it current.
    float world_zoom = 1.0f;
    const SceneTable* scenes = nullptr;  // null: every scene shows nothing
    WorldPass world_pass;
    bool window_managed = false;  // a window manager ran when the window was made
    sf::Clock window_manager_check;
    // Where a frame's length comes from: the frame clock, unless set to a
    // fixed source (tests step slow frames without waiting for them).
    float (*frame_seconds)() = nullptr;
};

// Even an unopened window object needs a display, and without one the window
// library aborts the process: so the engine is built by the program's start-up
// once a display is known to answer, never before main.
void build_engine();
bool engine_built();
// The engine; calling it before build_engine is a program fault and aborts.
Engine& engine();

// Start-up steps before the first scene (engine, settings, registries, font,
// window).
void start_up(const SceneTable& scenes);
// The start-up a tool or a playback needs: the engine, the settings read (the
// window made windowed), the font, the window; no temporary file is removed.
void start_up_windowed(const SceneTable& scenes);
// Plugs the scenes into the frame loop (start_up does it).
void install_scenes(const SceneTable& scenes);
// The row of a scene in the installed table; an empty row when there is none.
const SceneRow& scene_row(SceneId id);
void create_window();
// Routes one window event as the frame loop does (tests feed events through
// here): pointer positions are mapped from window pixels to the logical screen.
void route_event(const sf::Event& window_event);
// Its two halves: what the scene is given of a window event (none for a
// closed window, without focus, or for a click on a bar), and giving it.
std::optional<sf::Event> scene_event(const sf::Event& window_event);
void route_logical_event(const sf::Event& event);
// Polls the window's events, each given to route (the frame loop's routing
// by default).
void handle_events(void (*route)(const sf::Event& window_event) = route_event);
// Routes an event whose pointer positions are already logical ones.
void route_screen_event(const sf::Event& event);
// The frame time the loop passes: the time since the last call, or the
// engine's frame_seconds when set, clamped.
float next_frame_time();
void update_frame();
// Runs the current scene's update with a given frame time (tests step here),
// after the gamepad's aim and menu steering.
void update_scene(float dt);
float clamp_frame_time(float seconds);
void switch_scene(SceneId id);
// Ends the current scene: resources, render list, sounds and scene records.
void release_scene();
// Releases everything at the exit; nothing when the engine was never built.
void final_release();

// The enlarged cursor picture: pixel (x, y) takes source pixel (x/5, y/5).
sf::Image enlarge_nearest(const sf::Image& source, int factor);

// The pointer on the logical screen (outside it when over a bar).
sf::Vector2f pointer_position();
// Mouse position in world coordinates of the scene view at the camera's zoom.
sf::Vector2f mouse_world_position();

}  // namespace fw
