// The depth-ordered list of everything the current scene shows. The list owns
// each drawable; callers hold handles to them and change their properties.
#pragma once

#include <SFML/Graphics.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "core/chunked_sprite.hpp"

namespace fw {

enum DrawKind : std::uint32_t {
    DRAW_SPRITE = 0,
    DRAW_TEXT,
    DRAW_VIEW,  // not drawn: switches to this view for the nodes before it
    DRAW_RECTANGLE,
    DRAW_CIRCLE,
    DRAW_CONVEX,
    DRAW_VERTEX_ARRAY,
    DRAW_VERTEX_BUFFER,
    DRAW_CHUNKED_SPRITE,  // a picture in several textures, drawn as one sprite
};

// The variant's index is the node's DrawKind.
using OwnedDrawable =
    std::variant<std::unique_ptr<sf::Sprite>, std::unique_ptr<sf::Text>, std::unique_ptr<sf::View>,
                 std::unique_ptr<sf::RectangleShape>, std::unique_ptr<sf::CircleShape>,
                 std::unique_ptr<sf::ConvexShape>, std::unique_ptr<sf::VertexArray>,
                 std::unique_ptr<sf::VertexBuffer>, std::unique_ptr<ChunkedSprite>>;

// Names one listing of a drawable: its slot in the list and the slot's
// generation at the time. A slot's generation moves on whenever the slot
// is freed for reuse, so a handle kept past its drawable's removal names
// nothing, even once the slot holds another drawable. Eight bytes on an
// eight-byte boundary, like the pointer it replaced, so the records that
// hold handles keep their layout.
struct alignas(8) RenderHandle {
    static constexpr std::uint32_t NO_SLOT = UINT32_MAX;
    std::uint32_t slot = NO_SLOT;
    std::uint32_t generation = 0;

    constexpr RenderHandle() = default;
    constexpr RenderHandle(std::nullptr_t) {}
    constexpr RenderHandle(std::uint32_t slot_index, std::uint32_t slot_generation)
        : slot(slot_index), generation(slot_generation) {}
    bool operator==(const RenderHandle&) const = default;
    bool operator==(std::nullptr_t) const { return slot == NO_SLOT; }
    // Whether it was ever given a drawable, as a pointer is non-null; listed()
    // says whether the drawable is still there.
    explicit operator bool() const { return slot != NO_SLOT; }
};
static_assert(sizeof(RenderHandle) == 8);

// A handle that knows what it names. get() gives the drawable or null when
// the handle is null or stale; -> and * refuse a stale or null handle in
// every build: the program stops with a message naming it, instead of
// changing whatever drawable took the slot since.
template <class T>
class DrawHandle : public RenderHandle {
  public:
    DrawHandle() = default;
    DrawHandle(std::nullptr_t) {}
    explicit DrawHandle(RenderHandle h) : RenderHandle(h) {}

    T* get() const;
    bool listed() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

  private:
    T* checked() const;
};

using SpriteHandle = DrawHandle<sf::Sprite>;
using TextHandle = DrawHandle<sf::Text>;
using ViewHandle = DrawHandle<sf::View>;
using RectangleHandle = DrawHandle<sf::RectangleShape>;
using CircleHandle = DrawHandle<sf::CircleShape>;
using ChunkedSpriteHandle = DrawHandle<ChunkedSprite>;

struct RenderNode {
    OwnedDrawable object;
    float depth = 0;  // larger depths are drawn first (further back)
    std::uint32_t slot = RenderHandle::NO_SLOT;
    DrawKind kind() const { return static_cast<DrawKind>(object.index()); }
    RenderHandle handle() const;
};

enum class SlotUse : std::uint8_t {
    LISTED,   // its drawable is a node of the list
    SPARE,    // free, holding a removed sprite the next make_sprite reuses
    EMPTY,    // free, holding nothing
    KEPT,     // its removed drawable waits to be listed again (see keep_removed_drawables)
    RETIRED,  // its generation ran out: never used again
};

struct RenderSlot {
    void* object = nullptr;  // the listed drawable; null while not listed
    OwnedDrawable waiting;   // a spare or kept drawable while not listed
    std::uint32_t generation = 0;
    SlotUse use = SlotUse::EMPTY;
};

constexpr float BACKGROUND_DEPTH = 1e38f;

// Ordered by non-increasing depth; equal depths keep insertion order. The
// first node is always the background sprite once set_background has run.
struct RenderList {
    std::vector<RenderNode> nodes;
    // Every slot ever used. The slots outlive the scenes, so a handle from an
    // earlier scene stays stale too.
    std::vector<RenderSlot> slots;
    // Free slots, last freed first. Removed sprites wait in spare slots for
    // the next make_sprite, so a scene that keeps spawning and removing
    // short-lived sprites (bullets, blasts) stops allocating once it has
    // made as many as live at once.
    std::vector<std::uint32_t> spare_slots;
    std::vector<std::uint32_t> empty_slots;
    std::size_t kept_count = 0;
    bool keeping = false;
};

constexpr std::size_t SPARE_SPRITE_CAP = 256;

extern RenderList render_list;

// The drawable a handle names, or null when it names none now.
inline void* listed_object(RenderHandle h) {
    if (h.slot >= render_list.slots.size()) return nullptr;
    const RenderSlot& s = render_list.slots[h.slot];
    return s.generation == h.generation ? s.object : nullptr;
}
[[noreturn]] void refuse_stale_handle(RenderHandle h);

// Inserts after the last node whose depth is >= depth and returns the handle.
template <class T>
DrawHandle<T> add_drawable(std::unique_ptr<T> object, float depth);
RenderHandle add_node(OwnedDrawable object, float depth);

// While one lives, add_node appends, and the list is put in order once when
// the last one ends: a stable sort by depth gives exactly the order adding
// one node after another would, so a level start that adds its thousands of
// sprites costs n log n instead of moving every lower node at each insertion.
// Nothing may draw the list in between.
class RenderBatch {
  public:
    RenderBatch();
    ~RenderBatch();
    RenderBatch(const RenderBatch&) = delete;
    RenderBatch& operator=(const RenderBatch&) = delete;
};

// Takes the node out of the list and frees its slot (a sprite waits as a
// spare); a null or stale handle is ignored.
void remove_drawable(RenderHandle h);
// Moves a node to a new depth as if re-added (no-op at equal depth or for a
// stale handle). The handle stays valid.
void set_drawable_depth(RenderHandle h, float depth);
std::size_t spare_sprite_count();

SpriteHandle make_sprite(const sf::Texture* texture, sf::Vector2f position, float scale,
                         float depth);
// Like make_sprite for a picture that may exceed the GPU's texture limit.
ChunkedSpriteHandle make_chunked_sprite(const ChunkedTexture* texture, sf::Vector2f position,
                                        float scale, float depth);
// Makes sure the background head exists and gives it a texture and scale.
SpriteHandle set_background(const sf::Texture* texture, float scale);

// Going back in time, for a search that tries many futures from one moment.
// While keeping is on, a removed drawable waits in its slot, which is not
// reused, so relist_drawables can list it again under the handle it had.
// Turning keeping off frees what waits; the scene's end turns it off.
void keep_removed_drawables(bool keep);
std::size_t kept_drawable_count();
bool is_kept_drawable(RenderHandle h);
// Frees every kept drawable that needed(handle) does not claim.
void discard_kept_drawables(const std::function<bool(RenderHandle)>& needed);
// A node's place: which drawable, at which depth.
struct NodePlace {
    RenderHandle handle;
    float depth = 0;
    std::uint32_t unused = 0;  // explicit, so equal places are equal bytes
};
static_assert(sizeof(NodePlace) == 16, "no padding: equal places are equal bytes");
// Makes the list exactly these nodes in this order: a kept drawable it names
// is listed again, a listed one it does not name is removed (kept while
// keeping is on), and a handle neither listed nor kept is skipped.
void relist_drawables(std::span<const NodePlace> order);

// Colour darkened by a light level: r, g and b truncated, alpha kept.
sf::Color light_scaled(sf::Color c, float light_level);

// Draws the list into the window through draw_letterboxed and shows it;
// an overlay (a mark outside the scene, like a replay's) is drawn last, on
// the logical screen.
void draw_frame(const sf::Drawable* overlay = nullptr);
// Draws the list as the game shows it on a target of any size: the logical
// screen scaled to fit, centred, black bars on the sides it leaves (every
// view node gets the letterbox's viewport).
void draw_letterboxed(sf::RenderTarget& target);
// Draws the list into any target (the window, or an off-screen texture in
// tests), every node at the target's resolution. Does not clear.
void draw_render_list(sf::RenderTarget& target, const sf::View* default_view);
// Clears and draws the list: where the scene view
// magnifies, the world nodes are drawn at world resolution and scaled up in
// one draw (see world_pass.hpp); the screen nodes at the target's resolution.
// On the screens, their 240 x 135 art goes through a pass of its own in the
// same way (see screen_pass.hpp).
// A default view with a partial viewport leaves black bars around it.
void draw_render_list_scaled(sf::RenderTarget& target, const sf::View* default_view);
// Destroys every node, the kept ones too, and stops keeping (a scene ends).
void release_render_list();

template <class T>
DrawHandle<T> add_drawable(std::unique_ptr<T> object, float depth) {
    return DrawHandle<T>(add_node(OwnedDrawable{std::move(object)}, depth));
}

template <class T>
T* DrawHandle<T>::get() const {
    return static_cast<T*>(listed_object(*this));
}

template <class T>
T* DrawHandle<T>::checked() const {
    T* object = get();
    if (!object) [[unlikely]]
        refuse_stale_handle(*this);
    return object;
}

}  // namespace fw
