/*
 * Copies the changeable properties of each drawable into flat records and writes them back later.
 * Saving fills two parallel vectors, so entry i of the order and entry i of the states describe
 * the same node. Restoring first gets the list into the saved order, calling relist_drawables only
 * if it differs, then brings back each node's depth and state. StateReader and StateWriter must
 * agree, kind by kind, on which DrawnState field holds which property.
 */
#include "support/render_moment.hpp"

#include <cstring>

namespace fw {

namespace {

template <class Shape>
void read_shape(const Shape& s, DrawnState& d) {
    d.colour = s.getFillColor();
    d.outline = s.getOutlineColor();
    d.thickness = s.getOutlineThickness();
}

template <class Shape>
void write_shape(Shape& s, const DrawnState& d) {
    s.setFillColor(d.colour);
    s.setOutlineColor(d.outline);
    s.setOutlineThickness(d.thickness);
}

void read_transform(const sf::Transformable& t, DrawnState& d) {
    d.position = t.getPosition();
    d.origin = t.getOrigin();
    d.scale = t.getScale();
    d.rotation = t.getRotation();
}

void write_transform(sf::Transformable& t, const DrawnState& d) {
    t.setPosition(d.position);
    t.setOrigin(d.origin);
    t.setScale(d.scale);
    t.setRotation(d.rotation);
}

// The casts cut off fractions, but the values began as ints, which a float holds exactly up to
// 16777216: a width of 48 is kept as 48.0 and comes back as 48.
sf::IntRect whole(const sf::FloatRect& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width),
            static_cast<int>(r.height)};
}

// Reads and writes the kept properties of each kind of object.
struct StateReader {
    // Fields that a kind does not use keep their defaults, so two readings of an unchanged object
    // match byte for byte.
    DrawnState& d;
    void operator()(const std::unique_ptr<sf::Sprite>& s) const {
        read_transform(*s, d);
        d.colour = s->getColor();
        d.rect = sf::FloatRect(s->getTextureRect());
        // Only the address is kept, so the texture must outlive every saved state that names it.
        d.texture = s->getTexture();
    }
    void operator()(const std::unique_ptr<sf::Text>& t) const {
        read_transform(*t, d);
        d.colour = t->getFillColor();
        d.outline = t->getOutlineColor();
        d.thickness = t->getOutlineThickness();
        d.rect.width = static_cast<float>(t->getCharacterSize());
    }
    void operator()(const std::unique_ptr<sf::View>& v) const {
        d.position = v->getCenter();
        // This is the view's size in world units, not a factor; StateWriter hands it to setSize.
        d.scale = v->getSize();
        d.rotation = v->getRotation();
        d.rect = v->getViewport();
    }
    void operator()(const std::unique_ptr<sf::RectangleShape>& s) const {
        read_transform(*s, d);
        read_shape(*s, d);
        d.rect.width = s->getSize().x;
        d.rect.height = s->getSize().y;
    }
    void operator()(const std::unique_ptr<sf::CircleShape>& s) const {
        read_transform(*s, d);
        read_shape(*s, d);
        d.rect.width = s->getRadius();
        // A count travels as a float: 30 points become 30.0 and are cast back to 30 on writing.
        d.rect.height = static_cast<float>(s->getPointCount());
    }
    void operator()(const std::unique_ptr<sf::ConvexShape>& s) const {
        read_transform(*s, d);
        read_shape(*s, d);
    }
    // Nothing is read from vertex arrays and buffers, so their states are always equal and a
    // restore brings back only their place and depth. Changes to their vertices are not undone.
    void operator()(const std::unique_ptr<sf::VertexArray>&) const {}
    void operator()(const std::unique_ptr<sf::VertexBuffer>&) const {}
    void operator()(const std::unique_ptr<ChunkedSprite>& s) const {
        read_transform(*s, d);
        d.colour = s->getColor();
    }
};

struct StateWriter {
    const DrawnState& d;
    void operator()(const std::unique_ptr<sf::Sprite>& s) const {
        write_transform(*s, d);
        // A sprite cannot lose its texture; none saved means it never had one.
        if (d.texture && d.texture != s->getTexture()) s->setTexture(*d.texture);
        // Follows setTexture, which can replace the rectangle with the whole texture's when the
        // sprite had no texture before.
        s->setTextureRect(whole(d.rect));
        s->setColor(d.colour);
    }
    void operator()(const std::unique_ptr<sf::Text>& t) const {
        write_transform(*t, d);
        t->setFillColor(d.colour);
        t->setOutlineColor(d.outline);
        t->setOutlineThickness(d.thickness);
        t->setCharacterSize(static_cast<unsigned>(d.rect.width));
    }
    void operator()(const std::unique_ptr<sf::View>& v) const {
        v->setCenter(d.position);
        v->setSize(d.scale);
        v->setRotation(d.rotation);
        v->setViewport(d.rect);
    }
    void operator()(const std::unique_ptr<sf::RectangleShape>& s) const {
        write_transform(*s, d);
        write_shape(*s, d);
        s->setSize({d.rect.width, d.rect.height});
    }
    void operator()(const std::unique_ptr<sf::CircleShape>& s) const {
        write_transform(*s, d);
        write_shape(*s, d);
        s->setRadius(d.rect.width);
        s->setPointCount(static_cast<std::size_t>(d.rect.height));
    }
    void operator()(const std::unique_ptr<sf::ConvexShape>& s) const {
        write_transform(*s, d);
        write_shape(*s, d);
    }
    void operator()(const std::unique_ptr<ChunkedSprite>& s) const {
        write_transform(*s, d);
        s->setColor(d.colour);
    }
    void operator()(const std::unique_ptr<sf::VertexArray>&) const {}
    void operator()(const std::unique_ptr<sf::VertexBuffer>&) const {}
};

// Writes only what differs: an unchanged object keeps its cached transform.
void bring_back(RenderNode& node, const NodePlace& ref, const DrawnState& state) {
    // Depth is not part of DrawnState, so the comparison below would not notice a change in it.
    node.depth = ref.depth;
    const DrawnState now = drawn_state(node);
    // Compares bits, not values: 0.0 and -0.0 count as different, which costs one needless write
    // and nothing more.
    if (std::memcmp(&now, &state, sizeof state) != 0) apply_drawn_state(node, state);
}

// Depth counts as well as handle, so a node that only changed depth also sends the restore through
// relist_drawables.
bool same_order(const std::vector<RenderNode>& nodes, std::span<const NodePlace> order) {
    if (nodes.size() != order.size()) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].handle() != order[i].handle || nodes[i].depth != order[i].depth) return false;
    }
    return true;
}

}  // namespace

DrawnState drawn_state(const RenderNode& node) {
    DrawnState d;
    // The variant's held type picks the overload, so a new kind of drawable will not compile until
    // both StateReader and StateWriter handle it.
    std::visit(StateReader{d}, node.object);
    return d;
}

// The state must come from a node of the same kind, as rect changes meaning: a circle's radius of
// 12 written to a text would become character size 12. Writes every kept property without
// comparing; bring_back is the one that skips equal states.
void apply_drawn_state(RenderNode& node, const DrawnState& state) {
    std::visit(StateWriter{state}, node.object);
}

void save_render_list(RenderMoment& out) {
    out.order.clear();
    out.states.clear();
    for (const RenderNode& node : render_list.nodes) {
        out.order.push_back({node.handle(), node.depth, 0});
        out.states.push_back(drawn_state(node));
    }
}

// order and states must have the same length, since one index reads both.
void restore_render_list(std::span<const NodePlace> order, std::span<const DrawnState> states) {
    std::vector<RenderNode>& nodes = render_list.nodes;
    if (!same_order(nodes, order)) {
        relist_drawables(order);
        // A handle that is neither listed nor kept was never saved with
        // keeping on; it cannot come back, and its state is skipped.
        std::size_t listed = 0;
        // listed moves on only when the handles match, which keeps nodes and states paired across
        // gaps. With saved handles 7, 8, 9 and only 7 and 9 listed, i = 1 is passed over and 9
        // gets states[2]; pairing by position would give it the state of 8.
        for (std::size_t i = 0; i < order.size() && listed < nodes.size(); ++i)
            if (nodes[listed].handle() == order[i].handle)
                bring_back(nodes[listed++], order[i], states[i]);
        return;
    }
    // The orders are equal here, so node i belongs to entry i without a search.
    for (std::size_t i = 0; i < nodes.size(); ++i) bring_back(nodes[i], order[i], states[i]);
}

}  // namespace fw
