// Saved moments of the render list, for a search that tries many futures from
// one moment of a scene. While the render list keeps removed drawables in
// their slots (keep_removed_drawables), a moment names its nodes by handle,
// so restoring it brings back exactly the objects it showed, in its order and with the properties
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

struct RenderMoment {
    std::vector<NodePlace> order;    // the list from the head on
    std::vector<DrawnState> states;  // one per entry of order
};

// The list as it is now (out's storage is reused).
void save_render_list(RenderMoment& out);
// Puts the list back as saved: the objects named come from the list or from
// the kept ones (relist_drawables), in the saved order, depths and states.
// Needs keeping on (keep_removed_drawables).
void restore_render_list(std::span<const NodePlace> order, std::span<const DrawnState> states);

DrawnState drawn_state(const RenderNode& node);
void apply_drawn_state(RenderNode& node, const DrawnState& state);

}  // namespace fw
