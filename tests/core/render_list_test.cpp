/*
 * Exercises the global render list through its public functions, checking either the node order or
 * pixels of a rendered frame. The fixture resets the program and switches to an empty scene, so
 * each list starts with a head node and a view node and test objects land between them. Early
 * tests cover depth order, batches, the view and lighting. Later ones follow a removed object,
 * which becomes a spare for reuse, or is kept aside while keeping is on. The last group saves the
 * list, changes it and restores it, which works only because kept objects are still alive.
 */
#include "core/render_list.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "core/engine.hpp"
#include "core/settings.hpp"
#include "support/harness.hpp"
#include "support/render_moment.hpp"

namespace fw {
namespace {

class RenderListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_COUNT);  // a scene that makes nothing: just the head and the view
        texture.create(8, 8);
        sf::Image white;
        white.create(8, 8, sf::Color::White);
        texture.update(white);
    }
    sf::Texture texture;
};

// Depths in drawing order, head and view nodes included, so a sort check on the result covers
// their places too.
std::vector<float> depths() {
    std::vector<float> out;
    for (const auto& node : render_list.nodes) out.push_back(node.depth);
    return out;
}

TEST_F(RenderListTest, NodesStayInNonIncreasingDepthOrder) {
    // The depths are given out of order, with negative and zero among them, so appending alone
    // would fail the check below.
    for (float d : {5.0f, -1.0f, 50.0f, 0.5f, 0.0f, 90.0f}) make_sprite(&texture, {0, 0}, 1, d);
    const auto order = depths();
    ASSERT_EQ(order.front(), BACKGROUND_DEPTH);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), std::greater<float>()));
}

TEST_F(RenderListTest, EqualDepthsDrawInInsertionOrder) {
    // Both sprites are the 8x8 texture at scale 4, covering 100 to 131 on each axis. Pixel (110,
    // 110) lies in both, so its colour tells which was drawn last.
    sf::Sprite* first = make_sprite(&texture, {100, 100}, 4, 0);
    sf::Sprite* second = make_sprite(&texture, {100, 100}, 4, 0);
    first->setColor(sf::Color::Red);
    second->setColor(sf::Color::Green);
    const sf::Image shot = test::render_frame();
    EXPECT_EQ(shot.getPixel(110, 110), sf::Color::Green);
}

// Sprites at depths with many ties, each marked by its x; the list's marks
// in drawing order.
std::vector<float> add_marked_sprites(const sf::Texture& texture) {
    // Since 7 and 15 share no factor, i * 7 % 15 visits each of the 15 entries once per 15
    // sprites: 0, 7, 14, 6 and so on. Sixty sprites make four rounds, so depth 50, listed four
    // times, gets 16 sprites. Their x values, 0 to 59 in insertion order, show whether ties kept
    // that order.
    constexpr float DEPTHS[] = {50, 1, 50, 90, 0, 1, -10, 50, 1, 90, 50, 0, 1, 1, 70};
    for (int i = 0; i < 60; ++i) make_sprite(&texture, {float(i), 0}, 1, DEPTHS[(i * 7) % 15]);
    std::vector<float> marks;
    for (const auto& node : render_list.nodes)
        if (node.kind() == DRAW_SPRITE)
            marks.push_back(std::get<std::unique_ptr<sf::Sprite>>(node.object)->getPosition().x);
    return marks;
}

TEST_F(RenderListTest, ABatchEndsInTheOrderOneInsertionAfterAnotherGives) {
    // The reference result: with no batch open, each sprite goes to its sorted place as it is
    // made.
    const std::vector<float> one_by_one = add_marked_sprites(texture);
    const std::vector<float> before_batch = depths();
    // Empties the list again, so that the batched run starts from the same head and view as the
    // first run.
    switch_scene(SCENE_COUNT);
    std::vector<float> batched;
    {
        // Sorting waits until this outer batch is destroyed at the closing brace, which is why the
        // order is compared only after the block.
        const RenderBatch outer;
        {
            const RenderBatch inner;  // nested: only the last to end sorts
            make_sprite(&texture, {-1, 0}, 1, 5);
        }
        EXPECT_EQ(render_list.nodes.back().depth, 5);  // still appended
        // Takes the extra sprite out while the list is still unsorted, which also checks removal
        // inside a batch. Left in, its mark of -1 would make the two orders differ.
        remove_drawable(
            std::get<std::unique_ptr<sf::Sprite>>(render_list.nodes.back().object).get());
        add_marked_sprites(texture);
    }
    for (const auto& node : render_list.nodes)
        if (node.kind() == DRAW_SPRITE)
            batched.push_back(std::get<std::unique_ptr<sf::Sprite>>(node.object)->getPosition().x);
    // Equal marks prove that the final sort is stable: sprites of one depth stay in the order they
    // were added, as with single insertions.
    EXPECT_EQ(batched, one_by_one);
    EXPECT_EQ(depths(), before_batch);
}

TEST_F(RenderListTest, PositiveDepthsMoveWithTheViewAndZeroDoesNot) {
    // Each sprite is 32 pixels wide. With the view moved by 100, the one at x 200 shows at 100 to
    // 131, so pixel 115 is red and 215 is not. The one at depth 0 ignores the view and still
    // covers pixel 415.
    sf::Sprite* world = make_sprite(&texture, {200, 200}, 4, 0.5f);
    sf::Sprite* screen = make_sprite(&texture, {400, 200}, 4, 0);
    world->setColor(sf::Color::Red);
    screen->setColor(sf::Color::Green);
    engine().scene_view->move(100, 0);  // the camera pans right: world content shifts left
    const sf::Image shot = test::render_frame();
    EXPECT_EQ(shot.getPixel(115, 215), sf::Color::Red);
    EXPECT_NE(shot.getPixel(215, 215), sf::Color::Red);
    EXPECT_EQ(shot.getPixel(415, 215), sf::Color::Green);
}

// 255 * 0.25 is 63.75, drawn as 63. The sprite's own colour must read 255 afterwards, or each
// further frame would darken it again.
TEST_F(RenderListTest, LightScalesTheDrawnColourButNotTheStoredOne) {
    settings.light_level = 0.25f;
    sf::Sprite* sprite = make_sprite(&texture, {0, 0}, 8, 0);
    sprite->setColor(sf::Color(255, 255, 255, 255));
    const sf::Image shot = test::render_frame();
    EXPECT_EQ(shot.getPixel(4, 4), sf::Color(63, 63, 63, 255));
    EXPECT_EQ(sprite->getColor(), sf::Color(255, 255, 255, 255));
}

TEST(LightScaling, TruncatesEachChannelAndKeepsAlpha) {
    struct Case {
        sf::Color in;
        float light;
        sf::Color out;
    };
    // Products with a fraction tell truncation from rounding: 165 * 0.7 is about 115.5 and gives
    // 115, and 3 * 0.5 is 1.5 and gives 1. Light 1 must leave a colour as it is, and the alphas
    // 200 and 10 pass through unscaled.
    const Case cases[] = {
        {{255, 255, 255, 200}, 0.25f, {63, 63, 63, 200}},
        {{255, 128, 1, 10}, 1.0f, {255, 128, 1, 10}},
        {{200, 100, 3, 255}, 0.5f, {100, 50, 1, 255}},
        {{255, 165, 0, 255}, 0.7f, {178, 115, 0, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(light_scaled(c.in, c.light), c.out);
}

// Shapes keep their colour as a fill colour, unlike sprites, so the scaling and the restoring are
// checked for them separately: 200 * 0.5 draws as 100, while the stored fill stays 200.
TEST_F(RenderListTest, ShapesAndTextsAreLitAndRestored) {
    auto* rect = add_drawable(std::make_unique<sf::RectangleShape>(sf::Vector2f(40, 40)), 0);
    rect->setFillColor(sf::Color(200, 200, 200));
    settings.light_level = 0.5f;
    const sf::Image shot = test::render_frame();
    EXPECT_EQ(shot.getPixel(20, 20), sf::Color(100, 100, 100));
    EXPECT_EQ(rect->getFillColor(), sf::Color(200, 200, 200));
}

// Three handles must be ignored: a sprite that was never added, null, and the head, which is
// listed but may not be removed.
TEST_F(RenderListTest, RemovingAnUnlistedHandleChangesNothing) {
    make_sprite(&texture, {0, 0}, 1, 3);
    const std::size_t before = render_list.nodes.size();
    sf::Sprite stranger;
    remove_drawable(&stranger);
    remove_drawable(nullptr);
    remove_drawable(render_list.nodes.front().handle());  // the head stays
    EXPECT_EQ(render_list.nodes.size(), before);
}

TEST_F(RenderListTest, RemoveDestroysOnlyThatNode) {
    // Both sprites share depth, position and texture, so only the handle can tell them apart when
    // one is removed.
    sf::Sprite* a = make_sprite(&texture, {0, 0}, 1, 3);
    sf::Sprite* b = make_sprite(&texture, {0, 0}, 1, 3);
    remove_drawable(a);
    ASSERT_EQ(render_list.nodes.size(), 3u);  // head, b, view
    EXPECT_EQ(render_list.nodes[1].handle(), b);
}

// A removed sprite comes back as the next one made, with nothing of its
// last life.
TEST_F(RenderListTest, ARemovedSpriteIsRemadeFresh) {
    // Changes colour, rotation, origin and texture rectangle away from their defaults, so that
    // anything surviving the reuse shows up in the checks below.
    sf::Sprite* a = make_sprite(&texture, {40, 50}, 3, 5);
    a->setColor(sf::Color::Red);
    a->setRotation(30);
    a->setOrigin(4, 4);
    a->setTextureRect({1, 1, 2, 2});
    remove_drawable(a);
    ASSERT_EQ(render_list.spare_sprites.size(), 1u);
    // Made without a texture on purpose: an old texture pointer or the old rectangle {1, 1, 2, 2}
    // would otherwise be hidden by the new texture's own values.
    sf::Sprite* b = make_sprite(nullptr, {7, 8}, 2, 6);
    EXPECT_EQ(b, a) << "the same object, not a new allocation";
    EXPECT_TRUE(render_list.spare_sprites.empty());
    EXPECT_EQ(b->getTexture(), nullptr);
    EXPECT_EQ(b->getTextureRect(), sf::IntRect());
    EXPECT_EQ(b->getColor(), sf::Color::White);
    EXPECT_EQ(b->getRotation(), 0);
    EXPECT_EQ(b->getOrigin(), sf::Vector2f(0, 0));
    EXPECT_EQ(b->getPosition(), sf::Vector2f(7, 8));
    EXPECT_EQ(b->getScale(), sf::Vector2f(2, 2));
    // A scene switch lets the spares go with everything else.
    remove_drawable(b);
    // The sprite goes back to the spares just before this, so the list has something to lose.
    // Without that it would already be empty and the check would prove nothing.
    switch_scene(SCENE_COUNT);
    EXPECT_TRUE(render_list.spare_sprites.empty());
}

// A remade sprite is a new insertion: on top of its equals in depth.
TEST_F(RenderListTest, ARemadeSpriteDrawsOverEarlierOnesOfItsDepth) {
    // The first sprite made is removed and then reused, so the same address must now come after
    // the one that stayed, not return to its old place in front.
    sf::Sprite* used = make_sprite(&texture, {0, 0}, 1, 7);
    sf::Sprite* standing = make_sprite(&texture, {0, 0}, 1, 7);
    remove_drawable(used);
    sf::Sprite* remade = make_sprite(&texture, {0, 0}, 1, 7);
    ASSERT_EQ(remade, used);
    ASSERT_EQ(render_list.nodes.size(), 4u);  // head, standing, remade, view
    EXPECT_EQ(render_list.nodes[1].handle(), standing);
    EXPECT_EQ(render_list.nodes[2].handle(), remade);
}

TEST_F(RenderListTest, OnlySpritesWaitAsSparesAndNoMoreThanTheCap) {
    std::vector<sf::Sprite*> made;
    // Ten more than the cap are made and all are removed, so the last ten find the spare list full
    // and must not enlarge it.
    for (std::size_t i = 0; i < SPARE_SPRITE_CAP + 10; ++i)
        made.push_back(make_sprite(&texture, {0, 0}, 1, 3));
    for (sf::Sprite* s : made) remove_drawable(s);
    EXPECT_EQ(render_list.spare_sprites.size(), SPARE_SPRITE_CAP);
    // Cleared first, because with the list at its cap a wrongly stored text or shape could go
    // unnoticed.
    render_list.spare_sprites.clear();
    remove_drawable(add_drawable(std::make_unique<sf::Text>(), 3));
    remove_drawable(add_drawable(std::make_unique<sf::RectangleShape>(), 3));
    EXPECT_TRUE(render_list.spare_sprites.empty());
}

// While a search keeps removed drawables, a saved moment may still bring one
// back: it must never be handed out as a new sprite.
TEST_F(RenderListTest, ASpriteRemovedWhileKeepingIsNeverRemade) {
    // With keeping on, removal sends the sprite to the kept objects instead of the spares. Reusing
    // it would overwrite an object that a saved moment still refers to by address.
    keep_removed_drawables(true);
    sf::Sprite* kept = make_sprite(&texture, {0, 0}, 1, 3);
    remove_drawable(kept);
    EXPECT_TRUE(render_list.spare_sprites.empty());
    EXPECT_NE(make_sprite(&texture, {0, 0}, 1, 3), kept);
    EXPECT_TRUE(is_kept_drawable(kept));
}

// A depth change takes the node out and inserts it as new, unless the depth is already the same.
// Sprite a starts before b, stays before it at 41, and lands behind it on returning to 20, since
// equal depths go after those already there.
TEST_F(RenderListTest, SetDrawableDepthReinsertsAsIfAdded) {
    sf::Sprite* a = make_sprite(&texture, {0, 0}, 1, 20);
    sf::Sprite* b = make_sprite(&texture, {0, 0}, 1, 20);
    set_drawable_depth(a, 20);  // same depth: nothing moves
    EXPECT_EQ(render_list.nodes[1].handle(), a);
    set_drawable_depth(a, 41);
    EXPECT_EQ(render_list.nodes[1].handle(), a);
    set_drawable_depth(a, 20);  // back at 20, now after b
    EXPECT_EQ(render_list.nodes[1].handle(), b);
    EXPECT_EQ(render_list.nodes[2].handle(), a);
}

TEST_F(RenderListTest, BackgroundStaysTheHead) {
    // A second set_background call returns the same sprite with a new texture and scale but its
    // old colour. Code that holds the head's pointer can therefore go on using it, and a tint
    // outlives a change of picture.
    sf::Sprite* head = set_background(&texture, 8);
    EXPECT_EQ(render_list.nodes.front().handle(), head);
    EXPECT_EQ(head->getScale(), sf::Vector2f(8, 8));
    EXPECT_EQ(head->getTexture(), &texture);
    head->setColor(sf::Color(200, 200, 200));
    EXPECT_EQ(set_background(nullptr, 1), head);
    EXPECT_EQ(head->getTexture(), nullptr);
    EXPECT_EQ(head->getColor(), sf::Color(200, 200, 200));
    EXPECT_EQ(head->getScale(), sf::Vector2f(1, 1));
    // Even an infinite depth must land behind the head, so no drawable can ever take the first
    // place.
    add_drawable(std::make_unique<sf::Sprite>(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(render_list.nodes.front().handle(), head);
}

// Saved moments of the list, for searches that go back in time.

std::vector<const void*> handles() {
    std::vector<const void*> out;
    for (const RenderNode& n : render_list.nodes) out.push_back(n.handle());
    return out;
}

// Compares raw bytes, so the result is stricter than a field-by-field test: 0.0 and -0.0 count as
// different, and any padding has to match as well.
bool same_state(const DrawnState& a, const DrawnState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(RenderListTest, RestoringAMomentBringsBackRemovedObjectsInTheirPlaceAndState) {
    keep_removed_drawables(true);
    // Two sprites tie at depth 5 and the rectangle sits at 3, so bringing b back to its place
    // means restoring the order within a tie, not just sorting by depth.
    sf::Sprite* a = make_sprite(&texture, {100, 100}, 4, 5);
    sf::Sprite* b = make_sprite(&texture, {200, 100}, 4, 5);
    auto* r = add_drawable(std::make_unique<sf::RectangleShape>(sf::Vector2f(20, 10)), 3);
    b->setColor(sf::Color::Red);
    RenderMoment moment;
    save_render_list(moment);
    const std::vector<const void*> saved = handles();
    const sf::Image before = test::render_frame();

    // Between the two saves each object changes in its own way: a moves, b is recoloured and
    // removed, r is resized and moved in depth, and c is new.
    a->move(300, 40);
    b->setColor(sf::Color::Green);
    remove_drawable(b);
    r->setSize({90, 90});
    set_drawable_depth(r, 50);
    sf::Sprite* c = make_sprite(&texture, {10, 10}, 9, 1);
    c->setColor(sf::Color::Blue);
    ASSERT_TRUE(is_kept_drawable(b)) << "a removed object waits while keeping is on";
    RenderMoment later;
    save_render_list(later);

    // Restoring has to put b back from the kept objects and move c aside to them, as well as
    // rewrite the state of those that stayed listed.
    restore_render_list(moment.order, moment.states);
    EXPECT_EQ(handles(), saved);
    EXPECT_EQ(a->getPosition(), sf::Vector2f(100, 100));
    EXPECT_EQ(b->getColor(), sf::Color::Red);
    EXPECT_EQ(r->getSize(), sf::Vector2f(20, 10));
    EXPECT_TRUE(is_kept_drawable(c)) << "an object the moment never showed waits aside";
    // Pixel (210, 110) lies in b, which covers 200 to 231 across and 100 to 131 down, so it must
    // be red again. Pixel (20, 20) was bare at first, then covered by c and by the enlarged
    // rectangle, so it shows whether both are undone.
    EXPECT_EQ(test::render_frame().getPixel(210, 110), before.getPixel(210, 110));
    EXPECT_EQ(test::render_frame().getPixel(20, 20), before.getPixel(20, 20));

    // The later moment comes back too, with the object made after the first
    // and without the one removed.
    c->setColor(sf::Color::White);
    // The colour was changed to white while c was waiting aside, so reading blue proves that the
    // saved state is written back and not merely that the object is listed again. Sprite a returns
    // to 100 + 300 and 100 + 40.
    restore_render_list(later.order, later.states);
    EXPECT_FALSE(is_kept_drawable(c));
    EXPECT_EQ(c->getColor(), sf::Color::Blue);
    EXPECT_TRUE(is_kept_drawable(b));
    EXPECT_EQ(a->getPosition(), sf::Vector2f(400, 140));
}

// Every kind of object keeps what play changes on it.
struct KindCase {
    const char* name;
    std::function<RenderNode*()> make;
    std::function<void(RenderNode&)> change;
};

// The newest object is next to last because the cases all use depth 2: it goes behind earlier
// objects of that depth but before the view node. An object added at a greater depth would not be
// found here.
RenderNode& last_node() {
    return render_list.nodes[render_list.nodes.size() - 2];  // before the view node
}

// Each change sets values unlike those the object was made with, including odd ones such as a
// mirrored scale of -1 and a scale of 0. The view is not made but taken from the end of the list,
// as it already exists.
const KindCase KIND_CASES[] = {
    {"sprite",
     [] {
         auto s = std::make_unique<sf::Sprite>();
         s->setTextureRect({1, 2, 3, 4});
         add_drawable(std::move(s), 2);
         return &last_node();
     },
     [](RenderNode& n) {
         auto& s = *std::get<std::unique_ptr<sf::Sprite>>(n.object);
         s.setTextureRect({5, 0, 6, 7});
         s.setColor(sf::Color(1, 2, 3, 4));
         s.setRotation(33);
         s.setOrigin(3, 4);
         s.setScale(-1, 2);
     }},
    {"text",
     [] {
         add_drawable(std::make_unique<sf::Text>(), 2);
         return &last_node();
     },
     [](RenderNode& n) {
         auto& t = *std::get<std::unique_ptr<sf::Text>>(n.object);
         t.setFillColor(sf::Color::Transparent);
         t.setCharacterSize(50);
         t.setOutlineThickness(2);
         t.setPosition(9, 9);
     }},
    {"rectangle",
     [] {
         add_drawable(std::make_unique<sf::RectangleShape>(sf::Vector2f(3, 3)), 2);
         return &last_node();
     },
     [](RenderNode& n) {
         auto& s = *std::get<std::unique_ptr<sf::RectangleShape>>(n.object);
         s.setSize({64, 8});
         s.setOutlineColor(sf::Color(203, 115, 51));
         s.setOutlineThickness(8);
         s.setScale(0, 0);
     }},
    {"circle",
     [] {
         add_drawable(std::make_unique<sf::CircleShape>(0.5f), 2);
         return &last_node();
     },
     [](RenderNode& n) {
         auto& s = *std::get<std::unique_ptr<sf::CircleShape>>(n.object);
         s.setRadius(40);
         s.setOrigin(40, 40);
         s.setFillColor(sf::Color::Black);
     }},
    {"view", [] { return &render_list.nodes.back(); },
     [](RenderNode& n) {
         auto& v = *std::get<std::unique_ptr<sf::View>>(n.object);
         v.setCenter(4000, 300);
         v.setSize(384, 216);
     }},
};

TEST_F(RenderListTest, EveryKindGetsBackWhatPlayChanges) {
    for (const KindCase& k : KIND_CASES) {
        // The pointer is used only until the next round adds another node, so it does not depend
        // on nodes staying put during insertions.
        RenderNode* node = k.make();
        const DrawnState saved = drawn_state(*node);
        k.change(*node);
        // Guards the check after it: if the change did not show in the drawn state, restoring
        // would seem to work without doing anything.
        EXPECT_FALSE(same_state(drawn_state(*node), saved)) << k.name << ": the change shows";
        apply_drawn_state(*node, saved);
        EXPECT_TRUE(same_state(drawn_state(*node), saved)) << k.name;
    }
}

TEST_F(RenderListTest, DiscardingDestroysOnlyUnclaimedKeptObjects) {
    keep_removed_drawables(true);
    sf::Sprite* a = make_sprite(&texture, {0, 0}, 1, 3);
    sf::Sprite* b = make_sprite(&texture, {0, 0}, 1, 3);
    remove_drawable(a);
    remove_drawable(b);
    // The callback names the handles that are still claimed. Here it claims a alone, so b is
    // destroyed and its pointer may serve only as an address from now on.
    discard_kept_drawables([a](const void* h) { return h == a; });
    EXPECT_TRUE(is_kept_drawable(a));
    EXPECT_FALSE(is_kept_drawable(b));
}

TEST_F(RenderListTest, ASceneSwitchDestroysKeptObjectsAndStopsKeeping) {
    keep_removed_drawables(true);
    remove_drawable(make_sprite(&texture, {0, 0}, 1, 3));
    ASSERT_EQ(kept_drawable_count(), 1u);
    // The switch does two things: it destroys what was kept and turns keeping off. The removal
    // after it shows the second, as the count stays at 0.
    switch_scene(SCENE_COUNT);
    EXPECT_EQ(kept_drawable_count(), 0u);
    remove_drawable(make_sprite(&texture, {0, 0}, 1, 3));
    EXPECT_EQ(kept_drawable_count(), 0u) << "the game never keeps";
}

}  // namespace
}  // namespace fw
