/*
 * Decides whether a render node can be skipped, by visiting the object it holds with one of two
 * visitors. NoPixel looks at the object's own scale and colours, Outside compares its global
 * bounds with a given area. Both only read the node, and both answer false for kinds they cannot
 * judge, so a doubtful node is still drawn.
 */
#include "core/unseen_nodes.hpp"

namespace fw {

namespace {

bool flattened(const sf::Transformable& t) {
    return t.getScale().x == 0 || t.getScale().y == 0;
}

// Serves texts and shapes alike. A negative thickness, which SFML grows inwards, still counts as
// visible.
template <class Outlined>
bool outline_unseen(const Outlined& o) {
    return o.getOutlineThickness() == 0 || o.getOutlineColor().a == 0;
}

struct NoPixel {
    // Takes the sprite kinds; the plain overloads below win for their own types. A new kind of
    // node without getColor needs its own overload, or this fails to compile.
    template <class Sprite>
    bool operator()(const std::unique_ptr<Sprite>& s) const {
        return flattened(*s) || s->getColor().a == 0;
    }
    bool operator()(const std::unique_ptr<sf::Text>& t) const {
        return flattened(*t) || (t->getFillColor().a == 0 && outline_unseen(*t));
    }
    template <class Shape>
    bool shape(const Shape& s) const {
        return flattened(s) || (s.getFillColor().a == 0 && outline_unseen(s));
    }
    bool operator()(const std::unique_ptr<sf::RectangleShape>& s) const { return shape(*s); }
    bool operator()(const std::unique_ptr<sf::CircleShape>& s) const { return shape(*s); }
    bool operator()(const std::unique_ptr<sf::ConvexShape>& s) const { return shape(*s); }
    bool operator()(const std::unique_ptr<sf::View>&) const { return false; }
    bool operator()(const std::unique_ptr<sf::VertexArray>&) const { return false; }
    bool operator()(const std::unique_ptr<sf::VertexBuffer>&) const { return false; }
};

// Sprites and shapes draw within their global bounds (a shape's include its
// outline); texts, vertex arrays and buffers are not judged.
struct Outside {
    const sf::FloatRect& area;
    // SFML's intersects is strict: with an area ending at x = 960, bounds starting at 960 miss it.
    bool misses(const sf::FloatRect& bounds) const { return !bounds.intersects(area); }
    bool operator()(const std::unique_ptr<sf::Sprite>& s) const {
        return misses(s->getGlobalBounds());
    }
    bool operator()(const std::unique_ptr<ChunkedSprite>& s) const {
        return misses(s->getGlobalBounds());
    }
    bool operator()(const std::unique_ptr<sf::RectangleShape>& s) const {
        return misses(s->getGlobalBounds());
    }
    bool operator()(const std::unique_ptr<sf::CircleShape>& s) const {
        return misses(s->getGlobalBounds());
    }
    bool operator()(const std::unique_ptr<sf::ConvexShape>& s) const {
        return misses(s->getGlobalBounds());
    }
    // Catches whatever has no overload above, so a new kind of node is drawn until one is added.
    template <class Other>
    bool operator()(const Other&) const {
        return false;
    }
};

}  // namespace

bool leaves_no_pixel(const RenderNode& node) {
    return std::visit(NoPixel{}, node.object);
}

bool lies_outside(const RenderNode& node, const sf::FloatRect& area) {
    return std::visit(Outside{area}, node.object);
}

}  // namespace fw
