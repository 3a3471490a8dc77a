#include "core/render_list.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/covered_layers.hpp"
#include "core/engine.hpp"
#include "core/letterbox.hpp"
#include "core/screen_pass.hpp"
#include "core/settings.hpp"
#include "core/shape_outline.hpp"
#include "core/sprite_trim.hpp"
#include "core/static_layers.hpp"
#include "core/unseen_nodes.hpp"
#include "core/world_pass.hpp"

namespace fw {

RenderList render_list;

void refuse_stale_handle(RenderHandle h) {
    if (h.slot == RenderHandle::NO_SLOT) {
        std::fprintf(stderr, "render list: a null handle was used\n");
    } else if (h.slot >= render_list.slots.size()) {
        std::fprintf(stderr, "render list: a handle to slot %u was used, which was never made\n",
                     h.slot);
    } else {
        std::fprintf(stderr,
                     "render list: a stale handle was used: slot %u, generation %u, whose "
                     "drawable was removed (the slot is at generation %u)\n",
                     h.slot, h.generation, render_list.slots[h.slot].generation);
    }
    std::abort();
}

RenderHandle RenderNode::handle() const {
    return {slot, render_list.slots[slot].generation};
}

namespace {

int open_batches = 0;

std::uint32_t pop(std::vector<std::uint32_t>& free) {
    const std::uint32_t slot = free.back();
    free.pop_back();
    return slot;
}

// A slot holding nothing, for a new drawable.
std::uint32_t empty_slot() {
    if (!render_list.empty_slots.empty()) return pop(render_list.empty_slots);
    render_list.slots.emplace_back();
    return static_cast<std::uint32_t>(render_list.slots.size() - 1);
}

void occupy(std::uint32_t slot, const OwnedDrawable& object) {
    RenderSlot& s = render_list.slots[slot];
    s.object = std::visit([](const auto& p) -> void* { return p.get(); }, object);
    s.use = SlotUse::LISTED;
}

// Moves a freed slot's generation on, so every handle to what it held goes
// stale; false when the generations ran out and the slot is retired.
bool move_on(RenderSlot& s) {
    s.object = nullptr;
    if (s.generation == UINT32_MAX) {
        s.waiting = OwnedDrawable{};
        s.use = SlotUse::RETIRED;
        return false;
    }
    ++s.generation;
    return true;
}

// Frees a slot for reuse; a sprite waits in it as a spare.
void free_for_reuse(std::uint32_t slot, OwnedDrawable object) {
    RenderSlot& s = render_list.slots[slot];
    if (!move_on(s)) return;
    const auto* sprite = std::get_if<std::unique_ptr<sf::Sprite>>(&object);
    if (sprite && *sprite && render_list.spare_slots.size() < SPARE_SPRITE_CAP) {
        s.waiting = std::move(object);
        s.use = SlotUse::SPARE;
        render_list.spare_slots.push_back(slot);
    } else {
        s.waiting = OwnedDrawable{};
        s.use = SlotUse::EMPTY;
        render_list.empty_slots.push_back(slot);
    }
}

// A drawable has left the list: it waits in its slot while keeping is on.
void unlist(std::uint32_t slot, OwnedDrawable object) {
    if (!render_list.keeping) {
        free_for_reuse(slot, std::move(object));
        return;
    }
    RenderSlot& s = render_list.slots[slot];
    s.object = nullptr;
    s.waiting = std::move(object);
    s.use = SlotUse::KEPT;
    ++render_list.kept_count;
}

void free_kept(std::uint32_t slot) {
    OwnedDrawable waiting = std::move(render_list.slots[slot].waiting);
    --render_list.kept_count;
    free_for_reuse(slot, std::move(waiting));
}

void insert_node(RenderNode node) {
    auto& nodes = render_list.nodes;
    if (open_batches > 0) {
        nodes.push_back(std::move(node));
        return;
    }
    // After the head the nodes are sorted by non-increasing depth, so the
    // first node drawn in front of the new one (strictly lower depth) is
    // found by halving: a level start adds its thousands of sprites in
    // n log n, not n squared.
    const auto after_head = nodes.empty() ? nodes.begin() : nodes.begin() + 1;
    const float depth = node.depth;
    const auto at = std::partition_point(
        after_head, nodes.end(), [depth](const RenderNode& n) { return !(n.depth < depth); });
    nodes.insert(at, std::move(node));
}

RenderHandle list_in(std::uint32_t slot, OwnedDrawable object, float depth) {
    occupy(slot, object);
    insert_node(RenderNode{std::move(object), depth, slot});
    return {slot, render_list.slots[slot].generation};
}

std::vector<RenderNode>::iterator find_node(RenderHandle h) {
    auto& nodes = render_list.nodes;
    if (!listed_object(h)) return nodes.end();
    return std::find_if(nodes.begin() + 1, nodes.end(),
                        [h](const RenderNode& n) { return n.slot == h.slot; });
}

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

RenderHandle add_node(OwnedDrawable object, float depth) {
    return list_in(empty_slot(), std::move(object), depth);
}

void remove_drawable(RenderHandle h) {
    auto it = find_node(h);
    if (it == render_list.nodes.end()) return;
    OwnedDrawable object = std::move(it->object);
    render_list.nodes.erase(it);
    unlist(h.slot, std::move(object));
}

void set_drawable_depth(RenderHandle h, float depth) {
    auto it = find_node(h);
    if (it == render_list.nodes.end() || it->depth == depth) return;
    RenderNode moved = std::move(*it);
    render_list.nodes.erase(it);
    moved.depth = depth;
    insert_node(std::move(moved));
}

std::size_t spare_sprite_count() {
    return render_list.spare_slots.size();
}

namespace {

// A new picture at its place and uniform scale.
template <class Sprite>
void place(Sprite& sprite, sf::Vector2f position, float scale) {
    sprite.setPosition(position);
    sprite.setScale(scale, scale);
}

}  // namespace

SpriteHandle make_sprite(const sf::Texture* texture, sf::Vector2f position, float scale,
                         float depth) {
    std::unique_ptr<sf::Sprite> sprite;
    std::uint32_t slot = 0;
    if (render_list.spare_slots.empty()) {
        slot = empty_slot();
        sprite = std::make_unique<sf::Sprite>();
    } else {
        slot = pop(render_list.spare_slots);
        sprite = std::move(std::get<std::unique_ptr<sf::Sprite>>(render_list.slots[slot].waiting));
        *sprite = sf::Sprite();  // nothing of its last use remains
    }
    if (texture) sprite->setTexture(*texture, true);
    place(*sprite, position, scale);
    return SpriteHandle(list_in(slot, std::move(sprite), depth));
}

ChunkedSpriteHandle make_chunked_sprite(const ChunkedTexture* texture, sf::Vector2f position,
                                        float scale, float depth) {
    auto sprite = std::make_unique<ChunkedSprite>();
    if (texture) sprite->setTexture(*texture);
    place(*sprite, position, scale);
    return add_drawable(std::move(sprite), depth);
}

SpriteHandle set_background(const sf::Texture* texture, float scale) {
    auto& nodes = render_list.nodes;
    if (nodes.empty() || nodes.front().depth != BACKGROUND_DEPTH ||
        nodes.front().kind() != DRAW_SPRITE) {
        const std::uint32_t slot = empty_slot();
        RenderNode head{std::make_unique<sf::Sprite>(), BACKGROUND_DEPTH, slot};
        occupy(slot, head.object);
        nodes.insert(nodes.begin(), std::move(head));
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
    return SpriteHandle(nodes.front().handle());
}

void keep_removed_drawables(bool keep) {
    render_list.keeping = keep;
    if (keep) return;
    for (std::uint32_t i = 0; i < render_list.slots.size(); ++i)
        if (render_list.slots[i].use == SlotUse::KEPT) free_kept(i);
}

std::size_t kept_drawable_count() {
    return render_list.kept_count;
}

bool is_kept_drawable(RenderHandle h) {
    if (h.slot >= render_list.slots.size()) return false;
    const RenderSlot& s = render_list.slots[h.slot];
    return s.use == SlotUse::KEPT && s.generation == h.generation;
}

void discard_kept_drawables(const std::function<bool(RenderHandle)>& needed) {
    for (std::uint32_t i = 0; i < render_list.slots.size(); ++i) {
        const RenderSlot& s = render_list.slots[i];
        if (s.use == SlotUse::KEPT && !needed({i, s.generation})) free_kept(i);
    }
}

void relist_drawables(std::span<const NodePlace> order) {
    auto& nodes = render_list.nodes;
    // Everything listed waits first; the order then takes back its own.
    const bool keeping = render_list.keeping;
    render_list.keeping = true;
    for (RenderNode& n : nodes) unlist(n.slot, std::move(n.object));
    nodes.clear();
    nodes.reserve(order.size());
    for (const NodePlace& p : order) {
        if (!is_kept_drawable(p.handle)) continue;
        RenderSlot& s = render_list.slots[p.handle.slot];
        --render_list.kept_count;
        RenderNode node{std::move(s.waiting), p.depth, p.handle.slot};
        occupy(p.handle.slot, node.object);
        nodes.push_back(std::move(node));
    }
    if (!keeping) keep_removed_drawables(false);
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
    void operator()(const std::unique_ptr<sf::Sprite>& s) const {
        const sf::Color c = s->getColor();
        s->setColor(light_scaled(c, light));
        if (draw_only_what_shows)
            draw_sprite_trimmed(target, *s);
        else
            target.draw(*s);
        s->setColor(c);
    }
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

// The world nodes [from, to) into the pass; the sprites before `behind` (those
// behind the first picture that hides them) only where it leaves them open.
void draw_world_range(sf::RenderTarget& pass, std::size_t from, std::size_t to, std::size_t behind,
                      const std::vector<sf::FloatRect>& open, const sf::FloatRect& shown) {
    const auto& nodes = render_list.nodes;
    const NodeDrawer drawer{pass, settings.light_level};
    for (std::size_t i = from; i < to; ++i) {
        if (draw_only_what_shows && (leaves_no_pixel(nodes[i]) || lies_outside(nodes[i], shown)))
            continue;
        const auto* sprite = std::get_if<std::unique_ptr<sf::Sprite>>(&nodes[i].object);
        if (i < behind && sprite && (*sprite)->getRotation() == 0)
            draw_sprite_within(pass, **sprite, light_scaled((*sprite)->getColor(), drawer.light),
                               open);
        else
            std::visit(drawer, nodes[i].object);
    }
}

// The world nodes into the pass: the layers up to the cover from the copy
// kept of them when they have not changed, the rest drawn.
void draw_world_nodes(sf::RenderTarget& pass, std::size_t view_index, const WorldPassArea& area) {
    const auto& nodes = render_list.nodes;
    const sf::FloatRect shown(area.origin, sf::Vector2f(area.size));
    const std::size_t cover = draw_only_what_shows ? first_cover(0, view_index) : view_index;
    if (cover == view_index) {
        draw_world_range(pass, 0, view_index, 0, {}, shown);
        return;
    }
    static std::vector<std::uint8_t> key;  // reused from frame to frame
    static_layers_key(nodes, cover, area, settings.light_level, key);
    const bool restored = restore_static_layers(key, area);
    if (!restored) {
        static std::vector<sf::FloatRect> open;
        uncovered_parts(*std::get<std::unique_ptr<ChunkedSprite>>(nodes[cover].object), shown,
                        open);
        draw_world_range(pass, 0, cover + 1, cover, open, shown);
    }
    note_static_layers(key, area, !restored);
    draw_world_range(pass, cover + 1, view_index, 0, {}, shown);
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
    auto& list = render_list;
    list.nodes.clear();
    list.keeping = false;
    list.kept_count = 0;
    list.spare_slots.clear();
    list.empty_slots.clear();
    // Every slot is emptied, lower slots reused first; those that held a
    // drawable move on a generation, as at any removal.
    for (std::uint32_t i = static_cast<std::uint32_t>(list.slots.size()); i-- > 0;) {
        RenderSlot& s = list.slots[i];
        const bool held = s.use == SlotUse::LISTED || s.use == SlotUse::KEPT;
        s.waiting = OwnedDrawable{};
        if (s.use == SlotUse::RETIRED || (held && !move_on(s))) continue;
        s.use = SlotUse::EMPTY;
        list.empty_slots.push_back(i);
    }
}

}  // namespace fw
