// The game scene's sound table and its one-shot sounds: short effects that
// play once and are released by the frame right after they stop.
#pragma once

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <array>
#include <string_view>

#include "core/scene_state.hpp"

namespace fw {

enum GameSound : int {
    SOUND_DASH = 0,
    SOUND_JUMP,
    SOUND_WALK,
    SOUND_MEDIUM_ARMOR,
    SOUND_HIGH_ARMOR,
    SOUND_MISSILE_LAUNCH,
    SOUND_RAILGUN_SHOT,
    SOUND_NO_AMMO,
    SOUND_RELOAD,
    SOUND_AXE_SWING_2,
    SOUND_AXE_SWING_3,
    SOUND_AXE_SWING_4,
    SOUND_FREEZE,
    SOUND_EXPLOSION,
    SOUND_BOX_BREAK,
    SOUND_JET_STEAM,
    GAME_SOUND_COUNT
};

struct SoundFile {
    std::string_view path;
    float base_volume;
};

// Loaded in this order.
constexpr std::array<SoundFile, GAME_SOUND_COUNT> GAME_SOUND_FILES = {{
    {"Assets/Sounds/dash.ogg", 0.3f},
    {"Assets/Sounds/jump.ogg", 0.1f},
    {"Assets/Sounds/walk.ogg", 10.0f},
    {"Assets/Sounds/medium_armor.ogg", 0.25f},
    {"Assets/Sounds/high_armor_hit.ogg", 0.25f},
    {"Assets/Sounds/missile_launch.ogg", 0.125f},
    {"Assets/Sounds/raygun_shoot.ogg", 0.2f},
    {"Assets/Sounds/mi-steel_no_ammo.ogg", 1.0f},
    {"Assets/Sounds/mi-steel_reload.ogg", 1.0f},
    {"Assets/Sounds/axe_miss.ogg", 0.5f},
    {"Assets/Sounds/axe_hit.ogg", 0.5f},
    {"Assets/Sounds/axe_hit.ogg", 0.5f},
    {"Assets/Sounds/Freeze.wav", 1.0f},
    {"Assets/Sounds/explosion.ogg", 0.25f},
    {"Assets/Sounds/BreakBox.wav", 0.125f},
    {"Assets/Sounds/JetSteam.wav", 0.125f},
}};
static_assert(GAME_SOUND_FILES[SOUND_JET_STEAM].path == "Assets/Sounds/JetSteam.wav",
              "one row per sound, in enum order");

struct SoundSlot {
    const sf::SoundBuffer* buffer = nullptr;  // null: the slot plays nothing
    float base_volume = 0;
};

constexpr int MAX_ONE_SHOTS = 100;

struct GameSounds {
    std::array<SoundSlot, GAME_SOUND_COUNT> slots{};
    // The first count entries may still be playing; their order means nothing.
    std::array<sf::Sound*, MAX_ONE_SHOTS> one_shot_sounds{};
    int count = 0;
};

inline SceneScoped<GameSounds> game_sounds;

// Empties the one-shot list and fills the table.
void load_game_sounds();
// Starts the slot's sound once, unless 100 one-shots are alive or the slot
// has no buffer. Returns the new sound (null when nothing started).
sf::Sound* play_one_shot(GameSound slot);
// Releases the one-shots that have stopped. An entry moved into a freed
// place is looked at again only in the next frame.
void release_finished_one_shots();
// Releases one one-shot now; false when it is not in the list.
bool remove_one_shot(const sf::Sound* sound);

}  // namespace fw
