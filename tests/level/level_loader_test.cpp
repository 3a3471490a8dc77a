// The level loader's rules on small fixture maps, and the four real maps.
#include "level/level_loader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bosses/boss.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "enemies/roster.hpp"
#include "game/camera.hpp"
#include "game/level_start.hpp"
#include "game/player.hpp"
#include "level/content_budget.hpp"
#include "level/elevators.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// The strings go into the JSON unescaped, so a quote or backslash in a type or name would break
// the parse. "type" is written as the first key, which the test of both type spellings relies on
// when it renames it. Width and height default to 0, as suits a point.
std::string object(const std::string& type, const std::string& name, int x, int y, int w = 0,
                   int h = 0) {
    return R"({"type":")" + type + R"(","name":")" + name + R"(","x":)" + std::to_string(x) +
           R"(,"y":)" + std::to_string(y) + R"(,"width":)" + std::to_string(w) + R"(,"height":)" +
           std::to_string(h) + "}";
}

// The objects text must already be joined with commas; an empty string gives a layer with an empty
// list. Callers put the commas between layers themselves.
std::string layer(const std::string& name, const std::string& objects) {
    return R"({"name":")" + name + R"(","type":"objectgroup","objects":[)" + objects + "]}";
}

// A fixture that does not parse fails the test but returns an empty document, so the optional is
// not dereferenced without a value. The check is an EXPECT because gtest's ASSERT macros return
// void and do not compile in a function with a result.
MapDocument map_of(const std::string& layers) {
    auto doc = parse_map(R"({"layers":[)" + layers + "]}");
    EXPECT_TRUE(doc.has_value());
    return doc ? *doc : MapDocument{};
}

// Searches the render list for the node with this handle. The result -1 means the object is not
// listed, which none of the depths expected by the callers (1, 50, 70) can be mistaken for.
float depth_of(RenderHandle handle) {
    for (const RenderNode& n : render_list.nodes)
        if (n.handle() == handle) return n.depth;
    return -1;
}

// Common ground for the tests here: each starts from reset program state on level index 3, and the
// index goes back to 0 afterwards so it does not leak into later tests. Index 3 brings no
// elevators and no parallax texture of its own, as the tables below show, so a small fixture stays
// small.
class Loader : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        current_level = 3;
    }
    void TearDown() override { current_level = 0; }
    // The document lives only until this returns, so tests read the outcome from the global
    // records and not from the map.
    void load(const std::string& layers) {
        const MapDocument doc = map_of(layers);
        load_level_from(&doc);
    }
};

// The point is written with size 0 by 0, so the 16 by 16 box comes from the loader and not from
// the map.
TEST_F(Loader, BoxPointMakesSolidBoxDrawnAtFifty) {
    load(layer("Point", object("Box", "", 320, 96)));
    ASSERT_EQ(level->level_boxes.size(), 1u);
    const Box& b = level->level_boxes[0];
    EXPECT_EQ(sf::FloatRect(b.x, b.y, b.width, b.height), sf::FloatRect(320, 96, 16, 16));
    EXPECT_EQ(b.sprite->getPosition(), sf::Vector2f(320, 96));
    EXPECT_EQ(depth_of(b.sprite), 50);
}

// One enemy point dropped among some triggers, with what the loader should make of it.
struct PlacementCase {
    const char* label;
    // Trigger objects joined by commas; their order matters, since the first one holding the point
    // wins.
    std::string triggers;
    std::string enemy_name;
    sf::Vector2f at;
    // Either 0 or 1. With 0 the enemy is dropped and the zone and kind below are not looked at.
    int expected_count;
    sf::FloatRect expected_zone;  // the trigger grown by 16 on every side
    int expected_kind;
};

class EnemyPlacement : public Loader, public ::testing::WithParamInterface<PlacementCase> {};

// The point's coordinates pass through int on their way into the JSON, so cases must use whole
// numbers for the final position check to hold.
TEST_P(EnemyPlacement, BindsToFirstTriggerStrictlyHoldingIt) {
    const PlacementCase& c = GetParam();
    load(layer("Trigger", c.triggers) + "," +
         layer("Point", object("Enemy", c.enemy_name, int(c.at.x), int(c.at.y))));
    const auto& enemies = enemy_state->enemies;
    ASSERT_EQ(static_cast<int>(enemies.size()), c.expected_count);
    // Without an enemy there is no first element to read.
    if (c.expected_count == 0) return;
    EXPECT_EQ(enemies[0].zone, c.expected_zone);
    EXPECT_EQ(enemies[0].kind, c.expected_kind);
    EXPECT_EQ(enemies[0].sprite->getPosition(), c.at);
}

// Covers x 100 to 300 and y 100 to 200. Grown by 16 it starts at 84, 84 and measures 200 + 32 by
// 100 + 32, the {84, 84, 232, 132} of the cases.
const std::string ZONE_A = object("Zone", "", 100, 100, 200, 100);
// Covers x 150 to 450 and y 50 to 350, grown to {134, 34, 332, 332}. Its type is Camera, so the
// cases also show that an enemy binds to a trigger that is not a Zone.
const std::string ZONE_B = object("Camera", "1", 150, 50, 300, 300);

// With both triggers present, (200, 150) lies in each and takes the first listed, while (400, 150)
// is past the first one's right edge at 300 and takes the second. The edge cases sit exactly on x
// = 100 and y = 200, which does not count as inside. The name "25" gives kind 2.
INSTANTIATE_TEST_SUITE_P(
    Loader, EnemyPlacement,
    ::testing::Values(
        PlacementCase{"inside", ZONE_A, "4", {150, 150}, 1, {84, 84, 232, 132}, 4},
        PlacementCase{"on the left edge", ZONE_A, "4", {100, 150}, 0, {}, 0},
        PlacementCase{"on the bottom edge", ZONE_A, "4", {150, 200}, 0, {}, 0},
        PlacementCase{"outside every trigger", ZONE_A, "4", {50, 50}, 0, {}, 0},
        PlacementCase{"first of two overlapping",
                      ZONE_A + "," + ZONE_B,
                      "7",
                      {200, 150},
                      1,
                      {84, 84, 232, 132},
                      7},
        PlacementCase{"second holds it alone",
                      ZONE_A + "," + ZONE_B,
                      "7",
                      {400, 150},
                      1,
                      {134, 34, 332, 332},
                      7},
        PlacementCase{
            "only the first character counts", ZONE_A, "25", {150, 150}, 1, {84, 84, 232, 132}, 2},
        PlacementCase{"a name that is not a kind", ZONE_A, "x", {150, 150}, 0, {}, 0},
        PlacementCase{"no name", ZONE_A, "", {150, 150}, 0, {}, 0}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a parameter's name, so spaces are
        // replaced. A label with other punctuation would need more than this, and two labels must
        // not become the same name.
        std::string s = info.param.label;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST_F(Loader, LaterSpawnPointWins) {
    // Both the stored spawn point and the player's position must follow the second point, since
    // the player is moved as well.
    load(layer("Point",
               object("SpawnPlayer", "", 40, 80) + "," + object("SpawnPlayer", "", 300, 480)));
    EXPECT_EQ(player->spawn_point, sf::Vector2f(300, 480));
    EXPECT_EQ(player_position(*player), sf::Vector2f(300, 480));
}

TEST_F(Loader, OnlyExactTopLevelLayerNamesCount) {
    // Three near misses and one match: a layer in the wrong case is ignored, and so is a Trigger
    // layer with the right name inside a group. The collider named "a" is the one that must
    // survive.
    load(layer("collider", object("", "", 0, 0, 10, 10)) + "," +
         layer("Collider", object("", "a", 1, 2, 3, 4)) + "," +
         R"({"name":"G","type":"group","layers":[)" +
         layer("Trigger", object("Zone", "", 0, 0, 5, 5)) + "]}");
    ASSERT_EQ(level->level_colliders.size(), 1u);
    EXPECT_EQ(level->level_colliders[0].name, "a");
    EXPECT_TRUE(level->level_triggers.empty());
}

TEST_F(Loader, SecondLayerOfTheSameNameReplacesTheFirst) {
    // The two moves of the first layer must vanish as a whole. Appending would leave three
    // entries, and merging by position would leave two.
    load(layer("Move",
               object("RIGHT", "100", 0, 0, 10, 10) + "," + object("LEFT", "50", 0, 0, 10, 10)) +
         "," + layer("Move", object("UP", "450", 5, 6, 7, 8)));
    ASSERT_EQ(level->level_moves.size(), 1u);
    const LevelRect& m = level->level_moves[0];
    EXPECT_EQ(m.type, "UP");
    EXPECT_EQ(m.name, "450");
    EXPECT_EQ(sf::FloatRect(m.x, m.y, m.width, m.height), sf::FloatRect(5, 6, 7, 8));
}

TEST_F(Loader, ObjectsWithoutNameOrTypeCopyAsEmpty) {
    // Written by hand because object() puts both keys in even when they are empty, and here the
    // keys themselves must be absent.
    load(layer("PassThrough", R"({"x":10,"y":20,"width":64,"height":8})"));
    ASSERT_EQ(level->level_platforms.size(), 1u);
    EXPECT_EQ(level->level_platforms[0].type, "");
    EXPECT_EQ(level->level_platforms[0].name, "");
}

TEST_F(Loader, MapsOfEveryTiledVersionKeepTheirTriggersAndPoints) {
    // Tiled 1.8 and 1.10 write an object's type under "type", 1.9 under "class".
    for (const std::string key : {"type", "class"}) {
        // SetUp ran once for the whole test, so the state is reset again for each spelling.
        // Otherwise the counts of the second pass could include records of the first.
        test::reset_program_state();
        // Renames the first "type" key of one object; 6 is the length of the key with its two
        // quotes. It is applied before layer() wraps the objects, so the layer's own
        // "type":"objectgroup" keeps its key.
        auto typed = [&key](std::string object_text) {
            return key == "type"
                       ? object_text
                       : object_text.replace(object_text.find("\"type\""), 6, "\"class\"");
        };
        load(layer("Trigger", typed(object("EndLevel", "", 500, 0, 16, 64)) + "," +
                                  typed(object("Camera", "1", 0, 0, 400, 200))) +
             "," +
             layer("Point", typed(object("Box", "", 320, 96)) + "," +
                                typed(object("Enemy", "1", 100, 100)) + "," +
                                typed(object("SpawnPlayer", "", 40, 150))));
        const LevelState& s = *level;
        ASSERT_EQ(s.level_triggers.size(), 2u) << key;
        EXPECT_EQ(s.level_triggers[0].type, "EndLevel") << key;
        EXPECT_EQ(s.level_triggers[1].type, "Camera") << key;
        EXPECT_EQ(s.level_boxes.size(), 1u) << key;
        EXPECT_EQ(enemy_state->enemies.size(), 1u) << key;
        EXPECT_EQ(player->spawn_point, sf::Vector2f(40, 150)) << key;
    }
}

TEST_F(Loader, GridSizeComesFromFirstTopLevelTileLayer) {
    // The 1 by 1 layer comes first in the text but sits in a group, so it is passed over. Front
    // then sets 3 by 2, matching its six cells, and Back must not overwrite that.
    load(R"({"name":"G","type":"group","layers":[{"name":"In","data":[0],"width":1,"height":1}]},)"
         R"({"name":"Front","data":[0,0,0,0,0,0],"width":3,"height":2},)"
         R"({"name":"Back","data":[0],"width":1,"height":1})");
    EXPECT_EQ(level->tile_grid_width, 3);
    EXPECT_EQ(level->tile_grid_height, 2);
}

// Values far outside any level are held where the level's arithmetic
// (sums, products with the tile size, conversions to int) cannot overflow.
TEST_F(Loader, ExtremeMapValuesAreHeldInsideTheLevelRange) {
    const float far = MAX_LEVEL_EXTENT;
    // The width is 2^32 - 1 and the height 3e9, both too large for a 32-bit int. The second
    // collider tests the limit closely: 1048577 is one past 2^20 and is pulled back, while 1048576
    // is exactly the limit and stays. A float holds both numbers exactly, so the difference is not
    // lost in rounding.
    load(R"({"name":"Front","data":[0],"width":4294967295,"height":3e9},)" +
         layer("Collider", R"({"x":1e30,"y":-1e30,"width":3e38,"height":-5e9},)"
                           R"({"x":-1048577,"y":1048577,"width":1048576,"height":-1048576})") +
         "," + layer("Point", R"({"type":"SpawnPlayer","x":4e12,"y":-4e12})"));
    EXPECT_EQ(level->tile_grid_width, MAX_LEVEL_TILES);
    EXPECT_EQ(level->tile_grid_height, MAX_LEVEL_TILES);
    // The widest grid in pixels equals the largest extent, 2^20, so tile and object limits agree.
    // The product is taken in long long so that the check itself cannot overflow.
    EXPECT_EQ(static_cast<long long>(level->tile_grid_width) * TILE_SIZE, 1 << 20);
    ASSERT_EQ(level->level_colliders.size(), 2u);
    const LevelRect& a = level->level_colliders[0];
    // Each value is held on its own and keeps its sign: a height of -5e9 becomes -far and is not
    // turned into 0 or a positive size.
    EXPECT_EQ(sf::FloatRect(a.x, a.y, a.width, a.height), sf::FloatRect(far, -far, far, -far));
    const LevelRect& b = level->level_colliders[1];
    EXPECT_EQ(sf::FloatRect(b.x, b.y, b.width, b.height), sf::FloatRect(-far, far, far, -far));
    EXPECT_EQ(player->spawn_point, sf::Vector2f(far, -far));
}

TEST_F(Loader, PointsBuildTheirMachines) {
    // One map with a point for each machine, a Jet as a trigger, and a "Crate" that is no known
    // type and must leave nothing behind, not even a box.
    load(layer("Trigger", object("Jet", "", 64, 96, 40, 40)) + "," +
         layer("Point", object("Bonus", "3", 16, 16) + "," + object("Press", "", 200, 100) + "," +
                            object("Conveyor", "", 32, 160) + "," +
                            object("Conveyor", "", 48, 160) + "," + object("Crate", "", 1, 1)));
    const LevelState& s = *level;
    ASSERT_EQ(s.level_pickups.size(), 1u);
    EXPECT_EQ(s.level_pickups[0].kind, 3);
    ASSERT_EQ(s.level_presses.size(), 1u);
    // The starting phase is checked as a range, 0 to 5, because the test does not rely on one
    // particular value.
    EXPECT_GE(s.level_presses[0].phase, 0);
    EXPECT_LT(s.level_presses[0].phase, 6);
    EXPECT_EQ(depth_of(s.level_presses[0].sprite), 1);
    // Two conveyor points make two conveyors, but the level holds a single animation record for
    // them.
    EXPECT_EQ(s.level_conveyors.size(), 2u);
    EXPECT_EQ(s.conveyor_animation.frame_count, 4);
    EXPECT_EQ(s.conveyor_animation.frame, sf::IntRect(0, 0, 16, 16));
    ASSERT_EQ(s.level_jets.size(), 1u);
    const JetStream& j = s.level_jets[0];
    // The jet stands at its trigger's corner with a 16 by 32 frame, although the trigger measures
    // 40 by 40.
    EXPECT_EQ(j.sprite->getPosition(), sf::Vector2f(64, 96));
    EXPECT_EQ(j.frame, sf::IntRect(0, 0, 16, 32));
    EXPECT_EQ(j.frame_count, 4);
    EXPECT_EQ(j.frame_time, 1.0f);
    EXPECT_EQ(j.cooldown, 0);
    EXPECT_TRUE(s.level_boxes.empty());
}

// Which boss each level index makes of its "Boss" points, and the inert one
// that levels without a fight park far outside the map first.
TEST_F(Loader, BossPointsSetUpTheLevelsBoss) {
    // One row of level index and points with the expected boss. The reference is compared just for
    // the two kinds that have parts; the other rows leave it at its default.
    struct Case {
        int level;
        std::string points;
        int kind;
        sf::Vector2f reference;  // where part 2 stands
    };
    // The same Boss point means different things by index: a steam tank on 0, a hover boss on 1,
    // and on 3 kind 4, which has no parts here. Level 0 without a point has no boss at all. With
    // two points the later one decides the position.
    const Case cases[] = {
        {0, object("Boss", "", 10272, 1104), BOSS_STEAM_TANK, {10272, 1104}},
        {1, object("Boss", "", 5189, 180), BOSS_HOVER, {5189, 180}},
        {2, "", BOSS_HOVER, {-1000, -1000}},
        {3, "", BOSS_HOVER, {-1000, -1000}},
        {3, object("Boss", "", 400, 300), 4, {}},
        {0, "", BOSS_NONE, {}},
        {0,
         object("Boss", "", 600, 100) + "," + object("Boss", "", 700, 200),
         BOSS_STEAM_TANK,
         {700, 200}},
    };
    for (const Case& c : cases) {
        test::reset_program_state();
        // The index is set after the reset and before the load, because the loader picks the boss
        // by it.
        current_level = c.level;
        load(layer("Point", c.points));
        const std::string what = "level " + std::to_string(c.level) + " " + c.points;
        EXPECT_EQ(boss_state->boss_kind, c.kind) << what;
        // Holds for every row: loading places a boss but does not start its fight.
        EXPECT_EQ(boss_state->boss_health, NO_FIGHT) << what;
        const auto parts = boss_parts();
        // Kinds without parts end here, since indexing the reference part of an empty list would
        // be invalid.
        if (c.kind != BOSS_STEAM_TANK && c.kind != BOSS_HOVER) {
            EXPECT_TRUE(parts.empty()) << what;
            continue;
        }
        ASSERT_FALSE(parts.empty()) << what;
        EXPECT_EQ(parts[REFERENCE_PART]->getPosition(), c.reference) << what;
        // Counts the nodes with a depth from 10 up to but not including 12 and expects one per
        // part. In the two-point row, parts left over from the first point would make the count
        // too high.
        int listed = 0;
        for (const RenderNode& n : render_list.nodes) listed += n.depth >= 10 && n.depth < 12;
        EXPECT_EQ(listed, static_cast<int>(parts.size())) << what << ": one boss on screen";
    }
}

TEST_F(Loader, CameraZoomStartsAtOneFifth) {
    // Both zooms start away from 0.2, so the checks can pass only if the load wrote them.
    camera->zoom = 1;
    camera->target_zoom = 0.42f;
    load(layer("Point", ""));
    EXPECT_EQ(camera->zoom, 0.2f);
    EXPECT_EQ(camera->target_zoom, 0.2f);
}

// Expected elevators of one level index. Targets are indexes into the stops, and only the first
// stop_count stops are compared. Since y grows downwards, the lowest stop has the largest y: on
// level 0, stop 0 is at 752 and stop 1 at 272.
struct ElevatorCase {
    int level_index;
    int count;
    sf::Vector2f first_platform;
    sf::Vector2f second_platform;
    int first_target;
    int second_target;
    int stop_count;
    std::array<float, 3> stops;  // lowest first
};

class ElevatorLayouts : public Loader, public ::testing::WithParamInterface<ElevatorCase> {};

// Elevators depend on the level index and not on the map, so they must appear even when the loader
// gets a null document. On level 0 both platforms start at 272, which is stop 1; the first is
// bound for stop 0 and the second is already at its target.
TEST_P(ElevatorLayouts, MissingMapStillGivesPicturesAndElevators) {
    const ElevatorCase& c = GetParam();
    current_level = c.level_index;
    load_level_from(nullptr);
    EXPECT_NE(level->level_front, nullptr);
    EXPECT_NE(level->level_back, nullptr);
    EXPECT_EQ(level->level_back->getColor(), sf::Color(169, 169, 169, 255));
    EXPECT_TRUE(level->level_colliders.empty());
    const ElevatorSet& set = *elevator_set;
    ASSERT_EQ(set.elevator_count, c.count);
    // The loop below reads exactly two elevators, which fits because rows have either none or two.
    if (c.count == 0) return;
    const sf::Vector2f at[] = {c.first_platform, c.second_platform};
    const int target[] = {c.first_target, c.second_target};
    for (int i = 0; i < 2; ++i) {
        const Elevator& e = set.elevators[i];
        EXPECT_EQ(e.platform->getPosition(), at[i]);
        EXPECT_EQ(e.platform->getSize(), sf::Vector2f(64, 16));
        // Buttons and sprite hang on the platform's corner, 24 above it. The down button is 48
        // across, leaving 16 of the platform's 64 to its right.
        EXPECT_EQ(e.up_button->getPosition(), at[i] + sf::Vector2f(0, -24));
        EXPECT_EQ(e.down_button->getPosition(), at[i] + sf::Vector2f(48, -24));
        EXPECT_EQ(e.sprite->getPosition(), at[i] + sf::Vector2f(0, -24));
        EXPECT_EQ(e.target_stop, target[i]);
        EXPECT_EQ(e.stop_count, c.stop_count);
        for (int k = 0; k < c.stop_count; ++k) EXPECT_EQ(e.stops[k], c.stops[k]) << "stop " << k;
        EXPECT_EQ(depth_of(e.platform), 70);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loader, ElevatorLayouts,
    ::testing::Values(ElevatorCase{0, 2, {1248, 272}, {2976, 272}, 0, 1, 2, {752, 272}},
                      ElevatorCase{1, 2, {2624, 1600}, {4608, 1600}, 1, 1, 3, {2400, 1600, 416}},
                      ElevatorCase{2, 0, {}, {}, 0, 0, 0, {}},
                      ElevatorCase{3, 0, {}, {}, 0, 0, 0, {}}));

// Level 0 asks for the texture the layer already has, level 1 for a different one, and levels 2
// and 3 for none.
struct ParallaxCase {
    int level_index;
    const char* texture;  // null: the layer keeps the texture it had
};

class ParallaxLayer : public Loader, public ::testing::WithParamInterface<ParallaxCase> {};

// The layer is made and put in the camera's slot before loading, since the loader changes the
// existing sprite. Its odd rectangle would show a reset to the full texture. Textures are compared
// by address, which relies on load_texture giving the same pointer for the same path.
TEST_P(ParallaxLayer, TakesTheLevelsTextureAndKeepsItsRectangle) {
    const ParallaxCase& c = GetParam();
    const sf::Texture* before = load_texture("Assets/Maps/parallax_lv1_la1.png");
    ASSERT_NE(before, nullptr);
    SpriteHandle layer = make_sprite(before, {0, 0}, 1, 1010);
    layer->setTextureRect({5, 7, 100, 60});
    camera->parallax[1] = layer;
    current_level = c.level_index;
    load_level_from(nullptr);
    const sf::Texture* expected = c.texture ? load_texture(c.texture) : before;
    EXPECT_EQ(layer->getTexture(), expected);
    EXPECT_EQ(layer->getTextureRect(), sf::IntRect(5, 7, 100, 60));
}

INSTANTIATE_TEST_SUITE_P(Loader, ParallaxLayer,
                         ::testing::Values(ParallaxCase{0, "Assets/Maps/parallax_lv1_la1.png"},
                                           ParallaxCase{1, "Assets/Maps/parallax_lv2_la1.png"},
                                           ParallaxCase{2, nullptr}, ParallaxCase{3, nullptr}));

// Loads each real level by its index through load_level() and checks what any playable map must
// have, without fixing exact numbers that a map edit would change.
class RealMaps : public Loader, public ::testing::WithParamInterface<int> {};

TEST_P(RealMaps, LoadWithPicturesSpawnAndEnemies) {
    current_level = GetParam();
    load_level();
    const LevelState& s = *level;
    EXPECT_GT(s.tile_grid_width, 0);
    EXPECT_FALSE(s.level_colliders.empty());
    EXPECT_FALSE(s.level_triggers.empty());
    EXPECT_FALSE(enemy_state->enemies.empty());
    ASSERT_NE(s.level_front->getTexture(), nullptr);
    EXPECT_FALSE(s.level_front->getTexture()->chunks().empty());
    // The front picture must cover the grid exactly at 16 pixels a tile.
    EXPECT_EQ(s.level_front->getTexture()->getSize(),
              sf::Vector2u(s.tile_grid_width * 16, s.tile_grid_height * 16));
    // A spawn at the origin counts as missing here, so a real map may not place its player at (0,
    // 0).
    EXPECT_NE(player->spawn_point, sf::Vector2f());
}

INSTANTIATE_TEST_SUITE_P(Loader, RealMaps, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// One layer of count copies of an object, built without the reader.
MapLayer repeated_layer(const char* name, const char* type, std::size_t count) {
    // The name "1" serves as a kind for enemies and pickups alike. The position is left at the
    // object's default, so all copies lie on the same spot.
    MapLayer layer;
    layer.name = name;
    MapObject o;
    o.type = type;
    o.name = "1";
    o.width = 32;
    o.height = 32;
    layer.objects.assign(count, o);
    return layer;
}

// One kind of content and the layer and object type that produce it. The label is used as the
// test's name unchanged, so it must be a single word.
struct BudgetCase {
    const char* label;
    ContentKind kind;
    const char* layer;
    const char* type;
};

class ContentBudget : public Loader, public ::testing::WithParamInterface<BudgetCase> {
  protected:
    // The case's content, count times, with a spawn and a zone the enemies fit in.
    MapDocument level_with(std::size_t count) {
        // The case's layer name is a char pointer, so it is compared with a std::string to compare
        // the text and not the addresses. A case that already fills Point gets its spawn in that
        // same layer, because a second Point layer would replace the first. The spawn is added
        // before the zone layer is pushed, as growing the list may invalidate the reference to the
        // points.
        const BudgetCase& c = GetParam();
        MapDocument map;
        map.layers.push_back(repeated_layer(c.layer, c.type, count));
        MapLayer& points = c.layer == std::string("Point")
                               ? map.layers.back()
                               : map.layers.emplace_back(repeated_layer("Point", "", 0));
        MapObject spawn;
        spawn.type = "SpawnPlayer";
        points.objects.push_back(spawn);
        MapLayer zone = repeated_layer("Trigger", "Zone", 1);
        // The zone runs from -16 to 1008 on both axes. Starting it at 0 would put an enemy at the
        // origin on its edge, where it would not bind and would be dropped.
        zone.objects[0].x = zone.objects[0].y = -16;
        zone.objects[0].width = zone.objects[0].height = 1024;
        // A case with its content in Trigger would lose it to a second layer of that name, so it
        // gets no extra zone.
        if (c.layer != std::string("Trigger")) map.layers.push_back(zone);
        return map;
    }
    // What the level holds of the case's kind once loaded.
    std::size_t loaded() const {
        // Objects are measured by the colliders alone, which matches the objects case because it
        // fills the Collider layer. A kind without a branch gives 0, so its at-the-budget test
        // would fail instead of passing unnoticed.
        switch (GetParam().kind) {
            case CONTENT_OBJECTS:
                return level->level_colliders.size();
            case CONTENT_ENEMIES:
                return enemy_state->enemies.size();
            case CONTENT_BOXES:
                return level->level_boxes.size();
            case CONTENT_PICKUPS:
                return level->level_pickups.size();
        }
        return 0;
    }
    // Every object the map holds besides the case's own.
    static std::size_t others(const MapDocument& map, std::size_t count) {
        // The rest does not depend on count, so a map built with a first guess is enough to find
        // it.
        return count_level_content(map)[CONTENT_OBJECTS] - count;
    }
};

TEST_P(ContentBudget, OneOverTheBudgetStartsTheLevelWithoutItsMap) {
    const ContentLimit& budget = CONTENT_BUDGET[GetParam().kind];
    std::size_t count = budget.limit + 1;
    // The spawn and the zone are objects too and use up part of this budget. With those 2, count
    // falls from limit + 1 to limit - 1, and the map's total is limit + 1 again. The other kinds
    // are not touched by them.
    if (GetParam().kind == CONTENT_OBJECTS) count -= others(level_with(count), count);
    const MapDocument map = level_with(count);
    // Confirms the map is over by exactly one before the refusal is tested.
    ASSERT_EQ(count_level_content(map)[GetParam().kind], budget.limit + 1);
    EXPECT_EQ(over_content_budget(map), std::to_string(budget.limit + 1) + " " + budget.what +
                                            ", the most a level holds is " +
                                            std::to_string(budget.limit));
    load_level_from(&map);
    // The whole map is refused, not just the surplus: the case's content, the points and the
    // triggers are all gone.
    EXPECT_EQ(loaded(), 0u);
    EXPECT_TRUE(level->level_points.empty());
    EXPECT_TRUE(level->level_triggers.empty());
    EXPECT_NE(level->level_front, nullptr);  // the pictures are there: the no-map level
}

TEST_P(ContentBudget, AtTheBudgetEverythingIsTaken) {
    const ContentLimit& budget = CONTENT_BUDGET[GetParam().kind];
    std::size_t count = budget.limit;
    // The same correction as above, so the total, and not the case's own objects, lands exactly on
    // the limit.
    if (GetParam().kind == CONTENT_OBJECTS) count -= others(level_with(count), count);
    const MapDocument map = level_with(count);
    EXPECT_EQ(over_content_budget(map), std::nullopt);
    load_level_from(&map);
    // Nothing may be dropped at the limit itself. For enemies this also needs each of them to lie
    // strictly inside the zone.
    EXPECT_EQ(loaded(), count);
}

INSTANTIATE_TEST_SUITE_P(Loader, ContentBudget,
                         ::testing::Values(BudgetCase{"objects", CONTENT_OBJECTS, "Collider", ""},
                                           BudgetCase{"enemies", CONTENT_ENEMIES, "Point", "Enemy"},
                                           BudgetCase{"boxes", CONTENT_BOXES, "Point", "Box"},
                                           BudgetCase{"pickups", CONTENT_PICKUPS, "Point",
                                                      "Bonus"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Loader, TheBudgetCountsWhatTheLoaderTakes) {
    // An earlier layer of the same name and a layer inside a group are not taken.
    MapDocument map;
    // Of the 20 objects only the later Point layer's 2 count: the 5 before it are replaced, the 9
    // are inside a group, and "Colliders" is not an exact layer name. Each of the two boxes counts
    // both as an object and as a box.
    map.layers.push_back(repeated_layer("Point", "Box", 5));
    map.layers.push_back(repeated_layer("Point", "Box", 2));
    MapLayer group;
    group.name = "G";
    group.layers.push_back(repeated_layer("Collider", "", 9));
    map.layers.push_back(group);
    map.layers.push_back(repeated_layer("Colliders", "", 4));
    const ContentCounts counts = count_level_content(map);
    EXPECT_EQ(counts[CONTENT_OBJECTS], 2u);
    EXPECT_EQ(counts[CONTENT_BOXES], 2u);
}

}  // namespace
}  // namespace fw
