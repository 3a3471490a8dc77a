/*
 * Turns asset paths into live resources and keeps them in one append-only vector, resource_cache,
 * until a scene or the program lets them go. A single load checks the cache, picks a loader from
 * the extension and stores the result; big pictures go through decode_and_upload instead, one at a
 * time or as a preloaded batch. Callers get plain pointers that stay owned by the cache, so they
 * must be dropped before the release function that destroys their entry runs. The mark splits the
 * vector by age: entries below it outlive a scene release.
 */
#include "core/resources.hpp"

#include <malloc.h>

#include <algorithm>

#include "core/folders.hpp"
#include "core/picture_decode.hpp"
#include "core/sprite_trim.hpp"

namespace fw {

ResourceCache resource_cache;
// Besides gating preload_pictures, it is passed on in the request load_chunked_texture makes for
// its single picture.
bool parallel_picture_decode = true;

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
    // Searching from the front means a dot earlier in the path spoils the match: "a.b.png" yields
    // "b.png", which no rule has, so the type is None.
    const auto dot = path.find('.');
    if (dot == std::string_view::npos) return ResourceType::None;
    const std::string_view extension = path.substr(dot + 1);
    for (const auto& rule : EXTENSION_TABLE)
        if (rule.extension == extension) return rule.type;
    return ResourceType::None;
}

std::unique_ptr<Resource> load_from_file(std::string_view path, ResourceType type) {
    const std::string file = asset_file(path);
    switch (type) {
        case ResourceType::Texture: {
            // The resource is built on the heap first and filled in place, so the texture whose
            // pixels are noted keeps its address when the pointer later moves into the cache.
            auto r = std::make_unique<Resource>(std::in_place_type<sf::Texture>);
            sf::Image pixels;
            sf::Texture& texture = std::get<sf::Texture>(*r);
            if (!pixels.loadFromFile(file) || !texture.loadFromImage(pixels)) break;
            note_texture_pixels(texture, pixels);
            return r;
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

// One picture can be cached twice, as a plain texture and as chunks, so the path alone does not
// identify an entry. The returned pointer is good only until the next store, which may move the
// entries.
ResourceEntry* find_entry(std::string_view path, bool chunked) {
    auto& entries = resource_cache.entries;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const ResourceEntry& e) {
        return e.path == path && std::holds_alternative<ChunkedTexture>(*e.handle) == chunked;
    });
    return found == entries.end() ? nullptr : &*found;
}

// Does not look for an existing entry; callers do that first. It returns the resource rather than
// the entry, because growing the vector moves entries but leaves the resources where they are.
Resource* store(std::string_view path, std::unique_ptr<Resource> loaded) {
    resource_cache.entries.push_back(ResourceEntry{std::move(loaded), std::string(path)});
    return resource_cache.entries.back().handle.get();
}

// The GPU side of pictures, made on this thread as their files decode: each
// piece's pixels are freed once uploaded. Nothing for a picture that failed.
std::vector<std::unique_ptr<Resource>> decode_and_upload(
    const std::vector<DecodeRequest>& requests) {
    std::vector<std::unique_ptr<Resource>> made(requests.size());
    std::vector<bool> broken(requests.size(), false);
    auto upload = [&](std::size_t r, DecodedPicture& part) {
        if (!requests[r].chunked) {
            made[r] = std::make_unique<Resource>(std::in_place_type<sf::Texture>);
            sf::Texture& texture = std::get<sf::Texture>(*made[r]);
            broken[r] = !texture.loadFromImage(part.whole);
            if (!broken[r]) note_texture_pixels(texture, part.whole);
            return;
        }
        if (!made[r]) made[r] = std::make_unique<Resource>(std::in_place_type<ChunkedTexture>);
        // Chunks of one picture may come in several calls. Once one fails, the flag stays set and
        // the short circuit skips uploading the rest.
        broken[r] = broken[r] || !std::get<ChunkedTexture>(*made[r]).add_chunks(part.chunks);
    };
    // Forgets what was uploaded for a picture and clears its failure, so a later upload for the
    // same request starts from nothing.
    auto drop = [&](std::size_t r) {
        made[r].reset();
        broken[r] = false;
    };
    const auto sizes = decode_pictures_into(requests, picture_chunk_limit(), {upload, drop});
    for (std::size_t r = 0; r < requests.size(); ++r) {
        // A half-uploaded picture is discarded here, leaving null at its index; results keep the
        // order of the requests.
        if (!sizes[r] || broken[r]) made[r].reset();
        if (made[r] && requests[r].chunked) std::get<ChunkedTexture>(*made[r]).set_size(*sizes[r]);
    }
    // The smaller blocks the decoding threads freed sit in heaps of their own
    // (the large ones are unmapped, see memory_policy.hpp): give their pages back.
    malloc_trim(0);
    return made;
}

template <class T>
const T* load_as(std::string_view path) {
    Resource* r = load_resource(path);
    // A path of another kind is still loaded and cached before the answer is null: asking for a
    // font at "x.png" leaves a texture entry behind.
    return r ? std::get_if<T>(r) : nullptr;
}

}  // namespace

Resource* load_resource(std::string_view path) {
    if (ResourceEntry* cached = find_entry(path, false)) return cached->handle.get();
    auto loaded = load_from_file(path, type_of(path));
    // A failure is not remembered, so the next request for the path tries the file again.
    return loaded ? store(path, std::move(loaded)) : nullptr;
}

const ChunkedTexture* load_chunked_texture(std::string_view path) {
    if (ResourceEntry* cached = find_entry(path, true))
        return &std::get<ChunkedTexture>(*cached->handle);
    if (type_of(path) != ResourceType::Texture) return nullptr;
    auto loaded =
        std::move(decode_and_upload({{std::string(path), true, parallel_picture_decode}})[0]);
    return loaded ? &std::get<ChunkedTexture>(*store(path, std::move(loaded))) : nullptr;
}

void preload_pictures(std::initializer_list<PictureRequest> requests) {
    if (!parallel_picture_decode) return;
    std::vector<DecodeRequest> pending;
    for (const PictureRequest& r : requests) {
        if (r.path.empty() || type_of(r.path) != ResourceType::Texture) continue;
        if (find_entry(r.path, r.chunked)) continue;
        pending.push_back({std::string(r.path), r.chunked, true});
    }
    std::vector<std::unique_ptr<Resource>> loaded = decode_and_upload(pending);
    // Index i means the same picture in both vectors. Failed ones are skipped and stay uncached.
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (loaded[i]) store(pending[i].path, std::move(loaded[i]));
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
    // Works as a plain index because entries are only added at the end. With 1 entry the mark is
    // 1; if a scene adds 3 more, its release erases indices 1 to 3 and keeps index 0.
    resource_cache.mark = resource_cache.entries.size();
}

namespace {

// Destroys the entries from first on, forgetting their textures' pixels.
void release_entries_from(std::size_t first) {
    auto& entries = resource_cache.entries;
    // Also keeps the iterator arithmetic below within the vector when first lies past the end.
    if (entries.size() <= first) return;
    const auto from = entries.begin() + static_cast<std::ptrdiff_t>(first);
    // Must come before the erase, since forgetting needs the texture object to still exist.
    for (auto it = from; it != entries.end(); ++it)
        if (const auto* texture = std::get_if<sf::Texture>(it->handle.get()))
            forget_texture_pixels(*texture);
    entries.erase(from, entries.end());
}

}  // namespace

void release_scene_resources() {
    release_entries_from(resource_cache.mark);
}

void release_all_resources() {
    release_entries_from(0);
    // Left at its old value, the mark would make the first entries loaded afterwards survive scene
    // releases.
    resource_cache.mark = 0;
}

}  // namespace fw
