/*
 * Copies the render list into flat records and later puts it back. Saving reads each node through
 * StateReader; restoring first compares handles and depths, then either writes changed properties
 * in place or rebuilds the list from its present nodes and the kept ones. The store of kept nodes
 * is shared: the render list fills it while it is installed as keeper, a rebuild takes from it and
 * adds to it. Keeping must therefore be on before a node that a moment names is removed.
 * StateReader and StateWriter must mirror each other field by field.
 */
#include "support/render_moment.hpp"

#include <cstring>
#include <unordered_map>

namespace fw {

namespace {

// The removed nodes, by handle, while keeping is on.
class KeptNodes final : public RemovedNodeKeeper {
  public:
    // Holds the nodes by value, and they own their drawables, so a removed object stays alive
    // until its entry is erased.
    std::unordered_map<const void*, RenderNode> nodes;
    void keep(RenderNode&& node) override { nodes.emplace(node.handle(), std::move(node)); }
    void release() override { nodes.clear(); }
};

KeptNodes kept;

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

// Truncates towards zero, which loses nothing for rectangles StateReader converted from a sprite's
// whole-pixel texture rectangle.
sf::IntRect whole(const sf::FloatRect& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width),
            static_cast<int>(r.height)};
}

// Reads and writes the kept properties of each kind of object.
struct StateReader {
    // Fields a kind does not use keep their defaults, so two readings of an unchanged object have
    // the same bytes.
    DrawnState& d;
    void operator()(const std::unique_ptr<sf::Sprite>& s) const {
        read_transform(*s, d);
        d.colour = s->getColor();
        d.rect = sf::FloatRect(s->getTextureRect());
        d.texture = s->getTexture();
    }
    void operator()(const std::unique_ptr<sf::Text>& t) const {
        read_transform(*t, d);
        d.colour = t->getFillColor();
        d.outline = t->getOutlineColor();
        d.thickness = t->getOutlineThickness();
        // A size of 24 travels as 24.0 in rect.width, and StateWriter casts it back.
        d.rect.width = static_cast<float>(t->getCharacterSize());
    }
    void operator()(const std::unique_ptr<sf::View>& v) const {
        d.position = v->getCenter();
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
        d.rect.height = static_cast<float>(s->getPointCount());
    }
    void operator()(const std::unique_ptr<sf::ConvexShape>& s) const {
        read_transform(*s, d);
        read_shape(*s, d);
    }
    // Vertex arrays and buffers record nothing: only their depth and their place in the list come
    // back.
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
        // Set after the texture, because setTexture can reset the rectangle to the whole picture
        // on a sprite that had no texture before.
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
void bring_back(RenderNode& node, const NodeRef& ref, const DrawnState& state) {
    // Depth belongs to the node and is not part of DrawnState, so the comparison below would miss
    // a change in it.
    node.depth = ref.depth;
    // The comparison is by bits, so 0.0 and -0.0 count as different; that costs one needless write
    // and nothing else.
    const DrawnState now = drawn_state(node);
    if (std::memcmp(&now, &state, sizeof state) != 0) apply_drawn_state(node, state);
}

// Depths are compared exactly: one changed depth is enough to send the restore through the full
// rebuild.
bool same_order(const std::vector<RenderNode>& nodes, std::span<const NodeRef> order) {
    if (nodes.size() != order.size()) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].handle() != order[i].handle || nodes[i].depth != order[i].depth) return false;
    }
    return true;
}

// The saved node from the old list (mostly in the same order) or the kept ones.
bool take_node(std::vector<RenderNode>& old, std::vector<bool>& taken, std::size_t& next,
               const void* handle, RenderNode& out) {
    while (next < old.size() && taken[next]) ++next;
    // The cheap guess comes first: the next untaken node is the wanted one. With old nodes A, B, C
    // and saved order A, C, A matches at once; for C the guess is B, so the kept nodes are tried,
    // then the scan finds C. B stays untaken, and next stays on it.
    if (next < old.size() && old[next].handle() == handle) {
        taken[next] = true;
        out = std::move(old[next]);
        return true;
    }
    auto found = kept.nodes.find(handle);
    if (found != kept.nodes.end()) {
        out = std::move(found->second);
        kept.nodes.erase(found);
        return true;
    }
    // Everything before next is already taken, so the scan can start there.
    for (std::size_t i = next; i < old.size(); ++i) {
        if (!taken[i] && old[i].handle() == handle) {
            // Marks the slot as moved out, so it is neither matched again nor put among the kept
            // nodes afterwards.
            taken[i] = true;
            out = std::move(old[i]);
            return true;
        }
    }
    return false;
}

void rebuild_order(std::span<const NodeRef> order, std::span<const DrawnState> states) {
    std::vector<RenderNode> old = std::move(render_list.nodes);
    std::vector<RenderNode>& nodes = render_list.nodes;
    // Gives the moved-from vector a definite empty state before it is filled again.
    nodes.clear();
    nodes.reserve(order.size());
    std::vector<bool> taken(old.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        RenderNode node;
        // A handle that is neither listed nor kept was never saved with
        // keeping on; it cannot come back.
        if (!take_node(old, taken, next, order[i].handle, node)) continue;
        // A node from the kept ones still has the properties it had when removed, so it needs its
        // saved state too. Both spans are indexed by i, so a skipped handle does not shift the
        // pairing.
        bring_back(node, order[i], states[i]);
        nodes.push_back(std::move(node));
    }
    // Nodes that appeared after the moment was saved are kept instead of destroyed, so restoring a
    // later moment can find them again.
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (!taken[i]) kept.nodes.emplace(old[i].handle(), std::move(old[i]));
    }
}

}  // namespace

DrawnState drawn_state(const RenderNode& node) {
    DrawnState d;
    std::visit(StateReader{d}, node.object);
    return d;
}

// The state must come from an object of the same kind, as the fields change meaning between kinds:
// a view's size in scale would stretch a sprite.
void apply_drawn_state(RenderNode& node, const DrawnState& state) {
    std::visit(StateWriter{state}, node.object);
}

// Once keeping is turned off, a moment that names a removed node can still be restored, but that
// node is left out of the list.
void keep_removed_drawables(bool keep) {
    set_removed_node_keeper(keep ? &kept : nullptr);
    if (!keep) kept.nodes.clear();
}

std::size_t kept_drawable_count() {
    return kept.nodes.size();
}

bool is_kept_drawable(const void* handle) {
    return kept.nodes.count(handle) != 0;
}

// Both vectors grow in step, so index i means the same node in each.
void save_render_list(RenderMoment& out) {
    out.order.clear();
    out.states.clear();
    for (const RenderNode& node : render_list.nodes) {
        out.order.push_back({node.handle(), node.depth, 0});
        out.states.push_back(drawn_state(node));
    }
}

// states must be as long as order, since both paths below index it by the position in order.
void restore_render_list(std::span<const NodeRef> order, std::span<const DrawnState> states) {
    std::vector<RenderNode>& nodes = render_list.nodes;
    if (!same_order(nodes, order)) {
        rebuild_order(order, states);
        return;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) bring_back(nodes[i], order[i], states[i]);
}

// Asks only about kept nodes; those still in the render list are not touched.
void discard_kept_drawables(const std::function<bool(const void*)>& needed) {
    std::erase_if(kept.nodes, [&](const auto& entry) { return !needed(entry.first); });
}

}  // namespace fw
