#include "core/render_list.hpp"

#include <algorithm>

#include "core/covered_layers.hpp"
#include "core/engine.hpp"
#include "core/letterbox.hpp"
#include "core/screen_pass.hpp"
#include "core/settings.hpp"
#include "core/shape_outline.hpp"
#include "core/unseen_nodes.hpp"
#include "core/world_pass.hpp"

namespace fw {

RenderList render_list;

namespace {
RemovedNodeKeeper* removed_node_keeper = nullptr;
}  // namespace

void set_removed_node_keeper(RemovedNodeKeeper* keeper) {
    removed_node_keeper = keeper;
}

const void* RenderNode::handle() const {
    return std::visit([](const auto& p) -> const void* { return p.get(); }, object);
}

namespace {
int open_batches = 0;
}  // namespace

RenderBatch::RenderBatch() {
    ++open_batches;
}

RenderBatch::~RenderBatch() {
    if (--open_batches > 0) return;
    auto& nodes = render_list.nodes;
    if (nodes.empty()) return;
    // The head stays first, as add_node keeps it.
    std::stable_sort(nodes.begin() + 1, nodes.end(),
                     [](const RenderNode& a, const RenderNode& b) { return a.depth > b.depth; });
}

void add_node(OwnedDrawable object, float depth) {
    auto& nodes = render_list.nodes;
    if (open_batches > 0) {
        nodes.push_back(RenderNode{std::move(object), depth});
        return;
    }
    // After the head the nodes are sorted by non-increasing depth, so the
    // first node drawn in front of the new one (strictly lower depth) is
    // found by halving: a level start adds its thousands of sprites in
    // n log n, not n squared.
    const auto after_head = nodes.empty() ? nodes.begin() : nodes.begin() + 1;
    const auto at = std::partition_point(
        after_head, nodes.end(), [depth](const RenderNode& n) { return !(n.depth < depth); });
    nodes.insert(at, RenderNode{std::move(object), depth});
}

namespace {
std::vector<RenderNode>::iterator find_node(const void* object) {
    auto& nodes = render_list.nodes;
    if (!object || nodes.empty()) return nodes.end();
    return std::find_if(nodes.begin() + 1, nodes.end(),
                        [object](const RenderNode& n) { return n.handle() == object; });
}
}  // namespace

void remove_drawable(const void* object) {
    auto it = find_node(object);
    if (it == render_list.nodes.end()) return;
    if (removed_node_keeper) {
        removed_node_keeper->keep(std::move(*it));
    } else if (auto* sprite = std::get_if<std::unique_ptr<sf::Sprite>>(&it->object);
               sprite && render_list.spare_sprites.size() < SPARE_SPRITE_CAP) {
        render_list.spare_sprites.push_back(std::move(*sprite));
    }
    render_list.nodes.erase(it);
}

void set_drawable_depth(const void* object, float depth) {
    auto it = find_node(object);
    if (it == render_list.nodes.end() || it->depth == depth) return;
    OwnedDrawable moved = std::move(it->object);
    render_list.nodes.erase(it);
    add_node(std::move(moved), depth);
}

namespace {

// A new picture at its place and uniform scale, listed at depth.
template <class Sprite>
Sprite* place_new(std::unique_ptr<Sprite> sprite, sf::Vector2f position, float scale, float depth) {
    sprite->setPosition(position);
    sprite->setScale(scale, scale);
    return add_drawable(std::move(sprite), depth);
}

}  // namespace

sf::Sprite* make_sprite(const sf::Texture* texture, sf::Vector2f position, float scale,
                        float depth) {
    std::unique_ptr<sf::Sprite> sprite;
    if (render_list.spare_sprites.empty()) {
        sprite = std::make_unique<sf::Sprite>();
    } else {
        sprite = std::move(render_list.spare_sprites.back());
        render_list.spare_sprites.pop_back();
        *sprite = sf::Sprite();  // nothing of its last use remains
    }
    if (texture) sprite->setTexture(*texture, true);
    return place_new(std::move(sprite), position, scale, depth);
}

ChunkedSprite* make_chunked_sprite(const ChunkedTexture* texture, sf::Vector2f position,
                                   float scale, float depth) {
    auto sprite = std::make_unique<ChunkedSprite>();
    if (texture) sprite->setTexture(*texture);
    return place_new(std::move(sprite), position, scale, depth);
}

sf::Sprite* set_background(const sf::Texture* texture, float scale) {
    auto& nodes = render_list.nodes;
    if (nodes.empty() || nodes.front().depth != BACKGROUND_DEPTH ||
        nodes.front().kind() != DRAW_SPRITE) {
        nodes.insert(nodes.begin(), RenderNode{std::make_unique<sf::Sprite>(), BACKGROUND_DEPTH});
    }
    auto& head = *std::get<std::unique_ptr<sf::Sprite>>(nodes.front().object);
    if (texture) {
        head.setTexture(*texture, true);
    } else {
        // A sprite cannot drop its texture, so a fresh one takes its place,
        // keeping everything but the picture.
        sf::Sprite bare;
        bare.setColor(head.getColor());
        bare.setPosition(head.getPosition());
        bare.setOrigin(head.getOrigin());
        bare.setRotation(head.getRotation());
        head = bare;
    }
    head.setScale(scale, scale);
    return &head;
}

sf::Color light_scaled(sf::Color c, float light_level) {
    auto scale = [light_level](sf::Uint8 channel) {
        return static_cast<sf::Uint8>(static_cast<int>(static_cast<float>(channel) * light_level));
    };
    return sf::Color(scale(c.r), scale(c.g), scale(c.b), c.a);
}

namespace {

template <class Shape>
void draw_shape_lit(sf::RenderTarget& target, Shape& shape, float light) {
    if (draw_only_what_shows && shape.getFillColor().a == 0) {
        draw_outline_alone(target, shape, light_scaled(shape.getOutlineColor(), light));
        return;
    }
    const sf::Color fill = shape.getFillColor();
    const sf::Color outline = shape.getOutlineColor();
    shape.setFillColor(light_scaled(fill, light));
    shape.setOutlineColor(light_scaled(outline, light));
    target.draw(shape);
    shape.setFillColor(fill);
    shape.setOutlineColor(outline);
}

// Draws one node; the stored colours are restored right after the draw.
struct NodeDrawer {
    sf::RenderTarget& target;
    float light;

    template <class Sprite>
    void draw_sprite_lit(Sprite& s) const {
        const sf::Color c = s.getColor();
        s.setColor(light_scaled(c, light));
        target.draw(s);
        s.setColor(c);
    }
    void operator()(const std::unique_ptr<sf::Sprite>& s) const { draw_sprite_lit(*s); }
    void operator()(const std::unique_ptr<ChunkedSprite>& s) const { draw_sprite_lit(*s); }
    void operator()(const std::unique_ptr<sf::Text>& t) const {
        const sf::Color c = t->getFillColor();
        t->setFillColor(light_scaled(c, light));
        target.draw(*t);
        t->setFillColor(c);
    }
    void operator()(const std::unique_ptr<sf::View>&) const {}
    void operator()(const std::unique_ptr<sf::RectangleShape>& s) const {
        draw_shape_lit(target, *s, light);
    }
    void operator()(const std::unique_ptr<sf::CircleShape>& s) const {
        draw_shape_lit(target, *s, light);
    }
    void operator()(const std::unique_ptr<sf::ConvexShape>& s) const {
        draw_shape_lit(target, *s, light);
    }
    void operator()(const std::unique_ptr<sf::VertexArray>& v) const { target.draw(*v); }
    void operator()(const std::unique_ptr<sf::VertexBuffer>& v) const { target.draw(*v); }
};

}  // namespace

namespace {

const sf::Color CLEAR_COLOUR(0, 0, 255, 255);
const sf::Color BAR_COLOUR(0, 0, 0, 255);

// The logical screen's own clear where bars surround it: only its area.
void fill_screen_area(sf::RenderTarget& target, const sf::View& screen_view) {
    sf::RectangleShape area(screen_view.getSize());
    area.setPosition(screen_view.getCenter() - screen_view.getSize() / 2.0f);
    area.setFillColor(CLEAR_COLOUR);
    target.setView(screen_view);
    target.draw(area, sf::RenderStates(sf::BlendNone));
}

// Draws the nodes from first on. The nodes up to each view node are drawn with
// that view; each view node switches back to the screen view.
void draw_nodes_from(sf::RenderTarget& target, const sf::View& screen_view, std::size_t first) {
    const NodeDrawer drawer{target, settings.light_level};
    auto& nodes = render_list.nodes;
    bool view_pending = true;
    for (std::size_t i = first; i < nodes.size(); ++i) {
        if (view_pending) {
            for (std::size_t j = i; j < nodes.size(); ++j) {
                if (nodes[j].kind() == DRAW_VIEW) {
                    target.setView(*std::get<std::unique_ptr<sf::View>>(nodes[j].object));
                    break;
                }
            }
            view_pending = false;
        }
        if (nodes[i].kind() == DRAW_VIEW) {
            target.setView(screen_view);
            view_pending = true;
            continue;
        }
        if (draw_only_what_shows && leaves_no_pixel(nodes[i])) continue;
        std::visit(drawer, nodes[i].object);
    }
}

std::size_t first_view_node() {
    const auto& nodes = render_list.nodes;
    auto it = std::find_if(nodes.begin(), nodes.end(),
                           [](const RenderNode& n) { return n.kind() == DRAW_VIEW; });
    return static_cast<std::size_t>(it - nodes.begin());
}

// The first picture that hides what is drawn before it, at or after first.
std::size_t first_cover(std::size_t first, std::size_t end) {
    const auto& nodes = render_list.nodes;
    for (std::size_t i = first; i < end; ++i) {
        const auto* picture = std::get_if<std::unique_ptr<ChunkedSprite>>(&nodes[i].object);
        if (picture && hides_what_is_behind(**picture)) return i;
    }
    return end;
}

// The world nodes into the pass; the sprites behind the first picture that
// hides them are drawn only where it leaves them open.
void draw_world_nodes(sf::RenderTarget& pass, std::size_t view_index, const WorldPassArea& area) {
    const auto& nodes = render_list.nodes;
    const NodeDrawer drawer{pass, settings.light_level};
    const std::size_t cover = draw_only_what_shows ? first_cover(0, view_index) : view_index;
    static std::vector<sf::FloatRect> open;  // reused from frame to frame
    open.clear();
    if (cover < view_index)
        uncovered_parts(*std::get<std::unique_ptr<ChunkedSprite>>(nodes[cover].object),
                        {area.origin, sf::Vector2f(area.size)}, open);
    const sf::FloatRect shown(area.origin, sf::Vector2f(area.size));
    for (std::size_t i = 0; i < view_index; ++i) {
        if (draw_only_what_shows && (leaves_no_pixel(nodes[i]) || lies_outside(nodes[i], shown)))
            continue;
        const auto* sprite = std::get_if<std::unique_ptr<sf::Sprite>>(&nodes[i].object);
        if (cover < view_index && i < cover && sprite && (*sprite)->getRotation() == 0)
            draw_sprite_within(pass, **sprite, light_scaled((*sprite)->getColor(), drawer.light),
                               open);
        else
            std::visit(drawer, nodes[i].object);
    }
}

// The world nodes (those before the scene view) into the world pass; false
// when the pass does not apply and nothing was drawn.
bool draw_world_nodes_scaled(sf::RenderTarget& target, std::size_t view_index) {
    const auto& nodes = render_list.nodes;
    if (view_index >= nodes.size()) return false;
    const sf::View& scene = *std::get<std::unique_ptr<sf::View>>(nodes[view_index].object);
    const sf::IntRect shown = target.getViewport(scene);
    if (!world_pass_applies(scene, sf::Vector2u(static_cast<unsigned>(shown.width),
                                                static_cast<unsigned>(shown.height))))
        return false;
    const WorldPassArea area = world_pass_area(scene);
    if (!begin_world_pass(area, CLEAR_COLOUR)) return false;
    draw_world_nodes(engine().world_pass.texture, view_index, area);
    target.setView(scene);
    finish_world_pass(target, area);
    return true;
}

// Every node but the views, those marked in_pass or those not, with the
// target's view as it is (the screen pass runs only when every view shows the
// logical screen, so one view draws them all).
void draw_marked_nodes(sf::RenderTarget& target, const std::vector<char>& in_pass, char marked) {
    const NodeDrawer drawer{target, settings.light_level};
    const auto& nodes = render_list.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (in_pass[i] != marked || nodes[i].kind() == DRAW_VIEW) continue;
        if (draw_only_what_shows && leaves_no_pixel(nodes[i])) continue;
        std::visit(drawer, nodes[i].object);
    }
}

// The screens' grid art into the pass, scaled onto the screen area once, and
// every other node over it at the target's resolution; false when the pass
// does not apply and nothing was drawn.
bool draw_screen_art_scaled(sf::RenderTarget& target, const sf::View& screen_view) {
    if (!draw_screen_art_in_pass || !screen_pass_applies(render_list)) return false;
    static std::vector<char> in_pass;  // reused from frame to frame
    choose_screen_pass_nodes(render_list, in_pass);
    const sf::FloatRect screen({0, 0}, LOGICAL_SCREEN_SIZE);
    if (!begin_pass(screen, SCREEN_PASS_SIZE, CLEAR_COLOUR)) return false;
    draw_marked_nodes(engine().world_pass.texture, in_pass, 1);
    target.setView(screen_view);
    finish_pass(target, screen, SCREEN_PASS_SIZE);
    draw_marked_nodes(target, in_pass, 0);
    return true;
}

}  // namespace

void draw_render_list(sf::RenderTarget& target, const sf::View* default_view) {
    draw_nodes_from(target, default_view ? *default_view : target.getDefaultView(), 0);
}

void draw_render_list_scaled(sf::RenderTarget& target, const sf::View* default_view) {
    const sf::View& screen_view = default_view ? *default_view : target.getDefaultView();
    const bool bars = screen_view.getViewport() != sf::FloatRect(0, 0, 1, 1);
    if (bars) target.clear(BAR_COLOUR);
    const std::size_t view_index = first_view_node();
    if (draw_world_nodes_scaled(target, view_index)) {
        // The pass covered the whole screen area, opaque; the screen nodes follow.
        draw_nodes_from(target, screen_view, view_index);
        return;
    }
    // The pass covers the screen area, opaque, as the world pass does.
    if (draw_screen_art_scaled(target, screen_view)) return;
    if (bars)
        fill_screen_area(target, screen_view);
    else
        target.clear(CLEAR_COLOUR);
    draw_nodes_from(target, screen_view, 0);
}

void draw_letterboxed(sf::RenderTarget& target) {
    const Letterbox box = letterbox_for(target.getSize());
    const sf::FloatRect viewport = box.viewport();
    for (RenderNode& node : render_list.nodes)
        if (node.kind() == DRAW_VIEW)
            std::get<std::unique_ptr<sf::View>>(node.object)->setViewport(viewport);
    const sf::View screen_view = logical_screen_view(box);
    draw_render_list_scaled(target, &screen_view);
}

void draw_frame(const sf::Drawable* overlay) {
    sf::RenderWindow& window = engine().window;
    if (!window.isOpen()) return;
    // The full-screen toggle re-creates the window, so this is set every frame.
    window.setVerticalSyncEnabled(true);
    draw_letterboxed(window);
    if (overlay) {
        window.setView(logical_screen_view(letterbox_for(window.getSize())));
        window.draw(*overlay);
    }
    window.display();
}

void release_render_list() {
    render_list.nodes.clear();
    if (removed_node_keeper) removed_node_keeper->release();
    removed_node_keeper = nullptr;
    render_list.spare_sprites.clear();
}

}  // namespace fw
