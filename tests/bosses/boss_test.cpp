// Both bosses assembled in a bare arena: where their parts and boxes stand,
// which hits they answer, the armour plates, death and its reward, and the
// body the player is pushed out of.
#include "bosses/boss.hpp"

#include <gtest/gtest.h>

#include "bosses/boss_behaviour.hpp"
#include "combat/hit_kinds.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "game/player.hpp"
#include "level/push_out.hpp"
#include "support/arena.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// This point goes to setup_boss and is where part 2 lands (entry 2 of the expected table below).
// Part positions are the middle of a part's bottom edge, so y 1104 is where the tank touches down.
const sf::Vector2f TANK_AT{10272, 1104};
const sf::Vector2f HOVER_AT{5189, 180};

// Scans the render list and gives -1 for a handle that is not in it. The sentinel works because
// the bosses' parts are drawn at depths from 10 up; a node really at depth -1 would read as absent
// in listed().
float depth_of(RenderHandle handle) {
    for (const RenderNode& n : render_list.nodes)
        if (n.handle() == handle) return n.depth;
    return -1;
}

bool listed(RenderHandle handle) {
    return depth_of(handle) != -1;
}

sf::Vector2f centre(const sf::FloatRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// A 2 x 2 probe at the centre of hit box i.
sf::FloatRect probe_on_box(int i) {
    // Needs a box with some size: a killed boss has its boxes reset to empty rectangles, so take
    // the probe before the kill.
    const sf::Vector2f c = centre(boss_hit_boxes()[i]);
    return {c.x - 1, c.y - 1, 2, 2};
}

// Which hit box the probe finds first: the centre of a later box may lie
// inside an earlier one.
int first_box_at(const sf::FloatRect& r) {
    // Walks the boxes in index order, the order in which hit_boss looks for the box struck. Tests
    // assert the result first, so a hit is known to land on the box they name. SFML's intersects
    // is strict: rectangles that merely share an edge do not count.
    const auto boxes = boss_hit_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].intersects(r)) return static_cast<int>(i);
    return -1;
}

// Gives 0 x 0 when the texture does not load, so a missing file shows up as a failed check and not
// as a null dereference.
sf::Vector2i texture_size(const char* path) {
    const sf::Texture* t = load_texture(path);
    return t ? sf::Vector2i(t->getSize()) : sf::Vector2i{};
}

class Bosses : public ::testing::Test {
  protected:
    void SetUp() override { test::start_arena({9000, 1104}); }
    // Wakes the boss by hand: hit_boss returns 0 while the health is NO_FIGHT, and waking through
    // update_boss would depend on where the player stands.
    void start_fight(float health) { boss_state->boss_health = health; }
};

TEST_F(Bosses, TankPartsStandOnTheTrackByTheirTextureSizes) {
    setup_boss(0, TANK_AT);
    const BossState& b = *boss_state;
    ASSERT_EQ(b.boss_kind, BOSS_STEAM_TANK);
    const sf::Vector2i track = texture_size("Assets/Sprites/tank_track.png");
    const sf::Vector2i carriage = texture_size("Assets/Sprites/tank_carriage.png");
    const sf::Vector2i body = texture_size("Assets/Sprites/tank_steamtank.png");
    const sf::Vector2i chamber = texture_size("Assets/Sprites/tank_chamber.png");
    ASSERT_GT(track.y, 0);
    const float px = TANK_AT.x, py = TANK_AT.y;
    // Each half is cut to whole pixels before the sum. With widths of 33 and 65, for instance,
    // this is 16 + 32 = 48 and not 49, so merging the two divisions would shift the side parts by
    // a pixel.
    const float side = static_cast<float>(chamber.x / 2 + body.x / 2);
    // Y grows downward: the side parts stand 20 px above the middle of the track.
    const float arm_y = py - static_cast<float>(track.y / 2) - 20;
    // Indexed by part number, each entry being the middle of the part's bottom edge. The last four
    // mirror each other left and right of px.
    const sf::Vector2f expected[TANK_PART_COUNT] = {
        {px, py - static_cast<float>(track.y / 2)},
        {px, py - static_cast<float>(track.y / 2) - static_cast<float>(carriage.y)},
        {px, py},
        {px, py - static_cast<float>(track.y)},
        {px - side, arm_y},
        {px - side - static_cast<float>(chamber.x / 2), arm_y},
        {px + side, arm_y},
        {px + side + static_cast<float>(chamber.x / 2), arm_y},
    };
    for (int i = 0; i < TANK_PART_COUNT; ++i) {
        SpriteHandle part = b.tank.parts[i];
        EXPECT_EQ(part->getPosition(), expected[i]) << "part " << i;
        // Depth rises by 0.1 with the part index, so part 7 is expected at 10.7. A part missing
        // from the render list yields -1 and fails here too.
        EXPECT_FLOAT_EQ(depth_of(part), 10 + 0.1f * static_cast<float>(i)) << "part " << i;
        const sf::FloatRect local = part->getLocalBounds();
        // The origin at the bottom middle is what makes the positions above mean where a part
        // stands.
        EXPECT_EQ(part->getOrigin(), sf::Vector2f(local.width / 2, local.height)) << i;
        EXPECT_GT(local.height, 0) << "part " << i << " has its texture";
    }
    EXPECT_FLOAT_EQ(b.tank.parts[TANK_LEFT_CANNON]->getRotation(), 90);
    // SFML reports rotations from 0 up to 360, so a turn of -90 reads back as 270.
    EXPECT_FLOAT_EQ(b.tank.parts[TANK_RIGHT_CANNON]->getRotation(), 270);  // −90
    // Box i is the bounds of part box_parts[i]. Parts 0, 2, 5 and 7 have no box of their own.
    const int box_parts[TANK_BOX_COUNT] = {3, 4, 6, 1};
    for (int i = 0; i < TANK_BOX_COUNT; ++i)
        EXPECT_EQ(b.tank.hit_boxes[i], b.tank.parts[box_parts[i]]->getGlobalBounds()) << i;
    EXPECT_EQ(b.boss_health, NO_FIGHT);
    // The tank starts at 0 where the hover boss starts at NO_FLASH, and this is why the tank's
    // first freeze already does damage while the hover boss absorbs his.
    EXPECT_EQ(b.boss_flash_time, 0);
    EXPECT_EQ(b.tank.cannon_timer, 1);
    EXPECT_EQ(b.tank.missile_timer, 1);
    ASSERT_NE(b.tracks_sound, nullptr);
    EXPECT_TRUE(b.tracks_sound->getLoop());
    EXPECT_EQ(b.tracks_sound->getStatus(), sf::Sound::Stopped);
}

TEST_F(Bosses, HoverPartsAreCutFromOneSheetAroundTheBody) {
    setup_boss(1, HOVER_AT);
    const BossState& b = *boss_state;
    ASSERT_EQ(b.boss_kind, BOSS_HOVER);
    const sf::Texture* sheet = load_texture("Assets/Sprites/Boss_2.png");
    struct Row {
        sf::IntRect rect;
        sf::Vector2f offset;
    };
    // Each row is the part's cut from the sheet and its offset from the body, which is row 2.
    // Several parts share a cut, such as 7 and 10, the same picture at x -56 and 56. Not every
    // pair is symmetric: rows 9 and 13 stand at -28 and 32.
    const Row rows[HOVER_PART_COUNT] = {
        {{32, 0, 4, 8}, {0, -16}},    {{0, 0, 20, 20}, {0, -6}},    {{16, 32, 80, 32}, {0, 0}},
        {{0, 32, 16, 16}, {0, -32}},  {{64, 0, 18, 2}, {0, -48}},   {{48, 0, 4, 8}, {0, -50}},
        {{48, 18, 28, 7}, {0, 7}},    {{96, 32, 32, 32}, {-56, 0}}, {{96, 0, 8, 32}, {-76, 16}},
        {{32, 16, 8, 4}, {-28, -32}}, {{96, 32, 32, 32}, {56, 0}},  {{96, 0, 8, 32}, {0, 16}},
        {{96, 0, 8, 32}, {76, 16}},   {{32, 16, 8, 4}, {32, -32}},  {{32, 16, 8, 4}, {-20, 4}},
        {{32, 16, 8, 4}, {20, 4}},
    };
    for (int i = 0; i < HOVER_PART_COUNT; ++i) {
        SpriteHandle part = b.hover.parts[i];
        EXPECT_EQ(part->getTexture(), sheet) << i;
        EXPECT_EQ(part->getTextureRect(), rows[i].rect) << i;
        EXPECT_EQ(part->getPosition(), HOVER_AT + rows[i].offset) << i;
        EXPECT_EQ(part->getOrigin(),
                  sf::Vector2f(rows[i].rect.width / 2.0f, static_cast<float>(rows[i].rect.height)))
            << i;
        EXPECT_FLOAT_EQ(depth_of(part), 10 + 0.1f * static_cast<float>(i)) << i;
    }
    // The order matters, because a hit goes to the first box touched. The last five entries are
    // the armour plates, parts 5, 9, 13, 14 and 15, so plate n is box HOVER_FIRST_PLATE_BOX + n.
    // Parts 0, 1 and 11 have no box.
    const int box_parts[HOVER_BOX_COUNT] = {2, 4, 3, 6, 10, 7, 12, 8, 5, 9, 13, 14, 15};
    for (int i = 0; i < HOVER_BOX_COUNT; ++i)
        EXPECT_EQ(b.hover.hit_boxes[i], b.hover.parts[box_parts[i]]->getGlobalBounds()) << i;
    EXPECT_EQ(b.boss_health, NO_FIGHT);
    // NO_FLASH marks that no freeze has landed yet; the first one is absorbed and sets the time to
    // 0.
    EXPECT_EQ(b.boss_flash_time, NO_FLASH);
    EXPECT_EQ(b.boss_state, HOVER_UNFOLDING);
    EXPECT_EQ(b.hover.speed_factor, 1);
    EXPECT_EQ(b.hover.phase_timer, 2);
    EXPECT_EQ(b.hover.bomb_timer, 0.5f);
    EXPECT_EQ(b.hover.shot_timer, 1);
    for (int hits : b.hover.plate_hits) EXPECT_EQ(hits, 2);
    ASSERT_NE(b.tracks_sound, nullptr);
    EXPECT_TRUE(b.tracks_sound->getLoop());
    EXPECT_EQ(b.tracks_sound->getStatus(), sf::Sound::Stopped);
}

TEST_F(Bosses, KindsWithoutABodyNeverFight) {
    // The kind is the level plus one, so -1 gives kind 0. None of these four has parts or boxes.
    for (const int level : {2, 3, 7, -1}) {
        setup_boss(level, {500, 500});
        EXPECT_EQ(boss_state->boss_kind, level + 1);
        EXPECT_EQ(boss_state->boss_health, NO_FIGHT) << "level " << level;
        EXPECT_FALSE(boss_fight_running());
        EXPECT_TRUE(boss_parts().empty());
        // The rectangle covers the point given to setup_boss, so a result of 0 means there is
        // nothing to hit, not that the blow missed.
        EXPECT_EQ(hit_boss(10, {0, 0, 2000, 2000}, HIT_HEAVY), 0);
        EXPECT_EQ(push_out_boss_body({490, 480, 12, 30}, PUSH_SHORTER), sf::Vector2f(0, 0));
        update_boss({600, 400}, 0.1f);
        EXPECT_EQ(boss_state->boss_health, NO_FIGHT) << "level " << level;
    }
}

TEST_F(Bosses, ASecondSetUpRemovesTheFirstBossAndItsSound) {
    // Counted in the lists: a new part may take a removed one's address.
    setup_boss(1, {-1000, -1000});
    const std::size_t nodes = render_list.nodes.size();
    const std::size_t sounds = sound_registry.entries.size();
    setup_boss(0, TANK_AT);
    // Hover parts left behind would raise this count. The sound count stays equal because one boss
    // sound goes as another comes.
    EXPECT_EQ(render_list.nodes.size(), nodes - HOVER_PART_COUNT + TANK_PART_COUNT);
    EXPECT_EQ(sound_registry.entries.size(), sounds);
    setup_boss(2, {0, 0});  // a kind without a body clears the tank too
    EXPECT_EQ(render_list.nodes.size(), nodes - HOVER_PART_COUNT);
}

// Which boxes a weapon hurts, found by striking each box's centre.
TEST_F(Bosses, EachBoxAnswersOnlyItsHitKinds) {
    struct Case {
        int level;
        int box;
        HitKind hit_kind;
        bool hurts;
    };
    // The hover rows leave out HIT_FREEZE, since a fresh hover boss absorbs the first freeze
    // whatever box it strikes.
    const Case cases[] = {
        {0, 0, HIT_MISSILE, true}, {0, 0, HIT_BULLET, true}, {0, 1, HIT_BULLET, false},
        {0, 1, HIT_MELEE, true},   {0, 2, HIT_HEAVY, true},  {0, 2, HIT_FREEZE, false},
        {1, 0, HIT_BULLET, false}, {1, 0, HIT_MELEE, true},  {1, 2, HIT_BULLET, true},
        {1, 5, HIT_MELEE, false},  {1, 5, HIT_HEAVY, true},  {1, 4, HIT_MELEE, false},
        {1, 7, HIT_MELEE, true},   {1, 9, HIT_BULLET, true}, {1, 12, HIT_MISSILE, false},
    };
    for (const Case& c : cases) {
        setup_boss(c.level, c.level == 0 ? TANK_AT : HOVER_AT);
        start_fight(100);
        const sf::FloatRect r = probe_on_box(c.box);
        ASSERT_EQ(first_box_at(r), c.box) << "level " << c.level << " box " << c.box;
        // The return value says that the hit was stopped by the boss, not that it hurt: it is 1
        // for each row, while the health drops from 100 to 93 in the hurting ones.
        EXPECT_EQ(hit_boss(7, r, c.hit_kind), 1);
        EXPECT_EQ(boss_state->boss_health, c.hurts ? 93 : 100)
            << "level " << c.level << " box " << c.box << " kind " << c.hit_kind;
        EXPECT_EQ(boss_box_takes(c.box, c.hit_kind), c.hurts);
    }
}

TEST_F(Bosses, NothingIsHitBeforeTheFightOrBesideTheBoss) {
    setup_boss(0, TANK_AT);
    EXPECT_EQ(hit_boss(50, probe_on_box(0), HIT_HEAVY), 0);  // not woken yet
    start_fight(250);
    EXPECT_EQ(hit_boss(50, {TANK_AT.x - 200, TANK_AT.y - 20, 4, 4}, HIT_HEAVY), 0);
    EXPECT_EQ(boss_state->boss_health, 250);
}

TEST_F(Bosses, FreezingHits) {
    // The hover boss shrugs off the first freeze with a flash.
    setup_boss(1, HOVER_AT);
    start_fight(150);
    EXPECT_EQ(hit_boss(1, probe_on_box(2), HIT_FREEZE), 1);
    EXPECT_EQ(boss_state->boss_health, 150);
    EXPECT_EQ(boss_state->boss_flash_time, 0);
    // The blow struck box 2, which is part 3, yet part 7 is tinted: the flash colours more than
    // the part hit.
    EXPECT_EQ(boss_state->hover.parts[7]->getColor(), sf::Color(180, 180, 255, 255));
    EXPECT_EQ(boss_state->hover.plate_hits[1], 2);
    // Later freezes wear the plates down but never hurt.
    boss_state->boss_flash_time = 2;
    EXPECT_EQ(hit_boss(1, probe_on_box(9), HIT_FREEZE), 1);
    EXPECT_EQ(boss_state->hover.plate_hits[1], 1);
    EXPECT_EQ(boss_state->boss_flash_time, 0);
    EXPECT_EQ(boss_state->boss_health, 150);

    // The tank's boiler takes the freeze's damage; a chamber only stops it.
    setup_boss(0, TANK_AT);
    start_fight(250);
    EXPECT_EQ(hit_boss(1, probe_on_box(0), HIT_FREEZE), 1);
    EXPECT_EQ(boss_state->boss_health, 249);
    EXPECT_EQ(hit_boss(1, probe_on_box(1), HIT_FREEZE), 1);
    EXPECT_EQ(boss_state->boss_health, 249);
}

TEST_F(Bosses, BrokenPlatesDarkenAndSlowTheHoverBossDownToAFifth) {
    setup_boss(1, HOVER_AT);
    // Enough health to outlast the 11 hits of 9 damage below, which take 99 and leave 901.
    start_fight(1000);
    // Each broken plate takes 0.2 off a factor of 1. The fifth would bring it to 0 and halt the
    // boss, whose moves scale with it, so the factor stays at 0.2.
    const float expected_speed[HOVER_PLATE_COUNT] = {0.8f, 0.6f, 0.4f, 0.2f, 0.2f};
    const int plate_parts[HOVER_PLATE_COUNT] = {5, 9, 13, 14, 15};
    for (int plate = 0; plate < HOVER_PLATE_COUNT; ++plate) {
        const int box = HOVER_FIRST_PLATE_BOX + plate;
        SpriteHandle part = boss_state->hover.parts[plate_parts[plate]];
        ASSERT_EQ(first_box_at(probe_on_box(box)), box);
        EXPECT_EQ(hit_boss(9, probe_on_box(box), HIT_BULLET), 1);
        EXPECT_EQ(boss_state->hover.plate_hits[plate], 1);
        EXPECT_EQ(part->getColor(), sf::Color::White) << "one hit does not break plate " << plate;
        EXPECT_EQ(hit_boss(9, probe_on_box(box), HIT_BULLET), 1);
        EXPECT_EQ(boss_state->hover.plate_hits[plate], 0);
        EXPECT_EQ(part->getColor(), sf::Color(44, 42, 41, 255));
        EXPECT_NEAR(boss_state->hover.speed_factor, expected_speed[plate], 1e-6f) << plate;
    }
    // A broken plate takes no more wear, and the boss stays at a fifth.
    EXPECT_EQ(hit_boss(9, probe_on_box(HOVER_FIRST_PLATE_BOX), HIT_BULLET), 1);
    EXPECT_EQ(boss_state->hover.plate_hits[0], 0);
    EXPECT_NEAR(boss_state->hover.speed_factor, 0.2f, 1e-6f);
    EXPECT_GT(boss_state->hover.speed_factor, 0.19f);
    EXPECT_EQ(boss_state->boss_health, 1000 - 11 * 9);
}

TEST_F(Bosses, AHitToExactlyZeroKillsPaysAndRemovesTheBoss) {
    for (const int level : {0, 1}) {
        setup_boss(level, level == 0 ? TANK_AT : HOVER_AT);
        start_fight(36);
        // Started here so that the Stopped check after the kill proves something; setup_boss
        // leaves the sound stopped.
        run_tracks_sound(true);  // the tank fleeing, the hover boss's engine
        settings.score = 120;
        const auto parts = boss_parts();
        // Copied out before the kill, so that the render list can be searched for the old handles
        // whatever boss_parts() returns afterwards.
        const std::vector<SpriteHandle> kept(parts.begin(), parts.end());
        const sf::FloatRect r = probe_on_box(0);
        EXPECT_EQ(hit_boss(36, r, HIT_HEAVY), 1);
        // The health ends at NO_FIGHT and not at 0, which is what turns away later hits.
        EXPECT_EQ(boss_state->boss_health, NO_FIGHT);
        EXPECT_EQ(boss_state->tracks_sound->getStatus(), sf::Sound::Stopped) << "silent with it";
        // The reward is 5000 on top of the 120 set above.
        EXPECT_EQ(settings.score, 5120);
        // Reads the settings file back from disk: the test never saves it itself, so the kill must
        // have done so.
        const std::vector<unsigned char> bytes = test::read_bytes(SETTINGS_PATH);
        Settings saved;
        decode_settings(bytes.data(), bytes.size(), saved);
        EXPECT_EQ(saved.score, 5120) << "written at once";
        for (SpriteHandle part : kept) EXPECT_FALSE(listed(part));
        for (const sf::FloatRect& box : boss_hit_boxes()) EXPECT_EQ(box, sf::FloatRect());
        // Dead, it is never hit and never wakes again.
        EXPECT_EQ(hit_boss(36, r, HIT_HEAVY), 0);
        // For the hover boss, x 5000 and y 300 is a spot that wakes a freshly set up one.
        update_boss({level == 0 ? 9800.0f : 5000.0f, 300}, 0.1f);
        EXPECT_EQ(boss_state->boss_health, NO_FIGHT);
    }
}

TEST_F(Bosses, AHitOnTheStandingTankSendsItToTheFarEnd) {
    struct Case {
        float track_x;
        int mode;
        int state;
        int retreating;
    };
    // The first two rows place the point where the far end changes sides between x 9952 and 10000.
    // The third repeats x 10000 with a chase mode, so the mode alone accounts for the different
    // outcome.
    const Case cases[] = {
        {10000, TANK_MODE_FIRE_RIGHT, TANK_DRIVING_LEFT, 1},
        {9952, TANK_MODE_FIRE_LEFT, TANK_DRIVING_RIGHT, 1},
        {10000, TANK_MODE_CHASE_LEFT, TANK_STANDING, 0},  // driving already: no retreat
    };
    for (const Case& c : cases) {
        setup_boss(0, {c.track_x, TANK_AT.y});
        start_fight(250);
        boss_state->tank_mode = c.mode;
        hit_boss(9, probe_on_box(0), HIT_BULLET);
        EXPECT_EQ(boss_state->boss_state, c.state) << c.track_x << " mode " << c.mode;
        EXPECT_EQ(boss_state->tank.retreating, c.retreating);
    }
}

TEST_F(Bosses, MovingTheBossMovesEveryPartAndBox) {
    setup_boss(1, HOVER_AT);
    // The copy keeps the old box rectangles, but its parts are handles to the same sprites, which
    // move with the boss. Their positions are therefore saved separately in at.
    const BossState before = *boss_state;
    std::vector<sf::Vector2f> at;
    for (SpriteHandle part : boss_parts()) at.push_back(part->getPosition());
    // Both steps are exact in binary floating point, which lets the checks below compare with
    // plain equality.
    move_boss({-12.5f, 3});
    for (int i = 0; i < HOVER_PART_COUNT; ++i)
        EXPECT_EQ(boss_parts()[i]->getPosition(), at[i] + sf::Vector2f(-12.5f, 3));
    for (int i = 0; i < HOVER_BOX_COUNT; ++i) {
        const sf::FloatRect was = before.hover.hit_boxes[i];
        EXPECT_EQ(boss_hit_boxes()[i],
                  sf::FloatRect(was.left - 12.5f, was.top + 3, was.width, was.height));
    }
}

TEST_F(Bosses, TheTankBodyStopsThePlayerAndCarriesHim) {
    setup_boss(0, TANK_AT);
    const sf::FloatRect chamber = boss_hit_boxes()[1];
    // Running into the left chamber from the left.
    const sf::FloatRect from_left{chamber.left - 10, chamber.top - 16, 12, 30};
    EXPECT_EQ(push_out_boss_body(from_left, PUSH_HORIZONTAL), sf::Vector2f(-2, 0));
    // Standing sunk 3 px into the boiler's top: lifted, by the shorter overlap too.
    const sf::FloatRect body = boss_hit_boxes()[0];
    // The feet are at body.top - 27 + 30, 3 px deep. The overlap across is wider than that, so
    // PUSH_SHORTER picks the vertical way as well.
    const sf::FloatRect on_top{body.left + 14, body.top - 27, 12, 30};
    EXPECT_EQ(push_out_boss_body(on_top, PUSH_VERTICAL), sf::Vector2f(0, -3));
    EXPECT_EQ(push_out_boss_body(on_top, PUSH_SHORTER), sf::Vector2f(0, -3));
    // The track below is not part of the body: a player beside it is free.
    const sf::FloatRect by_track{TANK_AT.x - 40, TANK_AT.y - 14, 12, 14};
    EXPECT_EQ(push_out_boss_body(by_track, PUSH_SHORTER), sf::Vector2f(0, 0));
}

TEST_F(Bosses, HoverPlatformsCarryFromAboveAndLetThroughFromBelow) {
    setup_boss(1, HOVER_AT);
    const sf::FloatRect deck = boss_hit_boxes()[7];  // the left wing's strut
    struct Case {
        const char* what;
        sf::FloatRect player;
        float velocity_y;
        sf::Vector2f push;
    };
    // In the first three rows the feet are 2 px below the deck's top, and the vertical speed
    // decides: 0 or downward lifts the player by 2, upward (negative) lets him pass. In the last
    // two the feet are 50 and 34 px below the top, too deep to be a landing, so there is no push.
    const Case cases[] = {
        {"landing on it", {deck.left - 6, deck.top - 28, 12, 30}, 1, {0, -2}},
        {"standing on it", {deck.left - 6, deck.top - 28, 12, 30}, 0, {0, -2}},
        {"jumping up through it", {deck.left - 6, deck.top - 28, 12, 30}, -1, {0, 0}},
        {"from below", {deck.left - 6, deck.top + 20, 12, 30}, 1, {0, 0}},
        {"from the side", {deck.left - 11, deck.top + 4, 12, 30}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        // Makes sure that a push of zero comes from the platform rule and not from a rectangle
        // that misses the deck.
        ASSERT_TRUE(c.player.intersects(deck)) << c.what;
        // The speed is read from the global player, not passed along with the rectangle, so it has
        // to be set before each call.
        player->velocity_y = c.velocity_y;
        EXPECT_EQ(push_out_boss_body(c.player, PUSH_VERTICAL), c.push) << c.what;
    }
    // Box 1, the plate on the stack, is never solid.
    const sf::FloatRect top = boss_hit_boxes()[1];
    // The feet are 1 px into the box at speed 0, which would be a landing on the deck above.
    const sf::FloatRect in_top{top.left + 3, top.top - 29, 12, 30};
    player->velocity_y = 0;
    EXPECT_EQ(push_out_boss_body(in_top, PUSH_VERTICAL), sf::Vector2f(0, 0));
}

}  // namespace
}  // namespace fw
