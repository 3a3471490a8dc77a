// The game scene: the level as it is played. Its set-up builds the level, the
// player, the HUD and the overlays; its frame runs play behind the camera's
// settle gate and then the presentation steps that run even when play waits.
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Window/Event.hpp>
#include <array>

#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr float SETTLE_TIME = 0.25f;  // play waits this long after the camera settles
constexpr float IRIS_GROWTH = 125;    // px of radius per second
constexpr float IRIS_BORDER = 500;    // outline thickness that blacks out the rest
constexpr float LEVEL_MUSIC_VOLUME = 0.05f;

struct LevelScene {
    float intro_duration;  // seconds of opening iris
    const char* music;
    bool music_loops;
    // The short openings of the second and third levels reveal through the
    // circle alone; the others keep the fixed slit until their opening ends.
    bool iris_frame_hidden;
};

constexpr std::array<LevelScene, 4> LEVEL_SCENES = {{
    {3.0f, "Assets/Musics/Niveau_1_Cog.wav", true, false},
    {1.5f, "Assets/Musics/Niveau_2_Cog.wav", true, true},
    {1.5f, "Assets/Musics/1914_Its_A_Long_Way_To_Tipperary.ogg", false, true},
    {0.0f, "Assets/Musics/1917_Oh_Johnny,_Oh_Johnny,_Oh.ogg", false, false},
}};

struct GameScene {
    float settle_timer = 0;  // seconds since the camera last settled
    float intro_duration = 0;
    float intro_elapsed = 0;
    bool intro_done = false;  // once the opening ended and the HUD is shown
    CircleHandle iris_circle = nullptr;
    RectangleHandle iris_frame = nullptr;
};

inline SceneScoped<GameScene> game_scene;

// The player's health when the game ended. The player's record ends with
// the game scene, so the game scene leaves its health here right before it
// switches to the score screen: below 1 means the level was lost.
inline int final_player_health = 0;

void init_game_scene();
// The three weapon sprites, on a weapon state reset that keeps the loadout;
// the set-up makes them at level start.
void create_weapon_sprites();
void update_game_scene(float dt);

// The play step's own gate: true when this frame is played.
bool camera_settled();
// One frame of play; false when it left the scene.
bool play_frame(float dt);
// The opening iris and the HUD's appearance when it ends.
void run_opening(float dt);

// The scene's event handlers for the router.
void game_key_pressed(const sf::Event::KeyEvent& key);
void game_mouse_pressed(const sf::Event::MouseButtonEvent& button);
void game_mouse_moved(const sf::Event::MouseMoveEvent& move);

}  // namespace fw
