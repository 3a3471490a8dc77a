/*
 * Keeps a table of loaded buffers and a packed list of the one-shots started from it.
 * play_one_shot appends to the list, and both release functions take entries out through
 * drop_entry, so the first count pointers are never null and the loops use them unchecked. Until
 * load_game_sounds has run, the slots have no buffers and nothing plays.
 */
#include "combat/game_sounds.hpp"

#include "core/resources.hpp"
#include "core/sounds.hpp"

namespace fw {

void load_game_sounds() {
    GameSounds& s = *game_sounds;
    s.count = 0;
    s.slots = {};
    for (int i = 0; i < GAME_SOUND_COUNT; ++i) {
        s.slots[i].buffer = load_sound_buffer(GAME_SOUND_FILES[i].path);
        s.slots[i].base_volume = GAME_SOUND_FILES[i].base_volume;
    }
}

sf::Sound* play_one_shot(GameSound slot) {
    GameSounds& s = *game_sounds;
    if (slot < 0 || slot >= GAME_SOUND_COUNT) return nullptr;
    const SoundSlot& entry = s.slots[slot];
    if (s.count >= MAX_ONE_SHOTS || !entry.buffer) return nullptr;
    sf::Sound* sound = add_sound(entry.buffer, entry.base_volume, true);
    if (!sound) return nullptr;
    // The count grows only after add_sound has succeeded, so a failed start leaves no gap.
    s.one_shot_sounds[s.count++] = sound;
    return sound;
}

namespace {

void drop_entry(GameSounds& s, int i) {
    remove_sound(s.one_shot_sounds[i]);
    --s.count;
    // When i is the last entry it is copied onto itself, then cleared below.
    s.one_shot_sounds[i] = s.one_shot_sounds[s.count];
    s.one_shot_sounds[s.count] = nullptr;
}

}  // namespace

void release_finished_one_shots() {
    GameSounds& s = *game_sounds;
    for (int i = 0; i < s.count; ++i) {
        if (s.one_shot_sounds[i]->getStatus() == sf::Sound::Stopped) drop_entry(s, i);
    }
}

bool remove_one_shot(const sf::Sound* sound) {
    GameSounds& s = *game_sounds;
    for (int i = 0; i < s.count; ++i) {
        if (s.one_shot_sounds[i] != sound) continue;
        drop_entry(s, i);
        return true;
    }
    return false;
}

}  // namespace fw
