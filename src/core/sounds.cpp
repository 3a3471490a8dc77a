/*
 * Starts, removes and rescales the sounds and music of a scene through one registry, whose entries
 * own their objects and remember a base volume. Adding returns a raw pointer that doubles as the
 * handle for removal; it stays good when entries move, as they hold their objects by unique
 * pointer. A removed effect may pass into the spares and be handed out again, while music is
 * destroyed with its entry.
 */
#include "core/sounds.hpp"

#include <algorithm>

#include "core/folders.hpp"
#include "core/settings.hpp"

namespace fw {

SoundRegistry sound_registry;

const void* SoundEntry::address() const {
    return std::visit([](const auto& p) -> const void* { return p.get(); }, handle);
}

namespace {

// A removed sound that still holds the wanted buffer, or a new one.
// Attaching a sound to a buffer allocates and keeping the attachment does
// not, so the spares settle at a few per buffer and replaying stops allocating.
std::unique_ptr<sf::Sound> take_sound(const sf::SoundBuffer* buffer) {
    auto& spare = sound_registry.spare_sounds;
    auto match = std::find_if(spare.begin(), spare.end(),
                              [buffer](const auto& s) { return s->getBuffer() == buffer; });
    if (match == spare.end()) return std::make_unique<sf::Sound>();
    // Taken out first: if the match is the last spare, the next line only assigns an emptied
    // pointer to itself.
    std::unique_ptr<sf::Sound> sound = std::move(*match);
    *match = std::move(spare.back());
    spare.pop_back();
    // Loop and pitch would otherwise carry over from the earlier use; add_sound sets the volume
    // itself.
    sound->setLoop(false);
    sound->setPitch(1);
    return sound;
}

}  // namespace

sf::Sound* add_sound(const sf::SoundBuffer* buffer, float base_volume, bool play) {
    auto sound = take_sound(buffer);
    if (!buffer) {
        sound->resetBuffer();
    } else if (sound->getBuffer() != buffer) {
        sound->setBuffer(*buffer);
    }
    // A base volume of 0.5 at master volume 20 gives 10 on SFML's 0..100 scale.
    sound->setVolume(base_volume * settings.master_volume);
    if (play) sound->play();
    sf::Sound* handle = sound.get();
    sound_registry.entries.push_back(SoundEntry{std::move(sound), base_volume});
    return handle;
}

sf::Music* add_music(const std::string& path, float base_volume, bool play) {
    auto music = std::make_unique<sf::Music>();
    if (!music->openFromFile(asset_file(path))) return nullptr;
    music->setVolume(base_volume * settings.master_volume);
    if (play) music->play();
    sf::Music* handle = music.get();
    sound_registry.entries.push_back(SoundEntry{std::move(music), base_volume});
    return handle;
}

void remove_sound(const void* handle) {
    auto& entries = sound_registry.entries;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [handle](const SoundEntry& e) { return e.address() == handle; });
    if (it == entries.end()) return;
    auto& spare = sound_registry.spare_sounds;
    auto* sound = std::get_if<std::unique_ptr<sf::Sound>>(&it->handle);
    if (sound && spare.size() < MAX_SPARE_SOUNDS) {
        (*sound)->stop();
        // Leaves a null pointer in the entry, which is overwritten or popped below before anything
        // can call through it.
        spare.push_back(std::move(*sound));
    }
    if (it != entries.end() - 1) *it = std::move(entries.back());
    entries.pop_back();
}

void set_master_volume(float volume) {
    settings.master_volume = volume;
    save_settings();
    // The spares are left out, since add_sound sets the volume again when it reuses one.
    for (auto& entry : sound_registry.entries) {
        const float effective = volume * entry.base_volume;
        std::visit([effective](auto& p) { p->setVolume(effective); }, entry.handle);
    }
}

void release_sounds() {
    sound_registry.entries.clear();
    sound_registry.spare_sounds.clear();
}

}  // namespace fw
