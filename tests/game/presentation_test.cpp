// The player's pictures: animation choice, the arm following at double rate,
// the hit blink, mirroring, drawing order and the weapon aimed at the mouse.
#include "game/presentation.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/game_sounds.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "fixture.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// Searches the render list for the node with this handle. A sprite that is not listed gives -1e9,
// which equals neither depth the tests expect, so a missing sprite fails the check.
float depth_of(RenderHandle handle) {
    for (const RenderNode& n : render_list.nodes) {
        if (n.handle() == handle) return n.depth;
    }
    return -1e9f;
}

TEST(Presentation, AnimationFollowsTheMotion) {
    struct Case {
        float vx, vy, dash_timer;
        PlayerAnimation expected;
    };
    // Negative vertical speed is upwards. The {1, 0.5} row shows that vertical motion outranks
    // running: the player moves sideways as well, yet the falling picture is chosen. A dash timer
    // of 1 stands for no dash in progress.
    const Case cases[] = {{0, 0, 1, ANIM_IDLE},    {1, 0, 1, ANIM_RUN},
                          {0, -1, 1, ANIM_RISE},   {1, 0.5f, 1, ANIM_FALL},
                          {3, 0, 0.1f, ANIM_DASH}, {0, 0, 0.13f, ANIM_IDLE}};
    for (const Case& c : cases) {
        // Fresh objects for each row keep the fields that are not set here at their defaults.
        Player p;
        PlayerTimers t;
        p.velocity_x = c.vx;
        p.velocity_y = c.vy;
        t.dash_timer = c.dash_timer;
        EXPECT_EQ(choose_animation(p, t), c.expected) << c.vx << " " << c.vy << " " << c.dash_timer;
    }
}

TEST(Presentation, IdleCyclesEveryPointFourSecondsWhileTheArmFollows) {
    test::start_fixture_level(test::flat_map(480, 200), 3, 0.05f);
    player_timers.melee_timer = 1;  // no attack running
    player->velocity_x = player->velocity_y = 0;
    player->animations[ANIM_IDLE].elapsed = 0;
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        present_player(0.05f);
        // The frames lie side by side, 16 px wide, so the left edge divided by 16 is the frame
        // number.
        frames.push_back(player->body_sprite->getTextureRect().left / 16);
    }
    // The strip advances 2 x 0.05 s per call (body, then arm): the four
    // 0.2-s frames take eight calls, 0.4 s.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
    // On the eighth call the body brings the shared clock to 0.75 s and the arm brings it to 0.8
    // s, the end of the strip, where the last frame at 3 x 16 = 48 px is still shown.
    EXPECT_EQ(player->arm_sprite->getTextureRect().left, 48);
    // During a melee attack only the body advances: half the rate.
    player->animations[ANIM_IDLE].elapsed = 0;
    player_timers.melee_timer = 0.2f;
    present_player(0.05f);
    present_player(0.05f);
    present_player(0.05f);
    present_player(0.05f);
    // Four steps of 0.05 s reach 0.2 s, where the second frame begins at 16 px.
    EXPECT_EQ(player->body_sprite->getTextureRect().left, 16);
}

TEST(Presentation, FeetStandOnTheHitBoxAndTheBodyMirrors) {
    test::start_fixture_level(test::flat_map(480, 200), 3);
    // With a cooldown of 0 the blink would hide the player by scaling it to zero, and the scale
    // checks below would fail. At 2 the player is shown.
    player_timers.hit_cooldown = 2;
    for (int facing : {1, 0}) {
        player->facing = facing;
        present_player(0.01f);
        const sf::Sprite& body = *player->body_sprite;
        EXPECT_EQ(body.getPosition(), test::feet());
        EXPECT_EQ(body.getScale(), sf::Vector2f(facing ? 1.f : -1.f, 1.f));
        const sf::FloatRect local = body.getLocalBounds();
        // The origin is the middle of the bottom edge, so the position is where the feet are, and
        // a horizontal scale of -1 mirrors the body in place instead of shifting it sideways.
        EXPECT_EQ(body.getOrigin(), sf::Vector2f(local.width / 2, local.height));
        // Facing right the arm is behind the body and the weapons in front.
        EXPECT_EQ(depth_of(player->arm_sprite), facing ? 41 : 1);
        EXPECT_EQ(depth_of(weapon.railgun_sprite), facing ? 1 : 41);
        EXPECT_EQ(depth_of(weapon.axe_sprite), facing ? 1 : 41);
    }
}

TEST(Presentation, OnlyTheWeaponInHandIsDrawn) {
    test::start_fixture_level(test::flat_map(480, 200), 3);
    struct Case {
        MainWeapon main_weapon;
        SpriteHandle held;
    };
    for (const Case c :
         {Case{MAIN_RAILGUN, weapon.railgun_sprite}, Case{MAIN_AXE, weapon.axe_sprite},
          Case{MAIN_MI_STEEL, weapon.launcher_sprite}}) {
        weapon.main_weapon = c.main_weapon;
        update_scene(0.05f);
        for (SpriteHandle s : {weapon.railgun_sprite, weapon.axe_sprite, weapon.launcher_sprite}) {
            // Hidden weapons have a horizontal scale of 0. Comparing the two conditions checks
            // both directions at once: the held sprite must be visible and the other two must not.
            EXPECT_EQ(s->getScale().x == 0, s != c.held) << c.main_weapon;
        }
        EXPECT_EQ(c.held->getPosition().x, test::feet().x) << c.main_weapon;
    }
}

TEST(Presentation, BlinksAfterAHitOnEvenHundredths) {
    test::start_fixture_level(test::flat_map(480, 200), 3);
    struct Case {
        float cooldown;
        bool hidden;
    };
    // The cooldown is counted in whole hundredths: 0.015 gives 1, odd and visible; 0.025 gives 2,
    // even and hidden; 1.999 gives 199, visible. A cooldown of 2 would be an even 200 but still
    // shows the player, so the blink applies only below it.
    for (const Case c : {Case{0, true}, Case{0.015f, false}, Case{0.025f, true},
                         Case{1.999f, false}, Case{2, false}}) {
        player_timers.hit_cooldown = c.cooldown;
        // A frame time of 0 leaves the animation clocks where they are, so only the cooldown
        // differs between rows.
        present_player(0);
        EXPECT_EQ(player->body_sprite->getScale().x == 0, c.hidden) << c.cooldown;
        EXPECT_EQ(player->arm_sprite->getScale().x == 0, c.hidden) << c.cooldown;
    }
}

TEST(Presentation, RunningSoundStartsWithTheCycleAndIsCutOnTheNextFrame) {
    test::start_fixture_level(test::flat_map(480, 200), 3);
    test::install_test_sound(SOUND_WALK);
    player->velocity_x = 1;
    player->velocity_y = 0;
    // The step sound starts when the run cycle is at its beginning, so the clock is put back to 0
    // first.
    player->animations[ANIM_RUN].elapsed = 0;
    const int before = game_sounds->count;
    present_player(0.05f);
    ASSERT_NE(player->walk_sound, nullptr);
    EXPECT_EQ(game_sounds->count, before + 1);
    present_player(0.05f);
    // Cutting the sound takes it off the one-shot list within the same call, and the handle is
    // cleared with it so that it cannot refer to a released sound.
    EXPECT_EQ(game_sounds->count, before);
    EXPECT_EQ(player->walk_sound, nullptr);
}

// The weapon hangs 21.5 px above the feet, turns to the mouse and flips when
// it aims left; straight up counts as right.
TEST(Presentation, WeaponAimsAtTheMouseAndSetsTheAimFacing) {
    test::start_fixture_level(test::flat_map(480, 200), 3);
    weapon.main_weapon = MAIN_RAILGUN;
    struct Case {
        float degrees;
        int facing;
        float scale_y;
    };
    // Screen y grows downwards, so -90 is straight up and 90 straight down. The rows at 90.5 and
    // -91 lie just past the vertical on the left side.
    for (const Case c : {Case{-90, 1, 1}, Case{90.5f, 0, -1}, Case{0, 1, 1}, Case{179, 0, -1},
                         Case{-91, 0, -1}, Case{45, 1, 1}}) {
        const sf::Vector2f hand = test::feet() - sf::Vector2f(0, WEAPON_DROP);
        const float r = c.degrees / DEGREES_PER_RADIAN;
        const sf::Vector2f target = hand + sf::Vector2f(std::cos(r), std::sin(r)) * 50.f;
        // Window pixels for that world point at the current view and zoom.
        const sf::View& v = *engine().scene_view;
        // The view's top left corner in world units. Subtracting it and dividing by the zoom, in
        // world units per pixel, undoes the mapping from window to world.
        const sf::Vector2f corner = v.getCenter() - v.getSize() / 2.f;
        const sf::Vector2f px = (target - corner) / engine().world_zoom;
        test::scripted_input().pointer = {static_cast<int>(std::lround(px.x)),
                                          static_cast<int>(std::lround(px.y))};
        place_weapon_sprite();
        const sf::Sprite& gun = *weapon.railgun_sprite;
        EXPECT_EQ(weapon.aim_facing, c.facing) << c.degrees;
        // A gun turned past the vertical would hang upside down, so it is flipped on its own y
        // axis.
        EXPECT_EQ(gun.getScale().y, c.scale_y) << c.degrees;
        EXPECT_EQ(gun.getPosition(), hand);
        // SFML reports rotations from 0 up to 360, so -90 is read back as 270. The pointer was
        // rounded to whole pixels, which shifts the angle a little; hence the tolerance of 2
        // degrees.
        const float expected = c.degrees < 0 ? c.degrees + 360 : c.degrees;
        EXPECT_NEAR(gun.getRotation(), expected, 2.0f) << c.degrees;
    }
}

}  // namespace
}  // namespace fw
