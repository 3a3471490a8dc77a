// Every sound and music the current scene plays, each with its base volume;
// the effective volume is always master volume x base volume.
#pragma once

#include <SFML/Audio.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace fw {

enum SoundKind : std::uint32_t { SOUND_EFFECT = 0, SOUND_MUSIC = 1 };

struct SoundEntry {
    // The variant's index is the entry's SoundKind.
    std::variant<std::unique_ptr<sf::Sound>, std::unique_ptr<sf::Music>> handle;
    float base_volume = 1;
    SoundKind kind() const { return static_cast<SoundKind>(handle.index()); }
    const void* address() const;
};

struct SoundRegistry {
    std::vector<SoundEntry> entries;
    // Removed effects kept for reuse, so a scene that keeps starting one-shot
    // sounds stops allocating once it has made as many as play at once.
    std::vector<std::unique_ptr<sf::Sound>> spare_sounds;
};

extern SoundRegistry sound_registry;

// Every sound object holds one of OpenAL's few sources (256 by default) even
// when it is only kept for reuse; capping the spares at the one-shot cap
// leaves sources for everything that plays at once.
constexpr int MAX_SPARE_SOUNDS = 100;

// A registered sound on buffer (null gives a silent, still registered sound).
sf::Sound* add_sound(const sf::SoundBuffer* buffer, float base_volume, bool play);
// A registered music streamed from path; null when it cannot be opened.
sf::Music* add_music(const std::string& path, float base_volume, bool play);
// Destroys a registered sound or music; an unknown handle is ignored. The
// last entry moves into the freed place.
void remove_sound(const void* handle);
// Stores, persists and applies a new master volume to everything registered.
void set_master_volume(float volume);
// Destroys every sound and music (a scene ends).
void release_sounds();

}  // namespace fw
