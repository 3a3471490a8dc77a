// Textures, sound buffers and fonts, loaded once per scene by exact path.
// Entries below the mark (the font) belong to the program and survive scene
// switches; all others are destroyed by release_scene().
#pragma once

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/chunked_sprite.hpp"

namespace fw {

using Resource = std::variant<sf::Texture, sf::SoundBuffer, sf::Font, ChunkedTexture>;

struct ResourceEntry {
    std::unique_ptr<Resource> handle;  // never null in a stored entry
    std::string path;
};

struct ResourceCache {
    std::vector<ResourceEntry> entries;
    std::size_t mark = 0;  // entries below survive scene switches
};

extern ResourceCache resource_cache;

inline constexpr const char* FONT_PATH = "Assets/Fonts/GallaeciaForte.ttf";

// The cached resource for path, loading it on first use; null when the file
// is missing, unreadable or its extension is not one of .png .wav .ogg .ttf .otf.
Resource* load_resource(std::string_view path);
// Typed forms: null also when the path names another kind of resource.
const sf::Texture* load_texture(std::string_view path);
const sf::SoundBuffer* load_sound_buffer(std::string_view path);
const sf::Font* load_font(std::string_view path);
// A .png picture of any size as chunks the GPU accepts (level pictures).
const ChunkedTexture* load_chunked_texture(std::string_view path);

struct PictureRequest {
    std::string_view path;
    bool chunked;  // for load_chunked_texture rather than load_texture
};
// Decodes the pictures not cached yet on parallel threads and caches their
// textures, so a scene's big pictures load in the time of the slowest one.
void preload_pictures(std::initializer_list<PictureRequest> requests);
// Off: preload_pictures does nothing, so pictures decode one after another
// as they are asked for (the benchmark compares the two).
extern bool parallel_picture_decode;

// The font loaded at start-up (null when it was missing).
const sf::Font* game_font();

// Makes every entry cached so far survive scene switches.
void set_resource_mark();
// Destroys the entries of the current scene (those above the mark).
void release_scene_resources();
// Destroys every entry, the program's included.
void release_all_resources();

}  // namespace fw
