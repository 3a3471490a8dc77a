#include "core/resources.hpp"

#include <algorithm>

namespace fw {

ResourceCache resource_cache;

namespace {

enum class ResourceType { None, Texture, SoundBuffer, Font };

struct ExtensionRule {
    std::string_view extension;
    ResourceType type;
};

// The extension is the text after the first '.', matched exactly.
constexpr ExtensionRule EXTENSION_TABLE[] = {
    {"png", ResourceType::Texture},     {"wav", ResourceType::SoundBuffer},
    {"ogg", ResourceType::SoundBuffer}, {"ttf", ResourceType::Font},
    {"otf", ResourceType::Font},
};

ResourceType type_of(std::string_view path) {
    const auto dot = path.find('.');
    if (dot == std::string_view::npos) return ResourceType::None;
    const std::string_view extension = path.substr(dot + 1);
    for (const auto& rule : EXTENSION_TABLE)
        if (rule.extension == extension) return rule.type;
    return ResourceType::None;
}

std::unique_ptr<Resource> load_from_file(std::string_view path, ResourceType type) {
    const std::string file(path);
    switch (type) {
        case ResourceType::Texture: {
            auto r = std::make_unique<Resource>(std::in_place_type<sf::Texture>);
            if (std::get<sf::Texture>(*r).loadFromFile(file)) return r;
            break;
        }
        case ResourceType::SoundBuffer: {
            auto r = std::make_unique<Resource>(std::in_place_type<sf::SoundBuffer>);
            if (std::get<sf::SoundBuffer>(*r).loadFromFile(file)) return r;
            break;
        }
        case ResourceType::Font: {
            auto r = std::make_unique<Resource>(std::in_place_type<sf::Font>);
            if (std::get<sf::Font>(*r).loadFromFile(file)) return r;
            break;
        }
        case ResourceType::None:
            break;
    }
    return nullptr;
}

template <class T>
const T* load_as(std::string_view path) {
    Resource* r = load_resource(path);
    return r ? std::get_if<T>(r) : nullptr;
}

}  // namespace

Resource* load_resource(std::string_view path) {
    auto& entries = resource_cache.entries;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [path](const ResourceEntry& e) { return e.path == path; });
    if (found != entries.end()) return found->handle.get();
    auto loaded = load_from_file(path, type_of(path));
    if (!loaded) return nullptr;
    entries.push_back(ResourceEntry{std::move(loaded), std::string(path)});
    return entries.back().handle.get();
}

const sf::Texture* load_texture(std::string_view path) {
    return load_as<sf::Texture>(path);
}
const sf::SoundBuffer* load_sound_buffer(std::string_view path) {
    return load_as<sf::SoundBuffer>(path);
}
const sf::Font* load_font(std::string_view path) {
    return load_as<sf::Font>(path);
}

const sf::Font* game_font() {
    return load_font(FONT_PATH);
}

void set_resource_mark() {
    resource_cache.mark = resource_cache.entries.size();
}

void release_scene_resources() {
    auto& entries = resource_cache.entries;
    if (entries.size() > resource_cache.mark)
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(resource_cache.mark),
                      entries.end());
}

void release_all_resources() {
    resource_cache.entries.clear();
    resource_cache.mark = 0;
}

}  // namespace fw
