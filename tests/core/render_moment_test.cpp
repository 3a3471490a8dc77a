/*
 * Checks that the render list can go back to a saved moment, and forward to a later one, with the
 * same objects in the same places and states. The fixture turns keeping on, so objects removed
 * after a save wait in render_list.kept, where the tests look them up by address. A restore moves
 * objects between the list and that store; discarding or a scene switch destroys them. The last
 * test covers the random generator, which can be rewound in the same way.
 */
#include "core/render_moment.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "core/engine.hpp"
#include "core/random.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

class RenderMomentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_COUNT);  // a scene that makes nothing: just the head and the view
        texture.create(8, 8);
        sf::Image white;
        white.create(8, 8, sf::Color::White);
        texture.update(white);
        // Has to follow the scene switch, because a switch turns keeping off again.
        keep_removed_drawables(true);
    }
    // Keeping is program-wide state, so it is turned off here before another test can run with it
    // still on.
    void TearDown() override { keep_removed_drawables(false); }
    sf::Texture texture;
};

// Taken before and after a restore, these addresses show that the very same objects return in the
// same order.
std::vector<const void*> handles() {
    std::vector<const void*> out;
    for (const RenderNode& n : render_list.nodes) out.push_back(n.handle());
    return out;
}

// A byte comparison covers each field of the state without naming it, so a field added later is
// checked too. The bytes between fields count as well.
bool same_state(const DrawnState& a, const DrawnState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(RenderMomentTest, RestoringBringsBackRemovedObjectsInTheirPlaceAndState) {
    // These sprites share a depth, so a restored b must return behind a by its saved place; its
    // depth alone would not settle the order.
    sf::Sprite* a = make_sprite(&texture, {100, 100}, 4, 5);
    sf::Sprite* b = make_sprite(&texture, {200, 100}, 4, 5);
    auto* r = add_drawable(std::make_unique<sf::RectangleShape>(sf::Vector2f(20, 10)), 3);
    b->setColor(sf::Color::Red);
    RenderMoment moment;
    save_render_list(moment);
    const std::vector<const void*> saved = handles();
    const sf::Image before = test::render_frame();

    a->move(300, 40);
    b->setColor(sf::Color::Green);
    // With keeping on, this takes b out of the list without destroying it. The pointer stays valid
    // and the saved moment can show the sprite again.
    remove_drawable(b);
    r->setSize({90, 90});
    set_drawable_depth(r, 50);
    sf::Sprite* c = make_sprite(&texture, {10, 10}, 9, 1);
    c->setColor(sf::Color::Blue);
    ASSERT_EQ(render_list.kept.count(b), 1u) << "a removed object waits while keeping is on";
    RenderMoment later;
    // Saved while b is out and c is in, the reverse of the first moment, so going from one to the
    // other swaps both.
    save_render_list(later);

    restore_render_list(moment.order, moment.states);
    EXPECT_EQ(handles(), saved);
    EXPECT_EQ(a->getPosition(), sf::Vector2f(100, 100));
    EXPECT_EQ(b->getColor(), sf::Color::Red);
    EXPECT_EQ(r->getSize(), sf::Vector2f(20, 10));
    EXPECT_EQ(render_list.kept.count(c), 1u) << "an object the moment never showed waits aside";
    // The first pixel lies within b's 32 by 32 square at (200, 100). The second lies outside the
    // 20 by 10 rectangle but inside its 90 by 90 size and inside c, so a leftover of either would
    // show.
    EXPECT_EQ(test::render_frame().getPixel(210, 110), before.getPixel(210, 110));
    EXPECT_EQ(test::render_frame().getPixel(20, 20), before.getPixel(20, 20));

    // The later moment comes back too, with the object made after the first
    // and without the one removed.
    c->setColor(sf::Color::White);
    // White was set after the save, so c must turn blue again as it leaves the kept store, while b
    // goes back into it.
    restore_render_list(later.order, later.states);
    EXPECT_EQ(render_list.kept.count(c), 0u);
    EXPECT_EQ(c->getColor(), sf::Color::Blue);
    EXPECT_EQ(render_list.kept.count(b), 1u);
    EXPECT_EQ(a->getPosition(), sf::Vector2f(400, 140));
}

// Every kind of object keeps what play changes on it.
struct KindCase {
    const char* name;
    std::function<RenderNode*()> make;
    std::function<void(RenderNode&)> change;
};

// Relies on the new object having no greater depth than those before it, which holds while the
// cases keep to depth 2.
RenderNode& last_node() {
    return render_list.nodes[render_list.nodes.size() - 2];  // before the view node
}

// The changes reach position, size, origin, rotation, scale, colours and outline, spread over the
// kinds. A new kind of drawable needs a case here to be covered by the loop below.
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

TEST_F(RenderMomentTest, EveryKindGetsBackWhatPlayChanges) {
    for (const KindCase& k : KIND_CASES) {
        RenderNode* node = k.make();
        const DrawnState saved = drawn_state(*node);
        k.change(*node);
        // The state must differ after the change, or the comparison after the restore could pass
        // with nothing restored.
        EXPECT_FALSE(same_state(drawn_state(*node), saved)) << k.name << ": the change shows";
        apply_drawn_state(*node, saved);
        EXPECT_TRUE(same_state(drawn_state(*node), saved)) << k.name;
    }
}

TEST_F(RenderMomentTest, DiscardingDestroysOnlyUnclaimedKeptObjects) {
    sf::Sprite* a = make_sprite(&texture, {0, 0}, 1, 3);
    sf::Sprite* b = make_sprite(&texture, {0, 0}, 1, 3);
    remove_drawable(a);
    remove_drawable(b);
    // Only b is left unclaimed by the callback, so only b is destroyed. After that its pointer is
    // just a key for the lookup and must not be followed.
    discard_kept_drawables([a](const void* h) { return h == a; });
    EXPECT_EQ(render_list.kept.count(a), 1u);
    EXPECT_EQ(render_list.kept.count(b), 0u);
}

TEST_F(RenderMomentTest, ASceneSwitchDestroysKeptObjectsAndStopsKeeping) {
    remove_drawable(make_sprite(&texture, {0, 0}, 1, 3));
    ASSERT_EQ(render_list.kept.size(), 1u);
    // After the switch a removed sprite no longer enters the store, so a scene that never asks for
    // keeping does not pile up dead objects.
    switch_scene(SCENE_COUNT);
    EXPECT_TRUE(render_list.kept.empty());
    remove_drawable(make_sprite(&texture, {0, 0}, 1, 3));
    EXPECT_TRUE(render_list.kept.empty()) << "the game never keeps";
}

TEST(RandomState, ARestoredGeneratorDrawsTheSameNumbersAgain) {
    seed_random(42);
    random_int();
    // Saved after one draw, so the state is of a generator already in use and not the same as
    // seeding with 42 again.
    const RandomState saved = save_random();
    std::vector<int> first, again;
    for (int i = 0; i < 5; ++i) first.push_back(random_int());
    restore_random(saved);
    for (int i = 0; i < 5; ++i) again.push_back(random_int());
    EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace fw
