// The depth-ordered list of everything the current scene shows. The list owns
// each drawable; callers keep plain pointers as handles and change properties.
#pragma once

#include <SFML/Graphics.hpp>
#include <cstdint>
#include <memory>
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

struct RenderNode {
    OwnedDrawable object;
    float depth = 0;  // larger depths are drawn first (further back)
    DrawKind kind() const { return static_cast<DrawKind>(object.index()); }
    const void* handle() const;
};

constexpr float BACKGROUND_DEPTH = 1e38f;

// Ordered by non-increasing depth; equal depths keep insertion order. The
// first node is always the background sprite once set_background has run.
struct RenderList {
    std::vector<RenderNode> nodes;
    // Removed sprites wait here for the next make_sprite, so a scene that
    // keeps spawning and removing short-lived sprites (bullets, blasts)
    // stops allocating once it has made as many as live at once.
    std::vector<std::unique_ptr<sf::Sprite>> spare_sprites;
};

constexpr std::size_t SPARE_SPRITE_CAP = 256;

extern RenderList render_list;

// Takes the nodes remove_drawable takes out of the list, instead of their
// being destroyed or their sprites made again: a search that goes back to
// earlier moments keeps them alive under their handles. The game installs
// none.
class RemovedNodeKeeper {
  public:
    virtual ~RemovedNodeKeeper() = default;
    virtual void keep(RenderNode&& node) = 0;
    // The scene ends: what is kept goes with it.
    virtual void release() = 0;
};

// Null: removed nodes are destroyed. release_render_list uninstalls it.
void set_removed_node_keeper(RemovedNodeKeeper* keeper);

// Inserts after the last node whose depth is >= depth and returns the handle.
template <class T>
T* add_drawable(std::unique_ptr<T> object, float depth);
void add_node(OwnedDrawable object, float depth);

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

// Destroys the object and its node (or hands the node to the keeper); a null
// handle or one not listed is ignored.
void remove_drawable(const void* object);
// Moves an object's node to a new depth as if re-added (no-op at equal depth).
void set_drawable_depth(const void* object, float depth);

sf::Sprite* make_sprite(const sf::Texture* texture, sf::Vector2f position, float scale,
                        float depth);
// Like make_sprite for a picture that may exceed the GPU's texture limit.
ChunkedSprite* make_chunked_sprite(const ChunkedTexture* texture, sf::Vector2f position,
                                   float scale, float depth);
// Makes sure the background head exists and gives it a texture and scale.
sf::Sprite* set_background(const sf::Texture* texture, float scale);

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
T* add_drawable(std::unique_ptr<T> object, float depth) {
    T* handle = object.get();
    add_node(OwnedDrawable{std::move(object)}, depth);
    return handle;
}

}  // namespace fw
