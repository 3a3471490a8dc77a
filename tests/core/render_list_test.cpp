/*
 * Checks the global render_list: the order of its nodes, how they are drawn, and how long handles
 * to them stay valid. The background is the head; drawables of depth 2 or 3, say, stand between it
 * and the view node. A handle pairs a slot with a generation, so it goes stale when its drawable
 * is removed, even if the slot is used again. A removed sprite becomes a spare for the next
 * make_sprite(), or, while keeping is on, waits in its slot for a saved moment to bring it back.
 * Because the list is shared, the fixture resets it and switches to an empty scene before a test.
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
        // White texels leave a sprite's own colour unchanged when drawn. At 8 by 8, a scale of 4
        // covers 32 by 32 pixels, which is what the pixel positions in the tests rest on.
        texture.create(8, 8);
        sf::Image white;
        white.create(8, 8, sf::Color::White);
        texture.update(white);
    }
    // An sf::Sprite keeps a pointer to its texture, so this must live as long as sprites made from
    // it are drawn.
    sf::Texture texture;
};

// The depths in drawing order, with the background head and the view node included.
std::vector<float> depths() {
    std::vector<float> out;
    for (const auto& node : render_list.nodes) out.push_back(node.depth);
    return out;
}

TEST_F(RenderListTest, NodesStayInNonIncreasingDepthOrder) {
    for (float d : {5.0f, -1.0f, 50.0f, 0.5f, 0.0f, 90.0f}) make_sprite(&texture, {0, 0}, 1, d);
    const auto order = depths();
    ASSERT_EQ(order.front(), BACKGROUND_DEPTH);
    // Sorting by greater accepts equal neighbours, so ties are allowed here. Their order is the
    // next test's matter.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), std::greater<float>()));
}

TEST_F(RenderListTest, EqualDepthsDrawInInsertionOrder) {
    SpriteHandle first = make_sprite(&texture, {100, 100}, 4, 0);
    SpriteHandle second = make_sprite(&texture, {100, 100}, 4, 0);
    first->setColor(sf::Color::Red);
    second->setColor(sf::Color::Green);
    const sf::Image shot = test::render_frame();
    // Both sprites cover 100 to 132 on each axis. The later one is drawn over the earlier, so its
    // green shows.
    EXPECT_EQ(shot.getPixel(110, 110), sf::Color::Green);
}

// Sprites at depths with many ties, each marked by its x; the list's marks
// in drawing order.
std::vector<float> add_marked_sprites(const sf::Texture& texture) {
    constexpr float DEPTHS[] = {50, 1, 50, 90, 0, 1, -10, 50, 1, 90, 50, 0, 1, 1, 70};
    // 7 and 15 share no factor, so i * 7 % 15 visits all 15 entries before repeating: i = 0, 1, 2,
    // 3 gives entries 0, 7, 14, 6, that is depths 50, 50, 70, -10. Over 60 sprites each entry is
    // used 4 times, which makes 20 sprites of depth 1 alone.
    for (int i = 0; i < 60; ++i) make_sprite(&texture, {float(i), 0}, 1, DEPTHS[(i * 7) % 15]);
    std::vector<float> marks;
    // The background is a sprite too, so its position is among the marks. That does no harm, as
    // both lists compared have it.
    for (const auto& node : render_list.nodes)
        if (node.kind() == DRAW_SPRITE)
            marks.push_back(std::get<std::unique_ptr<sf::Sprite>>(node.object)->getPosition().x);
    return marks;
}

TEST_F(RenderListTest, ABatchEndsInTheOrderOneInsertionAfterAnotherGives) {
    const std::vector<float> one_by_one = add_marked_sprites(texture);
    const std::vector<float> before_batch = depths();
    switch_scene(SCENE_COUNT);
    std::vector<float> batched;
    {
        // While a batch is open, new nodes are just appended, and the sort comes when the
        // outermost one ends. The sort must keep equal depths in insertion order, or the marks
        // would differ from those made one by one.
        const RenderBatch outer;
        {
            const RenderBatch inner;  // nested: only the last to end sorts
            make_sprite(&texture, {-1, 0}, 1, 5);
        }
        // Sorted in, a node of depth 5 would stand before the view node. Finding it at the back
        // shows that the end of the inner batch did not sort.
        EXPECT_EQ(render_list.nodes.back().depth, 5);  // still appended
        // Removal has to work on the unsorted list too. It also leaves the marked sprites as the
        // sole additions to compare.
        remove_drawable(render_list.nodes.back().handle());
        add_marked_sprites(texture);
    }
    for (const auto& node : render_list.nodes)
        if (node.kind() == DRAW_SPRITE)
            batched.push_back(std::get<std::unique_ptr<sf::Sprite>>(node.object)->getPosition().x);
    EXPECT_EQ(batched, one_by_one);
    EXPECT_EQ(depths(), before_batch);
}

TEST_F(RenderListTest, PositiveDepthsMoveWithTheViewAndZeroDoesNot) {
    SpriteHandle world = make_sprite(&texture, {200, 200}, 4, 0.5f);
    SpriteHandle screen = make_sprite(&texture, {400, 200}, 4, 0);
    world->setColor(sf::Color::Red);
    screen->setColor(sf::Color::Green);
    // The red sprite spans x 200 to 232 in the world and appears at 100 to 132 after the pan. So
    // 115 is red and 215, inside its old place, is not, while the green one stays at 400 to 432.
    engine().scene_view->move(100, 0);  // the camera pans right: world content shifts left
    const sf::Image shot = test::render_frame();
    EXPECT_EQ(shot.getPixel(115, 215), sf::Color::Red);
    EXPECT_NE(shot.getPixel(215, 215), sf::Color::Red);
    EXPECT_EQ(shot.getPixel(415, 215), sf::Color::Green);
}

TEST_F(RenderListTest, LightScalesTheDrawnColourButNotTheStoredOne) {
    settings.light_level = 0.25f;
    SpriteHandle sprite = make_sprite(&texture, {0, 0}, 8, 0);
    sprite->setColor(sf::Color(255, 255, 255, 255));
    const sf::Image shot = test::render_frame();
    // 255 * 0.25 is 63.75, which is cut to 63.
    EXPECT_EQ(shot.getPixel(4, 4), sf::Color(63, 63, 63, 255));
    EXPECT_EQ(sprite->getColor(), sf::Color(255, 255, 255, 255));
}

TEST(LightScaling, TruncatesEachChannelAndKeepsAlpha) {
    struct Case {
        sf::Color in;
        float light;
        sf::Color out;
    };
    // The rows include values where rounding would differ from cutting: 3 * 0.5 = 1.5 gives 1, 255
    // * 0.7 = 178.5 gives 178, and 165 * 0.7 = 115.5 gives 115. A light of 1 changes nothing.
    const Case cases[] = {
        {{255, 255, 255, 200}, 0.25f, {63, 63, 63, 200}},
        {{255, 128, 1, 10}, 1.0f, {255, 128, 1, 10}},
        {{200, 100, 3, 255}, 0.5f, {100, 50, 1, 255}},
        {{255, 165, 0, 255}, 0.7f, {178, 115, 0, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(light_scaled(c.in, c.light), c.out);
}

TEST_F(RenderListTest, ShapesAndTextsAreLitAndRestored) {
    auto rect = add_drawable(std::make_unique<sf::RectangleShape>(sf::Vector2f(40, 40)), 0);
    rect->setFillColor(sf::Color(200, 200, 200));
    settings.light_level = 0.5f;
    const sf::Image shot = test::render_frame();
    EXPECT_EQ(shot.getPixel(20, 20), sf::Color(100, 100, 100));
    // Were the dimmed 100 left in the shape, the next frame would halve it again to 50.
    EXPECT_EQ(rect->getFillColor(), sf::Color(200, 200, 200));
}

TEST_F(RenderListTest, RemovingAnUnlistedHandleChangesNothing) {
    make_sprite(&texture, {0, 0}, 1, 3);
    const std::size_t before = render_list.nodes.size();
    // Three handles that must be ignored: a slot past the end of the table, which has to be caught
    // before indexing, then a null handle, then the live background.
    remove_drawable(RenderHandle(static_cast<std::uint32_t>(render_list.slots.size()) + 5, 0));
    remove_drawable(nullptr);
    remove_drawable(render_list.nodes.front().handle());  // the head stays
    EXPECT_EQ(render_list.nodes.size(), before);
}

TEST_F(RenderListTest, RemoveDestroysOnlyThatNode) {
    SpriteHandle a = make_sprite(&texture, {0, 0}, 1, 3);
    SpriteHandle b = make_sprite(&texture, {0, 0}, 1, 3);
    remove_drawable(a);
    ASSERT_EQ(render_list.nodes.size(), 3u);  // head, b, view
    EXPECT_EQ(render_list.nodes[1].handle(), b);
}

// A removed sprite comes back as the next one made, with nothing of its
// last life.
TEST_F(RenderListTest, ARemovedSpriteIsRemadeFresh) {
    // Sets colour, rotation, origin and texture rectangle away from their defaults, so that
    // anything carried over into the reused sprite shows up below.
    SpriteHandle a = make_sprite(&texture, {40, 50}, 3, 5);
    a->setColor(sf::Color::Red);
    a->setRotation(30);
    a->setOrigin(4, 4);
    a->setTextureRect({1, 1, 2, 2});
    // Taken before the removal, because a.get() gives null afterwards. It serves just to compare
    // addresses.
    const sf::Sprite* object = a.get();
    remove_drawable(a);
    ASSERT_EQ(spare_sprite_count(), 1u);
    // Made without a texture, so that the old texture and its rectangle would be seen if they
    // stayed.
    SpriteHandle b = make_sprite(nullptr, {7, 8}, 2, 6);
    EXPECT_EQ(b.get(), object) << "the same object, not a new allocation";
    EXPECT_EQ(b.slot, a.slot);
    // The slot is the same but its generation has moved on, and equality of handles takes in both.
    EXPECT_NE(b, a) << "a new handle: the old one is stale";
    EXPECT_EQ(spare_sprite_count(), 0u);
    EXPECT_EQ(b->getTexture(), nullptr);
    EXPECT_EQ(b->getTextureRect(), sf::IntRect());
    EXPECT_EQ(b->getColor(), sf::Color::White);
    EXPECT_EQ(b->getRotation(), 0);
    EXPECT_EQ(b->getOrigin(), sf::Vector2f(0, 0));
    EXPECT_EQ(b->getPosition(), sf::Vector2f(7, 8));
    EXPECT_EQ(b->getScale(), sf::Vector2f(2, 2));
    // A scene switch lets the spares go with everything else.
    remove_drawable(b);
    switch_scene(SCENE_COUNT);
    EXPECT_EQ(spare_sprite_count(), 0u);
}

// A remade sprite is a new insertion: on top of its equals in depth.
TEST_F(RenderListTest, ARemadeSpriteDrawsOverEarlierOnesOfItsDepth) {
    SpriteHandle used = make_sprite(&texture, {0, 0}, 1, 7);
    SpriteHandle standing = make_sprite(&texture, {0, 0}, 1, 7);
    remove_drawable(used);
    SpriteHandle remade = make_sprite(&texture, {0, 0}, 1, 7);
    // Confirms that the remade sprite has the lower, older slot. Its place after "standing" then
    // shows that insertion, not slot number, settles ties.
    ASSERT_EQ(remade.slot, used.slot);
    ASSERT_EQ(render_list.nodes.size(), 4u);  // head, standing, remade, view
    EXPECT_EQ(render_list.nodes[1].handle(), standing);
    EXPECT_EQ(render_list.nodes[2].handle(), remade);
}

TEST_F(RenderListTest, OnlySpritesWaitAsSparesAndNoMoreThanTheCap) {
    std::vector<SpriteHandle> made;
    // Ten more than the pool takes: those beyond the cap are not held as spares when they are
    // removed below.
    for (std::size_t i = 0; i < SPARE_SPRITE_CAP + 10; ++i)
        made.push_back(make_sprite(&texture, {0, 0}, 1, 3));
    for (SpriteHandle s : made) remove_drawable(s);
    EXPECT_EQ(spare_sprite_count(), SPARE_SPRITE_CAP);
    // Empties the pool, so that the count afterwards is due to the text and the rectangle alone.
    switch_scene(SCENE_COUNT);
    remove_drawable(add_drawable(std::make_unique<sf::Text>(), 3));
    remove_drawable(add_drawable(std::make_unique<sf::RectangleShape>(), 3));
    EXPECT_EQ(spare_sprite_count(), 0u);
}

// While a search keeps removed drawables, a saved moment may still bring one
// back: it must never be handed out as a new sprite.
TEST_F(RenderListTest, ASpriteRemovedWhileKeepingIsNeverRemade) {
    keep_removed_drawables(true);
    SpriteHandle kept = make_sprite(&texture, {0, 0}, 1, 3);
    remove_drawable(kept);
    EXPECT_EQ(spare_sprite_count(), 0u);
    // The slot still belongs to the waiting sprite, so a new one has to go elsewhere. Reusing it
    // would leave the saved moment naming a different drawable.
    EXPECT_NE(make_sprite(&texture, {0, 0}, 1, 3).slot, kept.slot);
    EXPECT_TRUE(is_kept_drawable(kept));
}

TEST_F(RenderListTest, SetDrawableDepthReinsertsAsIfAdded) {
    SpriteHandle a = make_sprite(&texture, {0, 0}, 1, 20);
    SpriteHandle b = make_sprite(&texture, {0, 0}, 1, 20);
    // Asking for the depth it already has must not count as a new insertion, or a would fall
    // behind b.
    set_drawable_depth(a, 20);  // same depth: nothing moves
    EXPECT_EQ(render_list.nodes[1].handle(), a);
    set_drawable_depth(a, 41);
    EXPECT_EQ(render_list.nodes[1].handle(), a);
    // The depth really changes, from 41 to 20, so a is inserted anew and lands behind its equal b.
    set_drawable_depth(a, 20);  // back at 20, now after b
    EXPECT_EQ(render_list.nodes[1].handle(), b);
    EXPECT_EQ(render_list.nodes[2].handle(), a);
}

// Handles: a handle outliving its drawable names nothing, whatever took its
// slot since.

struct StaleCase {
    const char* after;
    // Gets the stale handle, so that a row can check that its own slot was the one taken again.
    std::function<void(SpriteHandle gone)> since;  // what happens after the removal
};

const StaleCase STALE_CASES[] = {
    {"its removal", [](SpriteHandle) {}},
    {"its slot's reuse by a sprite",
     [](SpriteHandle gone) {
         // The removed sprite is the one spare at this point, so the next sprite made must get its
         // object and slot.
         ASSERT_EQ(make_sprite(nullptr, {0, 0}, 1, 3).slot, gone.slot) << "the spare is reused";
     }},
    {"its slot's reuse by a text",
     [](SpriteHandle gone) {
         switch_scene(SCENE_COUNT);  // every slot emptied
         bool taken = false;
         // Adds texts until one lands in the wanted slot, without assuming the order in which free
         // slots are given out. The bound of 64 ends the loop if none does.
         for (int i = 0; i < 64 && !taken; ++i)
             taken = add_drawable(std::make_unique<sf::Text>(), 3).slot == gone.slot;
         ASSERT_TRUE(taken) << "a text takes the slot";
     }},
    {"a scene switch", [](SpriteHandle) { switch_scene(SCENE_COUNT); }},
};

TEST_F(RenderListTest, AStaleHandleNamesNothingAfterRemovalAndReuse) {
    for (const StaleCase& c : STALE_CASES) {
        switch_scene(SCENE_COUNT);
        const SpriteHandle gone = make_sprite(&texture, {0, 0}, 1, 3);
        // A neighbour that was not removed, to show that clearing one slot leaves another drawable
        // alone.
        const SpriteHandle other = make_sprite(&texture, {0, 0}, 1, 3);
        remove_drawable(gone);
        c.since(gone);
        EXPECT_EQ(gone.get(), nullptr) << "after " << c.after;
        EXPECT_FALSE(gone.listed()) << "after " << c.after;
        // A handle's truth value says that it is not null, not that its drawable still exists.
        // Code that needs the latter has to ask listed() or get().
        EXPECT_TRUE(gone) << "still not a null handle";
        for (const RenderNode& n : render_list.nodes)
            EXPECT_NE(n.handle(), gone) << "after " << c.after << ": a node answers to it";
        // Some rows switch the scene, which ends this sprite too, so its texture is looked at only
        // while it is listed.
        if (other.listed()) EXPECT_EQ(other->getTexture(), &texture) << "after " << c.after;
    }
}

TEST_F(RenderListTest, AHandleFromAnEndedSceneNamesNothingInTheNext) {
    const SpriteHandle old = make_sprite(&texture, {0, 0}, 1, 3);
    switch_scene(SCENE_COUNT);
    EXPECT_EQ(old.get(), nullptr) << "after the scene's end";
    bool taken = false;
    for (int i = 0; i < 64 && !taken; ++i)
        taken = make_sprite(&texture, {0, 0}, 1, 3).slot == old.slot;
    ASSERT_TRUE(taken) << "the next scene reuses the slot";
    // The slot is occupied again by now, so an occupied slot is not enough for a handle to be
    // valid: the generation has to match as well.
    EXPECT_EQ(old.get(), nullptr) << "once the next scene has the slot";
}

using RenderListDeathTest = RenderListTest;

// GoogleTest runs the body of each EXPECT_DEATH in a child process and matches the text against
// its error output, so the test itself goes on. Both ways of dereferencing are tried, and a null
// handle has its own message.
TEST_F(RenderListDeathTest, UsingAStaleHandleStopsTheProgram) {
    const SpriteHandle gone = make_sprite(&texture, {0, 0}, 1, 3);
    remove_drawable(gone);
    const SpriteHandle reused = make_sprite(&texture, {0, 0}, 1, 3);
    ASSERT_EQ(reused.slot, gone.slot);
    EXPECT_DEATH(gone->setColor(sf::Color::Red), "stale handle was used: slot");
    EXPECT_DEATH((void)(*gone).getPosition(), "stale handle was used: slot");
    EXPECT_DEATH((void)SpriteHandle()->getPosition(), "null handle was used");
    EXPECT_EQ(reused->getColor(), sf::Color::White) << "the slot's new sprite was not touched";
}

TEST_F(RenderListTest, ASlotsGenerationSurvivesManyReuses) {
    const SpriteHandle first = make_sprite(&texture, {0, 0}, 1, 3);
    const std::size_t slots = render_list.slots.size();
    // Ends up with the first handle and those of reuses 20000, 40000, 60000, 80000 and 100000. The
    // last is still live and is taken out before the others are checked to be stale.
    std::vector<SpriteHandle> earlier{first};
    SpriteHandle now = first;
    for (int i = 1; i <= 100000; ++i) {
        remove_drawable(now);
        now = make_sprite(&texture, {0, 0}, 1, 3);
        ASSERT_EQ(now.slot, first.slot) << "reuse " << i;
        if (i % 20000 == 0) earlier.push_back(now);
    }
    EXPECT_EQ(render_list.slots.size(), slots) << "reuse makes no slot";
    // One removal and remaking raises the generation by exactly one. A generation held in 16 bits
    // would have wrapped here and could have made an early handle valid again.
    EXPECT_EQ(now.generation - first.generation, 100000u);
    earlier.pop_back();  // the last one kept is the live one
    for (const SpriteHandle& h : earlier)
        EXPECT_EQ(h.get(), nullptr) << "generation " << h.generation;
    EXPECT_NE(now.get(), nullptr);
}

TEST_F(RenderListTest, ASlotWhoseGenerationsRunOutIsNeverReused) {
    const SpriteHandle last = make_sprite(&texture, {0, 0}, 1, 3);
    // Sets the counter to its last value directly, since reaching it by reuse would take over four
    // billion rounds. The handle "last" no longer matches its slot after this, so one with the new
    // generation is built by hand.
    render_list.slots[last.slot].generation = UINT32_MAX;
    const SpriteHandle h(RenderHandle(last.slot, UINT32_MAX));
    remove_drawable(h);
    // Another step would wrap the generation round to a value that old handles carry. The slot is
    // therefore taken out of use for good, which the scene switch below must not undo.
    EXPECT_EQ(render_list.slots[last.slot].use, SlotUse::RETIRED);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_NE(make_sprite(&texture, {0, 0}, 1, 3).slot, last.slot);
    switch_scene(SCENE_COUNT);
    EXPECT_NE(make_sprite(&texture, {0, 0}, 1, 3).slot, last.slot) << "not after a scene switch";
}

TEST_F(RenderListTest, RemovingOrMovingAStaleHandleLeavesTheSlotsNewDrawable) {
    const SpriteHandle gone = make_sprite(&texture, {0, 0}, 1, 3);
    remove_drawable(gone);
    const SpriteHandle reused = make_sprite(&texture, {0, 0}, 1, 3);
    ASSERT_EQ(reused.slot, gone.slot);
    const std::vector<float> before = depths();
    remove_drawable(gone);
    // A stale handle must be ignored, not resolved by its slot alone: otherwise the new sprite
    // would be removed, or moved to depth 60.
    set_drawable_depth(gone, 60);
    EXPECT_TRUE(reused.listed());
    EXPECT_EQ(depths(), before);
    // The one spare was used up when "reused" was made. A count of 1 would mean that the stale
    // removal had released a sprite that is still in use.
    EXPECT_EQ(spare_sprite_count(), 0u) << "nothing was freed twice";
}

TEST_F(RenderListTest, BackgroundStaysTheHead) {
    SpriteHandle head = set_background(&texture, 8);
    EXPECT_EQ(render_list.nodes.front().handle(), head);
    EXPECT_EQ(head->getScale(), sf::Vector2f(8, 8));
    EXPECT_EQ(head->getTexture(), &texture);
    head->setColor(sf::Color(200, 200, 200));
    // Setting the background again reuses the node. Texture and scale are replaced, while the
    // colour set in between stays.
    EXPECT_EQ(set_background(nullptr, 1), head);
    EXPECT_EQ(head->getTexture(), nullptr);
    EXPECT_EQ(head->getColor(), sf::Color(200, 200, 200));
    EXPECT_EQ(head->getScale(), sf::Vector2f(1, 1));
    // Even an infinite depth goes behind the head, so the head's place does not rest on comparing
    // depths.
    add_drawable(std::make_unique<sf::Sprite>(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(render_list.nodes.front().handle(), head);
}

// Saved moments of the list, for searches that go back in time.

std::vector<RenderHandle> handles() {
    std::vector<RenderHandle> out;
    for (const RenderNode& n : render_list.nodes) out.push_back(n.handle());
    return out;
}

bool same_state(const DrawnState& a, const DrawnState& b) {
    // Compares raw bytes, padding included. States count as equal just when drawn_state() fills
    // the whole struct the same way, so a member or gap left unset would make equal states differ.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(RenderListTest, RestoringAMomentBringsBackRemovedObjectsInTheirPlaceAndState) {
    // Without keeping, the removed sprite would become a spare and could be remade as something
    // else, and the moment would have nothing to bring back.
    keep_removed_drawables(true);
    SpriteHandle a = make_sprite(&texture, {100, 100}, 4, 5);
    SpriteHandle b = make_sprite(&texture, {200, 100}, 4, 5);
    auto r = add_drawable(std::make_unique<sf::RectangleShape>(sf::Vector2f(20, 10)), 3);
    b->setColor(sf::Color::Red);
    RenderMoment moment;
    save_render_list(moment);
    const std::vector<RenderHandle> saved = handles();
    const sf::Image before = test::render_frame();

    // The changes cover what a restore has to undo: a moved object, a recoloured and removed one,
    // one with a new size and depth, and one made after the moment was saved.
    a->move(300, 40);
    b->setColor(sf::Color::Green);
    remove_drawable(b);
    r->setSize({90, 90});
    set_drawable_depth(r, 50);
    SpriteHandle c = make_sprite(&texture, {10, 10}, 9, 1);
    c->setColor(sf::Color::Blue);
    ASSERT_TRUE(is_kept_drawable(b)) << "a removed object waits while keeping is on";
    RenderMoment later;
    save_render_list(later);

    restore_render_list(moment.order, moment.states);
    EXPECT_EQ(handles(), saved);
    EXPECT_EQ(a->getPosition(), sf::Vector2f(100, 100));
    EXPECT_EQ(b->getColor(), sf::Color::Red);
    EXPECT_EQ(r->getSize(), sf::Vector2f(20, 10));
    EXPECT_TRUE(is_kept_drawable(c)) << "an object the moment never showed waits aside";
    // This pixel lies in b, which spans 200 to 232 and 100 to 132, so the returned sprite is
    // really drawn. The next one lies in c, which spanned 10 to 82, so c must be gone from the
    // picture.
    EXPECT_EQ(test::render_frame().getPixel(210, 110), before.getPixel(210, 110));
    EXPECT_EQ(test::render_frame().getPixel(20, 20), before.getPixel(20, 20));

    // The later moment comes back too, with the object made after the first
    // and without the one removed.
    sf::Sprite* waiting =
        std::get<std::unique_ptr<sf::Sprite>>(render_list.slots[c.slot].waiting).get();
    EXPECT_EQ(c.get(), nullptr) << "a kept drawable is not listed: its handle names nothing";
    // The waiting object is reached through its slot because the handle gives null. It is turned
    // white so that the blue found after the restore can come only from the saved state.
    waiting->setColor(sf::Color::White);
    restore_render_list(later.order, later.states);
    EXPECT_FALSE(is_kept_drawable(c));
    EXPECT_EQ(c->getColor(), sf::Color::Blue);
    EXPECT_TRUE(is_kept_drawable(b));
    // The moment saved later holds the move: 100 + 300 and 100 + 40.
    EXPECT_EQ(a->getPosition(), sf::Vector2f(400, 140));
}

// Every kind of object keeps what play changes on it.
struct KindCase {
    const char* name;
    // Gives a pointer into the list's nodes, which a further insertion may make invalid, so the
    // test uses it before making the next object.
    std::function<RenderNode*()> make;
    std::function<void(RenderNode&)> change;
};

RenderNode& last_node() {
    // Valid for the rows that add at depth 2: such a node is the newest of its depth and lands
    // directly before the view node.
    return render_list.nodes[render_list.nodes.size() - 2];  // before the view node
}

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
        RenderNode* node = k.make();
        const DrawnState saved = drawn_state(*node);
        k.change(*node);
        // Without this, a state that recorded none of the changes would pass the last comparison
        // although nothing had been restored.
        EXPECT_FALSE(same_state(drawn_state(*node), saved)) << k.name << ": the change shows";
        apply_drawn_state(*node, saved);
        EXPECT_TRUE(same_state(drawn_state(*node), saved)) << k.name;
    }
}

TEST_F(RenderListTest, RelistingWithKeepingOffRemovesWhatTheOrderDoesNotName) {
    const SpriteHandle stays = make_sprite(&texture, {0, 0}, 1, 3);
    const SpriteHandle goes = make_sprite(&texture, {0, 0}, 1, 3);
    RenderMoment moment;
    save_render_list(moment);
    // Leaves the sprite out of the saved order while it is still in the list, so relisting has to
    // decide what becomes of it.
    std::erase_if(moment.order, [goes](const NodePlace& p) { return p.handle == goes; });
    relist_drawables(moment.order);
    EXPECT_TRUE(stays.listed());
    EXPECT_FALSE(goes.listed());
    EXPECT_FALSE(is_kept_drawable(goes)) << "nothing waits with keeping off";
    EXPECT_EQ(kept_drawable_count(), 0u);
    EXPECT_EQ(spare_sprite_count(), 1u) << "its sprite waits for reuse as any removed one";
}

TEST_F(RenderListTest, DiscardingDestroysOnlyUnclaimedKeptObjects) {
    keep_removed_drawables(true);
    SpriteHandle a = make_sprite(&texture, {0, 0}, 1, 3);
    SpriteHandle b = make_sprite(&texture, {0, 0}, 1, 3);
    remove_drawable(a);
    remove_drawable(b);
    // The predicate answers whether a saved moment still needs the handle. Here it claims a, so b
    // is destroyed.
    discard_kept_drawables([a](RenderHandle h) { return h == a; });
    EXPECT_TRUE(is_kept_drawable(a));
    EXPECT_FALSE(is_kept_drawable(b));
}

TEST_F(RenderListTest, ASceneSwitchDestroysKeptObjectsAndStopsKeeping) {
    keep_removed_drawables(true);
    remove_drawable(make_sprite(&texture, {0, 0}, 1, 3));
    ASSERT_EQ(kept_drawable_count(), 1u);
    switch_scene(SCENE_COUNT);
    EXPECT_EQ(kept_drawable_count(), 0u);
    // The count of 0 above shows that the kept sprite went. This second removal shows that the
    // switch also turned keeping off, as the sprite would otherwise wait and be counted.
    remove_drawable(make_sprite(&texture, {0, 0}, 1, 3));
    EXPECT_EQ(kept_drawable_count(), 0u) << "the game never keeps";
}

}  // namespace
}  // namespace fw
