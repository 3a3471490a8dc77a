/*
 * Decides which nodes of a render list can be drawn at the art's low resolution without changing
 * the frame. screen_pass_applies judges the list as a whole, from its first node and its views;
 * choose_screen_pass_nodes then sorts the nodes one by one, in list order. Both rest on the same
 * grid test of a sprite's texture and transform. Nothing is drawn here: the result is a yes or no
 * and a vector of marks.
 */
#include "core/screen_pass.hpp"

#include <cmath>

#include "core/letterbox.hpp"

namespace fw {

bool draw_screen_art_in_pass = true;

namespace {

// Zero and negative multiples pass too: 24 gives 3 and passes, 20 gives 2.5 and fails.
bool whole_art_pixels(float logical) {
    const float pixels = logical / SCREEN_ART_PIXEL;
    return pixels == std::round(pixels);
}

const sf::FloatRect LOGICAL_SCREEN({0, 0}, LOGICAL_SCREEN_SIZE);

bool shows_logical_screen(const sf::View& view) {
    return view.getRotation() == 0 && view.getSize() == LOGICAL_SCREEN_SIZE &&
           view.getCenter() == LOGICAL_SCREEN_SIZE / 2.0f;
}

bool covers(const sf::FloatRect& outer, const sf::FloatRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top &&
           outer.left + outer.width >= inner.left + inner.width &&
           outer.top + outer.height >= inner.top + inner.height;
}

// Where a node may put pixels, in logical coordinates; a vertex buffer keeps
// its vertices on the GPU, so it may put them anywhere.
struct DrawnBounds {
    template <class Drawable>
    sf::FloatRect operator()(const std::unique_ptr<Drawable>& d) const {
        return d->getGlobalBounds();
    }
    // A view has no pixels of its own; its empty bounds make choose_screen_pass_nodes skip it.
    sf::FloatRect operator()(const std::unique_ptr<sf::View>&) const { return {}; }
    sf::FloatRect operator()(const std::unique_ptr<sf::VertexArray>& v) const {
        return v->getBounds();
    }
    sf::FloatRect operator()(const std::unique_ptr<sf::VertexBuffer>&) const {
        return LOGICAL_SCREEN;
    }
};

// A margin of a logical pixel keeps a rounding at a shared edge on the safe side.
sf::FloatRect widened(const sf::FloatRect& r) {
    return {r.left - 1, r.top - 1, r.width + 2, r.height + 2};
}

const sf::Sprite* grid_sprite(const RenderNode& node) {
    const auto* sprite = std::get_if<std::unique_ptr<sf::Sprite>>(&node.object);
    return sprite && on_screen_art_grid(**sprite) ? sprite->get() : nullptr;
}

}  // namespace

bool on_screen_art_grid(const sf::Sprite& sprite) {
    const sf::Texture* texture = sprite.getTexture();
    if (!texture || texture->isSmooth()) return false;
    // Column-major 4 x 4: x' = m[0] x + m[4] y + m[12], y' = m[1] x + m[5] y + m[13].
    const float* m = sprite.getTransform().getMatrix();
    // Zero off-diagonal terms rule out rotation and skew. The scales need their own test against
    // zero because whole_art_pixels accepts it; negative scales, which mirror the sprite, pass.
    return m[1] == 0 && m[4] == 0 && m[0] != 0 && m[5] != 0 && whole_art_pixels(m[0]) &&
           whole_art_pixels(m[5]) && whole_art_pixels(m[12]) && whole_art_pixels(m[13]);
}

bool screen_pass_applies(const RenderList& list) {
    const auto& nodes = list.nodes;
    // The empty test must come first, since front() needs an element.
    if (nodes.empty() || nodes.front().depth != BACKGROUND_DEPTH) return false;
    const sf::Sprite* background = grid_sprite(nodes.front());
    if (!background || !covers(background->getGlobalBounds(), LOGICAL_SCREEN)) return false;
    for (const RenderNode& node : nodes)
        if (const auto* view = std::get_if<std::unique_ptr<sf::View>>(&node.object))
            if (!shows_logical_screen(**view)) return false;
    return true;
}

void choose_screen_pass_nodes(const RenderList& list, std::vector<char>& in_pass) {
    static std::vector<sf::FloatRect> drawn_over;  // reused from frame to frame
    drawn_over.clear();
    in_pass.assign(list.nodes.size(), 0);
    for (std::size_t i = 0; i < list.nodes.size(); ++i) {
        const RenderNode& node = list.nodes[i];
        const sf::FloatRect bounds = std::visit(DrawnBounds{}, node.object);
        if (bounds.width <= 0 || bounds.height <= 0) continue;  // draws nothing
        const sf::FloatRect reach = widened(bounds);
        bool overlapped = false;
        // Both rectangles are already widened, so nodes less than two logical pixels apart count
        // as overlapping.
        for (const sf::FloatRect& r : drawn_over) overlapped = overlapped || r.intersects(reach);
        // A grid sprite that is refused joins drawn_over itself, so later grid sprites touching it
        // are refused as well and stay above it. Sprites taken into the pass are not recorded, so
        // they never block one another.
        if (grid_sprite(node) && !overlapped)
            in_pass[i] = 1;
        else
            drawn_over.push_back(reach);
    }
}

}  // namespace fw
