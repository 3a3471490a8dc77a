// Move zones, blueprint pickups, steam jets, presses, conveyors and boxes.
#include "game/mechanics.hpp"

#include <gtest/gtest.h>

#include "combat/boxes.hpp"
#include "core/engine.hpp"
#include "core/settings.hpp"
#include "fixture.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// Replaces the whole hit box, so left and top are its upper left corner rather than the feet.
// Velocity, timers and health keep their values; a test that depends on them sets them itself.
void put_player(float left, float top) {
    player->hit_box = {left, top, PLAYER_WIDTH, PLAYER_HEIGHT};
}

// Each case runs one step of 0.1 s, so a zone's offset is a tenth of its speed: "450" upwards
// gives -45, as y grows downwards. The direction must match in capitals, and "Right" moves nobody.
TEST(MoveZones, CarryThePlayerByTheirExactDirectionAndSpeed) {
    struct Case {
        const char* what;
        std::vector<LevelRect> zones;
        sf::Vector2f moved;
    };
    // The last string holds the speed as text. This zone comes first where it is paired with an
    // empty-named DOWN zone, which therefore reuses 100 and adds 10 px down to the 10 px right.
    const LevelRect right{0, 0, 100, 100, "RIGHT", "100"};
    const Case cases[] = {
        {"right", {right}, {10, 0}},
        {"left", {{0, 0, 100, 100, "LEFT", "50"}}, {-5, 0}},
        {"up", {{0, 0, 100, 100, "UP", "450"}}, {0, -45}},
        {"down", {{0, 0, 100, 100, "DOWN", "300"}}, {0, 30}},
        {"not all capitals", {{0, 0, 100, 100, "Right", "100"}}, {0, 0}},
        {"overlapping zones add up", {right, {0, 0, 100, 100, "UP", "450"}}, {10, -45}},
        {"an empty name keeps the last speed", {right, {0, 0, 100, 100, "DOWN", ""}}, {10, 10}},
        {"a zone not touched", {{200, 0, 100, 100, "RIGHT", "100"}}, {0, 0}},
    };
    for (const Case& c : cases) {
        test::reset_program_state();
        // The zones go in after the reset, which would otherwise leave the case running on a
        // cleared level.
        level->level_moves = c.zones;
        put_player(40, 40);
        apply_move_zones(0.1f);
        EXPECT_NEAR(player->hit_box.left - 40, c.moved.x, 1e-4) << c.what;
        EXPECT_NEAR(player->hit_box.top - 40, c.moved.y, 1e-4) << c.what;
    }
}

// A row reads level, kind, owned main and secondary weapons, then the expected score and both
// weapon values. Weapon values gain a bit: on level 1, kind 6 turns main 1 into 5 and kind 7 turns
// secondary 1 into 3, so what was owned stays. Finding the bit already set pays 2500 instead.
// Kinds 1, 2, 4 and 5 of level 1 pay with nothing owned, and a kind without an entry changes
// nothing.
TEST(Pickups, EachLevelsTableUnlocksOnceAndPaysForOwnedWeapons) {
    struct Case {
        int level;
        int kind;
        std::uint8_t main_before, second_before;
        int score;
        std::uint8_t main_after, second_after;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 0, 0, 1},    {0, 1, 0, 1, 2500, 0, 1}, {0, 2, 0, 0, 0, 0, 0},
        {1, 1, 0, 0, 2500, 0, 0}, {1, 2, 0, 0, 5000, 0, 0}, {1, 3, 0, 0, 0, 2, 0},
        {1, 3, 2, 0, 2500, 2, 0}, {1, 4, 0, 0, 1000, 0, 0}, {1, 5, 0, 0, 2500, 0, 0},
        {1, 6, 1, 0, 0, 5, 0},    {1, 7, 0, 1, 0, 0, 3},    {1, 7, 0, 2, 2500, 0, 2},
        {1, 0, 0, 0, 0, 0, 0},    {2, 1, 0, 0, 0, 0, 0},    {3, 3, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The cases share the global settings without a reset, so the score and both weapon values
        // are set anew; otherwise one payment would show up in the next row.
        settings.score = 0;
        settings.progress.main_weapons = c.main_before;
        settings.progress.secondary_weapons = c.second_before;
        apply_pickup(c.level, c.kind);
        EXPECT_EQ(settings.score, c.score) << c.level << "/" << c.kind;
        EXPECT_EQ(settings.progress.main_weapons, c.main_after) << c.level << "/" << c.kind;
        EXPECT_EQ(settings.progress.secondary_weapons, c.second_after) << c.level << "/" << c.kind;
    }
}

// Removal fills the gap with the last element while the walk moves on. From kinds 4, 5, 6 the
// first removal leaves 6, 5; the walk goes on to 5 and removes it, so 6 is passed over until the
// second call.
TEST(Pickups, APickupMovedIntoACollectedOnesPlaceWaitsForTheNextFrame) {
    test::reset_program_state();
    sf::Texture texture;
    texture.create(16, 16);
    for (int i = 0; i < 3; ++i)  // kinds 4, 5, 6
        level->level_pickups.push_back({make_sprite(&texture, {100 + 4.0f * i, 100}, 1, 3), 4 + i});
    const sf::FloatRect r{100, 100, 24, 16};  // touches all three
    collect_pickups(r);
    ASSERT_EQ(level->level_pickups.size(), 1u);
    EXPECT_EQ(level->level_pickups[0].kind, 6);  // the last one took the first's place
    collect_pickups(r);
    EXPECT_TRUE(level->level_pickups.empty());
}

// Through the real frame on the first level's rules: the drone blueprint
// unlocks the drone the first time, and pays 2500 (saved at once) after.
TEST(PickupScenario, DroneBlueprintUnlocksOnceThenScores) {
    test::FixtureMap map = test::flat_map(480, 200);
    map.points.push_back({230, 464, 0, 0, "Bonus", "1"});
    for (int playthrough = 0; playthrough < 2; ++playthrough) {
        const std::uint8_t owned = playthrough == 0 ? 0 : 1;
        test::start_fixture_level(map, 0);
        // Has to follow the level start, which brings fresh program state and would wipe the owned
        // weapon.
        settings.progress.secondary_weapons = owned;
        ASSERT_EQ(level->level_pickups.size(), 1u);
        test::hold(BIND_RIGHT);
        test::step_frames(10, 0.05f);
        test::release_all_input();
        EXPECT_TRUE(level->level_pickups.empty());
        EXPECT_EQ(settings.progress.secondary_weapons, 1);
        EXPECT_EQ(settings.score, owned ? 2500 : 0);
        Settings saved;
        // Decoding the settings file proves that the pickup wrote the score to disk and did not
        // just change it in memory.
        const std::vector<unsigned char> bytes = test::read_bytes(SETTINGS_PATH);
        decode_settings(bytes.data(), bytes.size(), saved);
        EXPECT_EQ(saved.score, owned ? 2500 : 0);
    }
}

// A jet built by hand: a 16 x 32 frame strip on a 64 x 32 texture.
struct JetFixture {
    // A sprite only points to its texture, so the fixture keeps the texture alive for as long as
    // the test uses the sprite.
    sf::Texture texture;
    SpriteHandle sprite;
    JetFixture() {
        test::reset_program_state();
        texture.create(64, 32);
        sprite = make_sprite(&texture, {100, 100}, 1, 3);
        JetStream jet;
        jet.sprite = sprite;
        jet.cooldown = -1;  // blowing
        level->level_jets = {jet};
        // The box spans x 102 to 114 and y 90 to 120, inside the jet's 16 px width from x 100 and
        // overlapping its upper part.
        put_player(102, 90);  // inside its column
    }
    JetStream& jet() { return level->level_jets[0]; }
};

// The timer advances before the frame is chosen: 1.2 + 0.1 = 1.3 is frame 1, so the strip starts
// at 16 and the velocity becomes -1. At 3.95 + 0.1 the four frames are over, and the jet goes back
// to frame 0 and rests.
TEST(Jets, ThrowHarderInLaterFramesAndRestAfterTheLast) {
    struct Case {
        float timer_before;
        float velocity_after;  // −n in frame n; unchanged (0.5) when not thrown
        int frame_left;
        float cooldown_after;
    };
    const Case cases[] = {
        {0.2f, 0, 0, -1},   {1.2f, -1, 16, -1},         {2.5f, -2, 32, -1},
        {3.5f, -3, 48, -1}, {3.95f, 0.5f, 0, JET_REST},  // the blow has just ended
    };
    for (const Case& c : cases) {
        JetFixture f;
        f.jet().timer = c.timer_before;
        // No frame produces 0.5, so finding it afterwards means no throw, while frame 0 is seen to
        // overwrite it with 0.
        player->velocity_y = 0.5f;
        update_jets(player->hit_box, 0.1f);
        EXPECT_EQ(player->velocity_y, c.velocity_after) << c.timer_before;
        EXPECT_EQ(f.sprite->getTextureRect().left, c.frame_left) << c.timer_before;
        EXPECT_EQ(f.jet().cooldown, c.cooldown_after) << c.timer_before;
    }
}

TEST(Jets, RestingJetCountsDownAndThrowsNobody) {
    JetFixture f;
    f.jet().cooldown = 1;
    player->velocity_y = 0.5f;
    update_jets(player->hit_box, 0.25f);
    EXPECT_FLOAT_EQ(f.jet().cooldown, 0.75f);
    EXPECT_EQ(player->velocity_y, 0.5f);
}

// Through the real frame: jumping into a jet in its strongest frame throws
// the player far above a plain jump (66 px at 60 frames a second).
TEST(JetScenario, JetThrowsAJumpingPlayerHighUp) {
    // The jet spans x 194 to 210 and stands on the floor at 480, around the spawn point, so
    // jumping on the spot is enough to enter it.
    test::FixtureMap map = test::flat_map(480, 200);
    map.triggers = {{194, 448, 16, 32, "Jet", ""}};
    test::start_fixture_level(map, 3, 1.0f / 60);
    // Jets start blowing on their second frame of play: frame 3 from 3 s on.
    test::step_frames(3.2f * 60, 1.0f / 60);
    ASSERT_EQ(static_cast<int>(level->level_jets[0].timer), 3);
    test::hold(BIND_JUMP);
    // The smallest y is the highest point. The limit of 330 used below lies far above the 414 or
    // so that a plain 66 px jump reaches.
    float highest = test::feet().y;
    for (int i = 0; i < 60; ++i) {
        update_scene(1.0f / 60);
        highest = std::min(highest, test::feet().y);
    }
    test::release_all_input();
    EXPECT_LT(highest, 480 - 150);
}

// A press built by hand: a 32 x 64 head hanging at (100, 100) over a floor
// at y 164 where the player stands.
struct PressFixture {
    sf::Texture texture;
    SpriteHandle sprite;
    explicit PressFixture(float phase) {
        test::reset_program_state();
        texture.create(32, 64);
        sprite = make_sprite(&texture, {100, 100}, 1, 3);
        level->level_presses = {{sprite, phase}};
        player->health = 10;
        // Both timers are at values that let a hit count; with a shorter time since the last hit
        // or dash, the damage would be absorbed.
        player_timers.hit_cooldown = 2;
        player_timers.dash_timer = 1;
    }
};

// The head spans x 100 to 132. A player at 94 reaches to 106, only partly under, and is pushed to
// 100 - 12 = 88; one at 126 is pushed to 132. At 110 the centres of player and head are both 116,
// and the tie goes left.
TEST(Presses, StrokeHurtsAPlayerFullyUnderAndShovesOneHalfUnder) {
    struct Case {
        const char* what;
        float phase;
        float player_left;
        int health_after;
        float left_after;
    };
    const Case cases[] = {
        {"fully under, stroke", -0.2f, 110, 9, 110},
        {"half under on the left, stroke", -0.2f, 94, 10, 88},
        {"half under on the right, stroke", -0.2f, 126, 10, 132},
        {"fully under, rising: shoved to the nearer side", 1.0f, 110, 10, 88},
        {"beside it", -0.2f, 80, 10, 80},
    };
    for (const Case& c : cases) {
        PressFixture f(c.phase);
        put_player(c.player_left, 134);
        update_presses(player->hit_box, 0.1f);
        EXPECT_EQ(player->health, c.health_after) << c.what;
        EXPECT_FLOAT_EQ(player->hit_box.left, c.left_after) << c.what;
    }
}

// The phase advances by 0.1 first: -0.6 becomes -0.5 and gives 32 px, 0.9 becomes 1.0 and gives 53
// after truncation. At 3.0 the head is back to 32 px, the height that it then keeps.
TEST(Presses, HeadGrowsDuringTheStrokeAndShrinksOverThreeSeconds) {
    struct Case {
        float phase_before;
        int height_after;
    };
    // Stroke: (phase + 1) x 64; rising: (6 − phase) / 6 x 64; up: unchanged.
    const Case cases[] = {{-0.6f, 32}, {-0.1f, 64}, {0.9f, 53}, {2.9f, 32}, {6.0f, 32}};
    for (const Case& c : cases) {
        PressFixture f(c.phase_before);
        // Starts from the short head, so that the last case has a height to leave unchanged.
        f.sprite->setTextureRect({0, 32, 32, 32});
        // Far to the side, so the press neither hurts nor shoves the player here.
        put_player(300, 134);
        update_presses(player->hit_box, 0.1f);
        EXPECT_EQ(f.sprite->getTextureRect().height, c.height_after) << c.phase_before;
        // The rectangle always ends at the texture's lower edge: a height of 53 starts at row 11,
        // so the upper part of the picture is what gets cut.
        EXPECT_EQ(f.sprite->getTextureRect().top, 64 - c.height_after) << c.phase_before;
    }
}

TEST(Conveyors, AllBeltsRunInStepWithTheFirst) {
    test::reset_program_state();
    sf::Texture texture;
    texture.create(64, 16);
    for (int i = 0; i < 3; ++i)
        level->level_conveyors.push_back(make_sprite(&texture, {0, 0}, 1, 3));
    const std::vector<SpriteHandle> belts = level->level_conveyors;
    // One animation serves the whole list. With 0.1 s per frame, 0.25 s lands on frame 2, at x 32.
    // Advancing it once per belt would put the belts on different frames.
    level->conveyor_animation = Animation{{0, 0, 16, 16}, false, 4, 0.1f, 0};
    animate_conveyors(0.25f);
    for (SpriteHandle b : belts) EXPECT_EQ(b->getTextureRect(), sf::IntRect(32, 0, 16, 16));
}

// The hit spans x 10 to 22 and touches the boxes at 0 and 16. Breaking the first moves the box at
// 32 to the front, so list order changes with each break that is not at the end.
TEST(Boxes, AHitBreaksOnlyTheFirstTouchedBoxAndScoresTen) {
    test::reset_program_state();
    settings.score = 0;
    level->level_boxes = {
        {nullptr, 0, 0, 16, 16}, {nullptr, 16, 0, 16, 16}, {nullptr, 32, 0, 16, 16}};
    // Overlaps the first two: the first in the list breaks.
    EXPECT_EQ(hit_boxes({10, 4, 12, 4}), sf::Vector2f(1, 1));
    ASSERT_EQ(level->level_boxes.size(), 2u);
    EXPECT_EQ(level->level_boxes[0].x, 32);  // the last box took its place
    EXPECT_EQ(settings.score, 10);
    EXPECT_EQ(hit_boxes({16, 0, 0.5f, 0.5f}), sf::Vector2f(1, 1));
    EXPECT_EQ(hit_boxes({32, 0, 16, 16}), sf::Vector2f(1, 1));
    EXPECT_TRUE(level->level_boxes.empty());
    // With no boxes left even a large hit returns zero and adds nothing, so the score stays at
    // three times ten.
    EXPECT_EQ(hit_boxes({0, 0, 100, 100}), sf::Vector2f(0, 0));
    EXPECT_EQ(settings.score, 30);
    Settings saved;
    const std::vector<unsigned char> bytes = test::read_bytes(SETTINGS_PATH);
    decode_settings(bytes.data(), bytes.size(), saved);
    EXPECT_EQ(saved.score, 30);
}

// Through the real frame: a punch breaks the box in front, and the player
// then walks through where it stood. (The box stands out of reach of the
// attack frame every level's first frame of play runs.)
TEST(BoxScenario, BoxesAreSolidUntilBroken) {
    test::FixtureMap map = test::flat_map(480, 200);
    map.points.push_back({240, 464, 0, 0, "Box", ""});
    test::start_fixture_level(map, 3);
    test::scripted_input().pointer = {1900, 540};
    test::hold(BIND_RIGHT);
    test::step_frames(10, 0.05f);
    // Walking stops with the right edge exactly on the box's left side.
    EXPECT_FLOAT_EQ(player->hit_box.left + PLAYER_WIDTH, 240);
    test::hold(BIND_MELEE);
    test::step_frames(3, 0.05f);
    // Lets go of the punch alone; right stays held, so the player walks on through the gap.
    test::hold(BIND_MELEE, false);
    EXPECT_TRUE(level->level_boxes.empty());
    test::step_frames(10, 0.05f);
    test::release_all_input();
    // The box covered x 240 to 256, so the whole hit box has passed its place.
    EXPECT_GT(player->hit_box.left, 256);
    EXPECT_EQ(settings.score, 10);
}

}  // namespace
}  // namespace fw
