// Saved moments of the render list, for a search that tries many futures from
// one moment of a scene. While removed drawables are kept (this module installs
// itself as the render list's keeper of removed nodes), a moment names its
// nodes by handle, so restoring it brings
// back exactly the objects it showed, in its order and with the properties
// play changes: a dead enemy's sprite, a broken box, an explosion half played.
// A text's string and a convex shape's points are not kept: play never
// changes them.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/render_list.hpp"

namespace fw {

// What play changes on one drawable. The fields mean different properties by
// kind (a view keeps its centre in position, its size in scale and its
// viewport in rect); the record has no padding, so equal states have equal
// bytes and can be compared and stored as bytes.
struct DrawnState {
    sf::Vector2f position;
    sf::Vector2f origin;
    sf::Vector2f scale;
    float rotation = 0;
    sf::Color colour;   // a sprite's colour, a text's or a shape's fill
    sf::Color outline;  // outline colour of texts and shapes
    // A sprite's texture rectangle; a rectangle's size; a circle's radius and
    // point count; a text's character size; a view's viewport.
    sf::FloatRect rect;
    float thickness = 0;  // outline thickness of texts and shapes
    const sf::Texture* texture = nullptr;
};
static_assert(sizeof(DrawnState) == 64, "no padding: equal states are equal bytes");

// A node's place: which object, at which depth.
struct NodeRef {
    const void* handle = nullptr;
    float depth = 0;
    std::uint32_t unused = 0;  // explicit, so equal references are equal bytes
};
static_assert(sizeof(NodeRef) == 16, "no padding: equal references are equal bytes");

struct RenderMoment {
    std::vector<NodeRef> order;      // the list from the head on
    std::vector<DrawnState> states;  // one per entry of order
};

// Turns keeping on or off; turning it off destroys what was kept. The scene's
// end (release_render_list) turns it off too.
void keep_removed_drawables(bool keep);
// How many removed drawables are kept, and whether handle is one of them.
std::size_t kept_drawable_count();
bool is_kept_drawable(const void* handle);
// The list as it is now (out's storage is reused).
void save_render_list(RenderMoment& out);
// Puts the list back as saved: the objects named come from the list or from
// the kept ones, in the saved order, depths and states; listed objects the
// moment does not name are kept aside. Needs keeping on.
void restore_render_list(std::span<const NodeRef> order, std::span<const DrawnState> states);
// Destroys every kept drawable that needed(handle) does not claim.
void discard_kept_drawables(const std::function<bool(const void*)>& needed);

DrawnState drawn_state(const RenderNode& node);
void apply_drawn_state(RenderNode& node, const DrawnState& state);

}  // namespace fw
