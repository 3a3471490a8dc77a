// A saved moment of the game scene comes back exactly: playing the same
// inputs again from it gives the same world, object for object, and the same
// picture.
#include "world_snapshot.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/projectiles.hpp"
#include "combat/weapon_state.hpp"
#include "core/scene_state.hpp"
#include "fixture.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"
#include "walk_search.hpp"

namespace fw {
namespace {

using test::WalkStep;

// The snapshot with every handle of a listed object replaced by its place in
// the list, wherever it appears: objects made after a saved moment are new
// objects in each play of it, so two plays can only agree up to their names.
test::WorldSnapshot named_by_place(test::WorldSnapshot w) {
    std::unordered_map<std::uint64_t, std::uint64_t> place;
    for (std::size_t i = 0; i < w.drawn.order.size(); ++i)
        place[test::handle_key(w.drawn.order[i].handle)] = i + 1;
    for (std::string& r : w.records) {
        for (std::size_t at = 0; at + sizeof(RenderHandle) <= r.size(); ++at) {
            std::uint64_t word = 0;
            std::memcpy(&word, r.data() + at, sizeof word);
            const auto found = place.find(word);
            if (found != place.end()) std::memcpy(r.data() + at, &found->second, sizeof word);
        }
    }
    for (NodePlace& n : w.drawn.order) {
        // Named by its place, as the records are: the place as the slot, generation 0.
        n.handle = RenderHandle(static_cast<std::uint32_t>(place[test::handle_key(n.handle)]), 0);
    }
    return w;
}

// Where two snapshots differ, named for the failure message; empty when equal.
std::string difference(const test::WorldSnapshot& first, const test::WorldSnapshot& second) {
    const test::WorldSnapshot a = named_by_place(first);
    const test::WorldSnapshot b = named_by_place(second);
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        if (a.records[i] != b.records[i]) return "record " + std::to_string(i);
    }
    const std::vector<NodePlace>& ao = a.drawn.order;
    const std::vector<NodePlace>& bo = b.drawn.order;
    if (ao.size() != bo.size()) return "node count";
    for (std::size_t i = 0; i < ao.size(); ++i) {
        if (ao[i].handle != bo[i].handle || ao[i].depth != bo[i].depth)
            return "node " + std::to_string(i);
        if (std::memcmp(&a.drawn.states[i], &b.drawn.states[i], sizeof(DrawnState)) != 0)
            return "state of node " + std::to_string(i);
    }
    return "";
}

struct Played {
    test::WorldSnapshot world;
    sf::Image picture;
    int most_bullets = 0;   // player and hostile bullets in flight at once
    std::size_t boxes = 0;  // left at the end
};

Played play(const std::vector<WalkStep>& script) {
    Played out;
    for (const WalkStep& s : script) {
        for (int i = 0; i < s.ticks; ++i) {
            test::play_step({s.action, 1});
            const ProjectileState& p = *projectiles;
            out.most_bullets =
                std::max(out.most_bullets, p.player_bullets.count + p.hostile_bullets.count);
        }
    }
    test::save_world(out.world);
    out.boxes = level->level_boxes.size();
    out.picture = test::render_frame();
    return out;
}

struct SnapshotCase {
    const char* name;
    int level_index;
    sf::Vector2f place;  // where the player stands when the moment is saved
    bool breaks_box;     // what the script must do there, so the case shows something
    bool fires;
};

// Walking, punching, jumping and dashing; in an enemy's zone the walk also
// aims at it and fires.
const std::vector<WalkStep> SCRIPT = {
    {test::WALK_PUNCH_RIGHT, 12}, {test::WALK_RIGHT, 10},          {test::WALK_JUMP_RIGHT, 8},
    {test::WALK_IDLE, 10},        {test::WALK_DASH_JUMP_LEFT, 6},  {test::WALK_PUNCH_LEFT, 12},
    {test::WALK_LEFT, 6},         {test::WALK_DASH_JUMP_RIGHT, 6}, {test::WALK_IDLE, 20},
};

void PrintTo(const SnapshotCase& c, std::ostream* out) {
    *out << c.name;
}

class WorldSnapshotTest : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(WorldSnapshotTest, PlayingAgainFromARestoredMomentRepeatsIt) {
    const SnapshotCase& c = GetParam();
    test::start_shipped_level(c.level_index, test::WALK_DT, MAIN_RAILGUN);
    place_player(test::the_player(), c.place);
    ASSERT_TRUE(test::wait_for_play(test::WALK_DT));
    test::step_frames(10, test::WALK_DT);  // the camera catches up with the player

    const test::SnapshotSession session;
    test::WorldSnapshot moment;
    test::save_world(moment);
    const std::size_t boxes = level->level_boxes.size();

    const Played first = play(SCRIPT);
    EXPECT_NE(difference(first.world, moment), "") << "the script changes the world";
    EXPECT_EQ(first.boxes < boxes, c.breaks_box);
    EXPECT_EQ(first.most_bullets > 0, c.fires);
    test::restore_world(moment);
    test::WorldSnapshot back;
    test::save_world(back);
    EXPECT_EQ(difference(back, moment), "") << "restoring gives back the saved moment";
    EXPECT_EQ(level->level_boxes.size(), boxes);

    const Played again = play(SCRIPT);
    EXPECT_EQ(difference(again.world, first.world), "");
    EXPECT_EQ(again.most_bullets, first.most_bullets);
    ASSERT_EQ(again.picture.getSize(), first.picture.getSize());
    EXPECT_TRUE(std::equal(
        again.picture.getPixelsPtr(),
        again.picture.getPixelsPtr() + 4 * again.picture.getSize().x * again.picture.getSize().y,
        first.picture.getPixelsPtr()))
        << "the same picture";
}

TEST(WorldSnapshot, EveryRecordOfThePlayedSceneIsKeptOrLeftOutOnPurpose) {
    test::start_shipped_level(3, test::WALK_DT, MAIN_RAILGUN);
    test::step_frames(20, test::WALK_DT);
    EXPECT_EQ(live_scene_records(), test::game_scene_record_count())
        << "a scene record the world snapshot does not know of";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, WorldSnapshotTest,
    ::testing::Values(SnapshotCase{"BoxesBrokenByPunches", 3, {952, 480}, true, false},
                      SnapshotCase{"SpiderZone", 3, {2500, 480}, false, true},
                      SnapshotCase{"ShooterInTheCameraArena", 3, {3700, 480}, false, true},
                      SnapshotCase{"SteamTankFight", 0, {9800, 1104}, false, true},
                      SnapshotCase{"HoverBossFight", 1, {5000, 416}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fw
