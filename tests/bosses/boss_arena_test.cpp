// Walking into either boss arena on the shipped levels: the arena's zone is
// exactly the view around the fight, and the player is held where the
// settled view shows his whole sprite, walking in and trying to walk out.
#include "game/boss_arena.hpp"

#include <gtest/gtest.h>

#include "bosses/boss.hpp"
#include "core/engine.hpp"
#include "fight.hpp"
#include "game/camera.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "level/push_out.hpp"
#include "support/bindings.hpp"

namespace fw {
namespace {

constexpr float FRAME = test::FIGHT_FRAME;

struct ArenaCase {
    int level;
    sf::Vector2f approach;  // feet on the floor leading to the arena, outside it
};

const ArenaCase ARENAS[] = {{0, {9450, 1104}}, {1, {4720, 416}}};

const LevelRect& arena_zone() {
    return level->level_triggers[boss_arena_index(level->level_triggers, level->level_points)];
}

sf::FloatRect settled_view() {
    const sf::View& v = *engine().scene_view;
    return {v.getCenter() - v.getSize() / 2.f, v.getSize()};
}

// How far the sprite reaches past the view's nearer side (0 or less: inside).
float sprite_outside_view() {
    const sf::FloatRect view = settled_view();
    const sf::FloatRect s = player->body_sprite->getGlobalBounds();
    return std::max(view.left - s.left, s.left + s.width - (view.left + view.width));
}

bool camera_on_arena() {
    const CameraState& c = *camera;
    return c.camera_zone_index == boss_arena_index(level->level_triggers, level->level_points) &&
           c.settled_zone_type == c.camera_zone_type;
}

void walk(BindingSlot binding, int frames) {
    test::hold(binding);
    for (int i = 0; i < frames; ++i) update_scene(FRAME);
    test::hold(binding, false);
}

class BossArenaEntry : public ::testing::TestWithParam<ArenaCase> {};

TEST_P(BossArenaEntry, TheSettledViewShowsTheWholeSpriteWalkingInAndTryingToLeave) {
    const ArenaCase& a = GetParam();
    ASSERT_TRUE(test::start_boss_level(a.level));
    ASSERT_GE(boss_arena_index(level->level_triggers, level->level_points), 0);
    ASSERT_TRUE(test::put_player(a.approach));
    ASSERT_FALSE(touches(player->hit_box, level_rect(arena_zone())));

    // The first step that touches the arena's zone, then nothing held.
    test::hold(BIND_RIGHT);
    for (int i = 0; i < 600 && !touches(player->hit_box, level_rect(arena_zone())); ++i)
        update_scene(FRAME);
    test::hold(BIND_RIGHT, false);
    ASSERT_TRUE(test::step_until_play());
    ASSERT_TRUE(camera_on_arena());
    EXPECT_LE(sprite_outside_view(), -ARENA_VIEW_MARGIN + 0.5f)
        << "entering: the sprite from x " << player->body_sprite->getGlobalBounds().left
        << ", the view from x " << settled_view().left;
    update_scene(FRAME);
    EXPECT_TRUE(boss_fight_running()) << "held past the fight's start line";

    // Walking back towards the way in for a second.
    walk(BIND_LEFT, 60);
    ASSERT_TRUE(test::step_until_play());
    EXPECT_TRUE(camera_on_arena());
    EXPECT_LE(sprite_outside_view(), -ARENA_VIEW_MARGIN + 0.5f) << "walking back out";
}

INSTANTIATE_TEST_SUITE_P(BothBosses, BossArenaEntry, ::testing::ValuesIn(ARENAS),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level + 1);
                         });

}  // namespace
}  // namespace fw
