// Maps that place bosses where no one meant them, and a boss without its
// pictures: the game scene plays on, and no fight is left running that
// cannot be fought.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bosses/boss.hpp"
#include "bosses/boss_behaviour.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/sounds.hpp"
#include "fight.hpp"
#include "game/game_scene.hpp"
#include "game/hud.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "support/bindings.hpp"
#include "support/harness.hpp"
#include "support/level_maps.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;

// At 16 px a tile the map is 11200 px wide, so a boss at x 10272 still has floor on both sides.
constexpr int MAP_WIDTH = 700;  // tiles: wide enough for the tank's arena
constexpr int MAP_HEIGHT = 80;
constexpr float FLOOR = 1104;
constexpr float FRAME = test::FIGHT_FRAME;

constexpr float DECK = 416;  // the hover boss's fights start above y 430

// The type is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
struct Point {
    const char* type;
    float x, y;
};

// Left at its defaults, this describes a level with no boss point at all, which one test below
// relies on.
struct BossMap {
    float floor = FLOOR;
    float spawn_x = 9500;
    std::vector<Point> points;
    bool camera_zone = false;  // a Camera trigger around the spawn, which locks during a fight
};

// A long floor with the player spawned on it and the points given.
std::string boss_map(const BossMap& m) {
    std::ostringstream out;
    out << R"({"width":)" << MAP_WIDTH << R"(,"height":)" << MAP_HEIGHT
        << R"(,"tilewidth":16,"tileheight":16,"layers":[{"name":"Front","type":"tilelayer","width":)"
        << MAP_WIDTH << R"(,"height":)" << MAP_HEIGHT << R"(,"data":[)";
    // All 56000 tiles are 0, meaning empty; the ground is solid only through the Collider
    // rectangle that follows. The first entry goes out without a comma to keep the array valid.
    for (int i = 0; i < MAP_WIDTH * MAP_HEIGHT; ++i) out << (i ? ",0" : "0");
    out << R"(]},{"name":"Collider","type":"objectgroup","objects":[{"x":0,"y":)" << m.floor
        << R"(,"width":)" << MAP_WIDTH * 16 << R"(,"height":64}]},)";
    if (m.camera_zone) {
        // The zone reaches 200 px to each side of the spawn: for a spawn at 9500 it covers x 9300
        // to 9700.
        out << R"({"name":"Trigger","type":"objectgroup","objects":[{"type":"Camera","name":"1","x":)"
            << m.spawn_x - 200 << R"(,"y":)" << m.floor - 300 << R"(,"width":400,"height":300}]},)";
    }
    out << R"({"name":"Point","type":"objectgroup","objects":[{"type":"SpawnPlayer","x":)"
        << m.spawn_x << R"(,"y":)" << m.floor << "}";
    // Each point brings its own leading comma, which works because SpawnPlayer is already in the
    // list; an empty vector adds nothing and the JSON stays valid.
    for (const Point& p : m.points)
        out << R"(,{"type":")" << p.type << R"(","x":)" << p.x << R"(,"y":)" << p.y << "}";
    out << "]}]}";
    return out.str();
}

// The game scene of level_index on the map, stepped until play runs.
bool play_map(int level_index, const std::string& json) {
    // The reset comes first, since it would otherwise undo the level index and timers set below,
    // and those must be in place before the scene switch builds the level.
    test::reset_program_state();
    const fs::path path = test::work_directory() / "boss_map.json";
    test::write_bytes(path, std::vector<unsigned char>(json.begin(), json.end()));
    test::use_level_map(path.string());
    current_level = level_index;
    player_timers = PlayerTimers{};
    player_timers.dash_timer = 1;
    switch_scene(SCENE_GAME);
    test::use_level_map("");
    // The wait is bounded at 600 frames, so a scene that never gets going returns false instead of
    // hanging the test.
    for (int i = 0; i < 600; ++i) {
        update_scene(FRAME);
        if (game_scene->intro_done && game_scene->settle_timer >= SETTLE_TIME) return true;
    }
    return false;
}

// Counts by depth, from PART_DEPTH up to but not including PART_DEPTH + 2, rather than through
// boss_state, so parts left in the render list that no boss owns any more are counted too.
int boss_part_nodes() {
    int n = 0;
    for (const RenderNode& node : render_list.nodes)
        if (node.depth >= PART_DEPTH && node.depth < PART_DEPTH + 2) ++n;
    return n;
}

// Walks right until the fight starts, then fights a few seconds.
void wake_and_fight(float seconds) {
    // The raised health keeps the boss's hits from ending the level early. A failed ASSERT in here
    // leaves only this helper, and the calling test carries on.
    player->health = 1000;
    ASSERT_TRUE(test::walk_right_into_fight(900));
    test::FightLog log;
    log.run(seconds);
    ASSERT_EQ(engine().current_scene, SCENE_GAME);
}

TEST(BossBadInput, ABossPointInALevelWithoutAFightLeavesNoFightRunning) {
    for (const int level : {2, 3}) {
        BossMap m;
        m.points = {{"Boss", 9800, FLOOR}};
        m.camera_zone = true;
        ASSERT_TRUE(play_map(level, boss_map(m))) << level;
        // The kind is set from the level index even here (index 2 gives 3), so a kind other than
        // BOSS_NONE does not by itself mean there is a fight.
        EXPECT_EQ(boss_state->boss_kind, level + 1);
        EXPECT_FALSE(boss_fight_running()) << "level " << level;
        EXPECT_EQ(boss_part_nodes(), 0) << "the parked hover boss is gone as well";
        test::hold(BIND_RIGHT);
        test::step_frames(120, FRAME);
        test::hold(BIND_RIGHT, false);
        EXPECT_FALSE(boss_fight_running());
        EXPECT_EQ(hud->boss_bar->getScale(), sf::Vector2f(0, 0));
        // The camera zone ends at x 9700, so getting past it within the 120 frames shows the zone
        // did not lock.
        EXPECT_GT(player_position(*player).x, 9700) << "nothing holds the player in the zone";
    }
}

TEST(BossBadInput, TwoBossPointsLeaveOneBossThatFights) {
    BossMap m;
    // The points lie 272 px apart, so the track's position tells which one counted: the later in
    // the list.
    m.points = {{"Boss", 10000, FLOOR}, {"Boss", 10272, FLOOR}};
    ASSERT_TRUE(play_map(0, boss_map(m)));
    EXPECT_EQ(boss_part_nodes(), TANK_PART_COUNT);
    EXPECT_EQ(boss_state->tank.parts[TANK_TRACK]->getPosition(), sf::Vector2f(10272, FLOOR));
    // Entries are matched by address, so the tracks sound registered twice would give 2.
    int tracks_sounds = 0;
    for (const SoundEntry& e : sound_registry.entries)
        if (e.address() == boss_state->tracks_sound) ++tracks_sounds;
    EXPECT_EQ(tracks_sounds, 1);
    wake_and_fight(3);
    EXPECT_EQ(boss_state->tank_mode, TANK_MODE_CHASE_LEFT);
}

TEST(BossBadInput, ALevelWithoutABossPointKeepsNothingOfTheLastBoss) {
    BossMap with_boss;
    with_boss.points = {{"Boss", 10272, FLOOR}};
    ASSERT_TRUE(play_map(0, boss_map(with_boss)));
    wake_and_fight(1);
    // Makes sure there is a value to clear, or the check for 0 further down would prove nothing.
    ASSERT_EQ(boss_state->reference_height, FLOOR);
    // Straight from the fight into a level of the same index with no boss.
    const std::string json = boss_map(BossMap{});
    const fs::path path = test::work_directory() / "no_boss.json";
    // The second map is loaded by hand because play_map resets the program state first, which
    // would wipe the very leftovers this test looks for. The level index stays 0 from the first
    // load.
    test::write_bytes(path, std::vector<unsigned char>(json.begin(), json.end()));
    test::use_level_map(path.string());
    switch_scene(SCENE_GAME);
    test::use_level_map("");
    EXPECT_EQ(boss_state->boss_kind, BOSS_NONE);
    EXPECT_FALSE(boss_fight_running());
    EXPECT_EQ(boss_state->reference_height, 0);
    EXPECT_EQ(boss_part_nodes(), 0);
    test::hold(BIND_RIGHT);
    test::step_frames(300, FRAME);
    test::hold(BIND_RIGHT, false);
    EXPECT_FALSE(boss_fight_running()) << "past the old fight line, nothing wakes";
}

TEST(BossBadInput, BossesAtTheMapEdgeFightWithoutHarm) {
    struct Case {
        int level;
        Point boss;
        float floor;
        float spawn_x;
    };
    // The first case puts the boss at x 11199, one pixel inside the map. The hover cases use the
    // deck as floor, so that walking right can start their fight.
    const Case cases[] = {
        {0, {"Boss", MAP_WIDTH * 16.0f - 1, FLOOR}, FLOOR, 9500},  // at the right edge
        {0, {"Boss", 9640, 0}, FLOOR, 9500},                       // hanging from the top edge
        {1, {"Boss", 4900, 0}, DECK, 4700},                        // at the top edge
        {1, {"Boss", 5189, 180}, DECK, 9000},  // the player beyond its reach, far right
    };
    for (const Case& c : cases) {
        BossMap m;
        m.floor = c.floor;
        m.spawn_x = c.spawn_x;
        m.points = {c.boss};
        ASSERT_TRUE(play_map(c.level, boss_map(m)));
        wake_and_fight(4);
        EXPECT_TRUE(boss_fight_running());
    }
}

// Assets/ without the bosses' pictures: a directory of links to everything
// else, in place of the link to the real one.
class WithoutBossPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        // The link's target has to be read before the link is removed; TearDown needs it to put
        // the link back. Removing a symlink leaves the directory it points to untouched.
        real_ = fs::read_symlink(assets());
        fs::remove(assets());
        fs::create_directory(assets());
        for (const auto& entry : fs::directory_iterator(real_)) {
            if (entry.path().filename() != "Sprites") {
                fs::create_directory_symlink(entry.path(), assets() / entry.path().filename());
            }
        }
        // Sprites becomes a real directory with one link per file, so that single pictures can be
        // left out.
        fs::create_directory(assets() / "Sprites");
        for (const auto& entry : fs::directory_iterator(real_ / "Sprites")) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 is a starts-with test. The ballistic missile's picture shares
            // the tank_ prefix but stays.
            if (name.rfind("tank_", 0) == 0 && name != "tank_ballistic_missile.png") continue;
            if (name == "Boss_2.png") continue;
            fs::create_symlink(entry.path(), assets() / "Sprites" / name);
        }
    }
    void TearDown() override {
        test::reset_program_state();
        // remove_all deletes symlinks without following them, so the real assets survive.
        fs::remove_all(assets());
        fs::create_directory_symlink(real_, assets());
    }
    static fs::path assets() { return test::work_directory() / "Assets"; }
    fs::path real_;
};

TEST_F(WithoutBossPictures, TheFightsStillRun) {
    for (const int level : {0, 1}) {
        BossMap m;
        m.points = {level == 0 ? Point{"Boss", 10272, FLOOR} : Point{"Boss", 5189, 180}};
        if (level == 1) m.floor = DECK;
        if (level == 1) m.spawn_x = 4700;
        ASSERT_TRUE(play_map(level, boss_map(m))) << level;
        // Confirms the pictures really are missing, so the fight below runs on parts without
        // textures.
        for (SpriteHandle part : boss_parts()) EXPECT_EQ(part->getTexture(), nullptr);
        EXPECT_GT(boss_hit_boxes()[0].height, 0) << "the boss keeps its shape";
        wake_and_fight(3);
        EXPECT_TRUE(boss_fight_running());
        // Three seconds are enough to leave either state: the tank has a player to its left to
        // chase, and the hover boss unfolds 16 px at 14 px/s, about 1.1 s.
        const int at_rest = level == 0 ? int{TANK_STANDING} : int{HOVER_UNFOLDING};
        EXPECT_NE(boss_state->boss_state, at_rest) << "it moves in level " << level;
    }
}

}  // namespace
}  // namespace fw
