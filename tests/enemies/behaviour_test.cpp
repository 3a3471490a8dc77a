// Enemy behaviour in a bare arena: engagement, the three families' attacks,
// movement, the settle, freezing and flashing, damage, death and its score.
#include "enemies/behaviour.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss.hpp"
#include "combat/game_sounds.hpp"
#include "combat/player_state.hpp"
#include "combat/projectiles.hpp"
#include "core/settings.hpp"
#include "enemies/pathfinding.hpp"
#include "enemies/roster.hpp"
#include "enemy_arena.hpp"
#include "level/level.hpp"
#include "support/arena.hpp"

namespace fw {
namespace {

constexpr float FLOOR_Y = test::ENEMY_FLOOR_Y;
constexpr float FRAME = 1.0f / 60;

// SetUp has already run start() when a test body begins, so the roster is empty and the floor is
// laid. Tests that loop over cases, or need a second scene, call start() again to get the same
// clean arena. Indices from spawn() count from 0 again after that.
class Behaviour : public test::EnemyArena {
  protected:
    // Runs the whole pass over the roster. Tests that must advance one enemy on its own, or two
    // with the same step, call update_enemy instead.
    static void frames(int n, float dt = FRAME) {
        for (int i = 0; i < n; ++i) update_enemies(dt);
    }
    // Sounds are told apart by the buffer they play. The check for a null buffer keeps an unloaded
    // slot at 0, as it would otherwise match any one-shot that has no buffer either.
    static int one_shots_of(GameSound slot) {
        const GameSounds& g = *game_sounds;
        int n = 0;
        for (int i = 0; i < g.count; ++i) {
            n += g.slots[slot].buffer && g.one_shot_sounds[i]->getBuffer() == g.slots[slot].buffer;
        }
        return n;
    }
};

TEST_F(Behaviour, ThePlayerEngagesOnTheInnerZoneEdgeButNotAPixelOutside) {
    struct Case {
        const char* what;
        sf::Vector2f feet;
        int engaged;
    };
    // The inner zone is the trigger itself, x 160 to 480 and y 160 to 320, with all four edges
    // included. Each pair of cases differs by one pixel across one edge.
    const Case cases[] = {
        {"left edge", {160, 300}, 1},  {"right edge", {480, 300}, 1},
        {"top edge", {300, 160}, 1},   {"bottom edge", {300, 320}, 1},
        {"left of it", {159, 300}, 0}, {"right of it", {481, 300}, 0},
        {"above it", {300, 159}, 0},   {"below it", {300, 321}, 0},
    };
    for (const Case& c : cases) {
        start(c.feet);
        spawn(ENEMY_SHOOTER_SMALL, {200, FLOOR_Y});
        // Has to follow start(), which lays the floor anew for each case.
        level->level_colliders.clear();  // nothing moves the player or the shooter
        update_enemies(FRAME);
        EXPECT_EQ(enemy_state->engaged_enemy_count, c.engaged) << c.what;
    }
}

TEST_F(Behaviour, ARightwardWishAcceleratesWhileALeftwardOneTakesFullSpeedAtOnce) {
    const int e = spawn(ENEMY_SPIDER_SMALL, {300, FLOOR_Y});
    // The steering fields are in the order left, right, up, down.
    enemy(e).steer = {0, 1, 0, 0};
    move_enemy(0.25f, e);
    EXPECT_FLOAT_EQ(enemy(e).velocity.x, 0.25f);
    // Starts out moving right, so the -1 below shows that a leftward wish neither brakes first nor
    // builds up: one step goes from 0.5 to -1. The rightward wish gained only 0.25 in the same
    // 0.25 s.
    enemy(e).velocity.x = 0.5f;
    enemy(e).steer = {1, 0, 0, 0};
    move_enemy(0.25f, e);
    EXPECT_FLOAT_EQ(enemy(e).velocity.x, -1);
}

TEST_F(Behaviour, AWalkerJumpsOnlyFromTheGroundAndFallsNoFasterThanItsJump) {
    const int e = spawn(ENEMY_SPIDER_SMALL, {300, FLOOR_Y});
    enemy(e).steer = {0, 0, 1, 0};
    move_enemy(FRAME, e);
    EXPECT_FLOAT_EQ(enemy(e).velocity.y, -ENEMY_JUMP_SPEED);
    enemy(e).sprite->move(0, -40);  // in the air: no second jump
    // The wish to go up is still set, so one value checks both rules: a second jump would give
    // -ENEMY_JUMP_SPEED, and an uncapped fall would stay at 9 or more.
    enemy(e).velocity.y = 9;
    move_enemy(FRAME, e);
    EXPECT_FLOAT_EQ(enemy(e).velocity.y, ENEMY_JUMP_SPEED);
}

// Standing is a push up of under two pixels from one pixel below the feet:
// a walker sunk into the floor or into a platform (one it is rising
// through) is not standing there and cannot jump off it.
TEST_F(Behaviour, AWalkerJumpsOnlyWhenItStandsOnTopNotWhenItIsInsideTheGround) {
    constexpr float PLATFORM_TOP = FLOOR_Y - 100;
    const struct {
        const char* where;
        float feet;
        bool jumps;
    } cases[] = {
        {"on the floor", FLOOR_Y, true},
        {"half a pixel into the floor", FLOOR_Y + 0.5f, true},
        {"4 px into the floor", FLOOR_Y + 4, false},
        {"on a platform", PLATFORM_TOP, true},
        {"5 px into a platform", PLATFORM_TOP + 5, false},
    };
    test::add_platform({200, PLATFORM_TOP, 200, 16});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Walkers of earlier cases stay in the roster, as start() is not called here; e is the new
        // one's index and only that one is moved.
        const int e = spawn(ENEMY_SPIDER_SMALL, {300, c.feet});
        enemy(e).steer = {0, 0, 1, 0};
        move_enemy(FRAME, e);
        // The exact 0 says more than that there was no jump: a sunk walker does not gain any
        // falling speed in that frame either.
        EXPECT_EQ(enemy(e).velocity.y, c.jumps ? -ENEMY_JUMP_SPEED : 0)
            << "a walker wanting up " << (c.jumps ? "jumps" : "does not jump") << " from "
            << c.where;
    }
}

TEST_F(Behaviour, AWalkerWantingDownHeadsForTheNearerEdgeOfItsBlock) {
    // The block spans x 260 to 320. At x 305 the spider is 15 px from the right end and 45 px from
    // the left one, so right is nearer.
    test::add_wall({260, 280, 60, 40});  // the spider stands near its right end
    const int e = spawn(ENEMY_SPIDER_SMALL, {305, 280});
    // Only down is wished for. move_enemy rewrites the steering itself, which is why the test
    // reads steer afterwards and not the velocity.
    enemy(e).steer = {0, 0, 0, 1};
    move_enemy(FRAME, e);
    EXPECT_EQ(enemy(e).steer.right, 1);
    EXPECT_EQ(enemy(e).steer.left, 0);
}

TEST_F(Behaviour, SettlePushesOutOfWallsThenKeepsTheEnemyInItsTrigger) {
    const int e = spawn(ENEMY_SPIDER_SMALL, {300, FLOOR_Y + 4});  // sunk into the floor
    enemy(e).velocity = {0.5f, 2};
    settle_enemy(e);
    EXPECT_FLOAT_EQ(bounds(e).top + bounds(e).height, FLOOR_Y);
    // Only the speed into the floor is lost; the sideways 0.5 survives the push, so a walker does
    // not stick to the ground it lands on.
    EXPECT_EQ(enemy(e).velocity, sf::Vector2f(0.5f, 0));
    enemy(e).sprite->setPosition(150, 300);  // past the trigger's left side
    enemy(e).velocity = {-1, 0};
    settle_enemy(e);
    // 160 is the trigger's own edge. The enemy's zone reaches 16 px further, to 144, so a settle
    // that held to the zone would fail here.
    EXPECT_FLOAT_EQ(bounds(e).left, 160);
    EXPECT_EQ(enemy(e).velocity.x, 0);
}

TEST_F(Behaviour, TheLineOfSightIsCutByWallsAndPlatforms) {
    const int e = spawn(ENEMY_SHOOTER_SMALL, {200, FLOOR_Y});
    EXPECT_EQ(enemy_sees_player(e), 1);
    test::add_wall({250, 200, 16, 115});
    EXPECT_EQ(enemy_sees_player(e), 0);
    // Takes the wall away again, so that the platform added below is the only thing that can cut
    // the drone's view.
    level->level_colliders.pop_back();
    const int d = spawn(ENEMY_DRONE_SMALL, {300, 200});
    test::add_platform({280, 250, 40, 8});
    EXPECT_EQ(enemy_sees_player(d), 0) << "a platform between them";
}

TEST_F(Behaviour, ADroneOverThePlayerThrowsOnlyWithAClearView) {
    const int d = spawn(ENEMY_DRONE_MEDIUM, {302, 200});
    // Past the drone's 1.5 s interval, so the throw is due in the first frame.
    enemy(d).attack_clock = 2;
    // Left and down are set so that the hover has something to clear; up must come through
    // unchanged.
    enemy(d).steer = {1, 0, 1, 1};
    update_enemy(FRAME, d);
    ASSERT_EQ(projectiles->grenades.count, 1);
    const Grenade& g = projectiles->grenades[0];
    const float size = (bounds(d).width + bounds(d).height) / 24;
    EXPECT_FLOAT_EQ(g.sprite_scale, size);
    EXPECT_FLOAT_EQ(g.blast_scale, 3 * size);
    EXPECT_EQ(enemy(d).steer.up, 1) << "it keeps climbing";
    EXPECT_EQ(enemy(d).steer.left + enemy(d).steer.down, 0) << "and hovers";
    // Behind a wall: no grenade, and it keeps steering by its path.
    start({300, FLOOR_Y});
    // Spans x 200 to 400 at y 240, between the drone at y 200 and the player on the floor at 320.
    // The attack is just as due as before, so only the view differs.
    test::add_wall({200, 240, 200, 16});
    const int hidden = spawn(ENEMY_DRONE_MEDIUM, {302, 200});
    enemy(hidden).attack_clock = 2;
    update_enemy(FRAME, hidden);
    EXPECT_EQ(projectiles->grenades.count, 0);
}

TEST_F(Behaviour, ASpiderTouchingThePlayerHurtsHimAndStops) {
    const int s = spawn(ENEMY_SPIDER_SMALL, {304, FLOOR_Y});
    // Heading right beforehand, so the 0 below can only come from the contact.
    enemy(s).steer = {0, 1, 0, 0};
    update_enemy(FRAME, s);
    EXPECT_EQ(player->health, 9);
    EXPECT_EQ(enemy(s).steer.right, 0);
}

TEST_F(Behaviour, AShooterThatSeesThePlayerStandsAndFiresAtHisCentre) {
    const int s = spawn(ENEMY_SHOOTER_MEDIUM, {200, FLOOR_Y});
    enemy(s).steer = {0, 1, 0, 0};
    // 70 frames are about 1.17 s: past the first shot at 1 s and well short of a second at 2 s,
    // hence exactly one bullet.
    frames(70);  // clocks start at 0; the interval is 1 s
    EXPECT_EQ(projectiles->hostile_bullets.count, 1);
    EXPECT_EQ(enemy(s).steer.right, 0);
    const Bullet& b = projectiles->hostile_bullets[0];
    // At 150 px/s an x speed above 149 leaves the shot less than 7 degrees off level.
    EXPECT_GT(b.velocity.x, 149);  // 150 px/s, level toward the player
}

TEST_F(Behaviour, AShooterThatLosesSightRepathsAtOnce) {
    const int s = spawn(ENEMY_SHOOTER_SMALL, {200, FLOOR_Y});
    frames(60);  // a second in view: its path clock kept running
    EXPECT_GE(enemy(s).repath_clock, REPATH_PERIOD);
    test::add_wall({250, 200, 16, 104});  // hangs low: a small shooter walks under it
    update_enemies(FRAME);
    // A search resets the clock, so at most this one frame's time can be on it. Had the shooter
    // waited, it would still read REPATH_PERIOD or more.
    EXPECT_LT(enemy(s).repath_clock, FRAME + 1e-6f) << "it searched in the first frame";
    EXPECT_EQ(enemy(s).steer.right, 1) << "toward the player";
}

TEST_F(Behaviour, AFrozenEnemyMovesAndAttacksAtHalfSpeedButAnimatesAtFullSpeed) {
    const int d = spawn(ENEMY_DRONE_MEDIUM, {200, 200});
    const int plain = spawn(ENEMY_DRONE_MEDIUM, {420, 200});
    for (int i : {d, plain}) {
        // Puts both drones at the same point of their animation and gives them the same wish, so
        // the freeze is the only difference between them.
        enemy(i).animation.elapsed = 0;
        enemy(i).steer = {0, 0, 0, 1};
    }
    // A hit of 0 damage still freezes.
    damage_enemy(d, 0, HIT_FREEZE);
    enemy(d).health = 5;
    const float y0 = enemy(d).sprite->getPosition().y;
    const float y1 = enemy(plain).sprite->getPosition().y;
    update_enemy(0.1f, d);
    update_enemy(0.1f, plain);
    EXPECT_FLOAT_EQ(enemy(d).attack_clock, 0.05f);
    EXPECT_FLOAT_EQ(enemy(plain).attack_clock, 0.1f);
    EXPECT_FLOAT_EQ(enemy(d).velocity.y, enemy(plain).velocity.y / 2);
    EXPECT_LT(enemy(d).sprite->getPosition().y - y0, enemy(plain).sprite->getPosition().y - y1);
    // The updates above have advanced both animations, so they are set back to count the 0.3 s
    // from zero.
    enemy(d).animation.elapsed = enemy(plain).animation.elapsed = 0;
    frames(15, 0.02f);  // 0.3 s: frame 1 of 0.2 s frames
    // 0.3 s falls in the second 0.2 s frame. An animation slowed with the freeze would have
    // reached only 0.15 s and still show the first.
    EXPECT_EQ(enemy(d).sprite->getTextureRect().left, 22);
    EXPECT_EQ(enemy(plain).sprite->getTextureRect().left, 22);
}

TEST_F(Behaviour, FreezeAndFlashColoursFollowEachOther) {
    const int e = spawn(ENEMY_SHOOTER_LARGE, {200, FLOOR_Y});
    damage_enemy(e, 0, HIT_FREEZE);
    EXPECT_EQ(one_shots_of(SOUND_FREEZE), 1);
    EXPECT_EQ(enemy(e).slow_time, FREEZE_TIME);
    update_enemy(0.1f, e);
    EXPECT_EQ(enemy(e).sprite->getColor(), FROZEN_FLASH_COLOUR) << "frozen and flashing";
    // Brings the total to 0.25 s, past the 0.2 s flash but still within the freeze.
    update_enemy(0.15f, e);
    EXPECT_EQ(enemy(e).sprite->getColor(), sf::Color::Blue) << "the flash is over";
    for (int i = 0; i < 40; ++i) update_enemy(0.1f, e);
    EXPECT_EQ(enemy(e).sprite->getColor(), sf::Color::White) << "the freeze is over";
    EXPECT_EQ(enemy(e).slow_time, 0);
}

TEST_F(Behaviour, TheFlashAndTheFreezeEndAtAnyFrameRate) {
    // 0.04 s divides the 0.2 s flash exactly; the others overshoot it.
    for (float dt : {0.04f, 1.0f / 60, 0.05f, 0.025f}) {
        start({300, FLOOR_Y});
        const int e = spawn(ENEMY_SHOOTER_LARGE, {200, FLOOR_Y});
        damage_enemy(e, 0, HIT_BULLET);
        // For 0.05 s this is 4 frames and one spare, since repeated float steps may end just short
        // of the full time.
        const int flash_frames = static_cast<int>(std::ceil(HIT_FLASH_TIME / dt)) + 1;
        for (int i = 0; i < flash_frames; ++i) update_enemy(dt, e);
        EXPECT_EQ(enemy(e).sprite->getColor(), sf::Color::White) << "dt " << dt;
        // Exactly 0, not merely run out: without a stop at zero, five steps of 0.05 s would leave
        // -0.05.
        EXPECT_EQ(enemy(e).flash_time, 0) << "dt " << dt;
        damage_enemy(e, 0, HIT_FREEZE);
        const int freeze_frames = static_cast<int>(std::ceil(FREEZE_TIME / dt)) + 1;
        for (int i = 0; i < freeze_frames; ++i) update_enemy(dt, e);
        // A freezing hit flashes as well, so white needs both timers to have ended.
        EXPECT_EQ(enemy(e).sprite->getColor(), sf::Color::White) << "dt " << dt;
        EXPECT_EQ(enemy(e).slow_time, 0) << "dt " << dt;
    }
}

TEST_F(Behaviour, ExactlyZeroHealthSurvivesAndTheNextHitKills) {
    const int d = spawn(ENEMY_DRONE_MEDIUM, {300, 200});
    EXPECT_EQ(hit_enemy(2, bounds(d), HIT_BULLET), 1);
    ASSERT_EQ(enemy_state->enemies.size(), 1u);
    // An enemy dies only when its health falls below 0, so a hit that takes exactly what is left
    // leaves it alive and flashing.
    EXPECT_EQ(enemy(d).health, 0);
    EXPECT_EQ(enemy(d).sprite->getColor(), sf::Color::Red);
    hit_enemy(0.01f, bounds(d), HIT_BULLET);
    EXPECT_TRUE(enemy_state->enemies.empty());
}

TEST_F(Behaviour, ArmourDividesTheDamageAndPicksTheHitSound) {
    struct Case {
        int kind;
        float health_after_a_bullet;
        int high_armour_sounds;
    };
    // A hit takes damage / (armour + 1). The bullet's 9 becomes 9 / 3 = 3 on both spiders and 9 /
    // 4 = 2.25 on the large shooter.
    const Case cases[] = {
        {ENEMY_SPIDER_LARGE, 4 - 3, 1},  // needs a second bullet: 1 - 3 < 0
        {ENEMY_SHOOTER_LARGE, 3 - 2.25f, 0},
        {ENEMY_SPIDER_MEDIUM, 0, 1},  // 3 - 3 = 0 survives
    };
    for (const Case& c : cases) {
        start({300, FLOOR_Y});
        load_game_sounds();
        const int e = spawn(c.kind, {200, FLOOR_Y});
        hit_enemy(PLAYER_BULLET_DAMAGE, bounds(e), HIT_BULLET);
        ASSERT_EQ(enemy_state->enemies.size(), 1u) << c.kind;
        EXPECT_FLOAT_EQ(enemy(e).health, c.health_after_a_bullet) << c.kind;
        // Counted before the second bullet, which could add a sound of its own.
        EXPECT_EQ(one_shots_of(SOUND_HIGH_ARMOR), c.high_armour_sounds) << c.kind;
        EXPECT_EQ(one_shots_of(SOUND_MEDIUM_ARMOR), 0) << c.kind;
        hit_enemy(PLAYER_BULLET_DAMAGE, bounds(e), HIT_BULLET);
        EXPECT_TRUE(enemy_state->enemies.empty()) << c.kind;
    }
}

TEST_F(Behaviour, AKillScoresAndIsWrittenToGameSavAtOnce) {
    for (const auto& [kind, points] : {std::pair{ENEMY_DRONE_SMALL, 50},
                                       {ENEMY_SPIDER_MEDIUM, 100},
                                       {ENEMY_SHOOTER_LARGE, 200}}) {
        start({300, FLOOR_Y});
        // Not zero, so that a kill which set the score instead of adding to it would show.
        settings.score = 1000;
        const int e = spawn(kind, {200, FLOOR_Y});
        hit_enemy(100, bounds(e), HIT_HEAVY);
        EXPECT_EQ(settings.score, 1000 + points) << kind;
        // Cleared in memory only, so the right total can come back only from the file. Nothing
        // here saves it: the kill must have done so.
        settings.score = 0;
        load_settings();
        EXPECT_EQ(settings.score, 1000 + points) << kind << ": read back from Game.sav";
    }
}

TEST_F(Behaviour, ADeathExplodesAtTheCentreAndHurtsAPlayerNextToIt) {
    const int e = spawn(ENEMY_SPIDER_LARGE, {310, FLOOR_Y});
    // Taken before the hit, because the enemy's record and its sprite are out of reach once it is
    // dead.
    const sf::FloatRect b = bounds(e);
    hit_enemy(100, b, HIT_HEAVY);
    ASSERT_EQ(projectiles->explosions.count, 1);
    const Explosion& x = projectiles->explosions[0];
    EXPECT_FALSE(x.friendly);
    EXPECT_FLOAT_EQ(x.scale, (b.width + b.height) / 48);
    EXPECT_EQ(x.sprite->getPosition(), sf::Vector2f(b.left + b.width / 2, b.top + b.height / 2));
    // No frame has run since the hit, so the blast hurts the player at the moment it is made.
    EXPECT_EQ(player->health, 9);
}

TEST_F(Behaviour, AnEnemyKilledNextToTheBossHitsItForFifty) {
    setup_boss(0, {600, FLOOR_Y});
    // Enough health that the boss outlives the blast and the loss can be read off exactly.
    boss_state->boss_health = 1000;
    // On the first of the boss's boxes that an explosion hurts.
    const auto boxes = boss_hit_boxes();
    int box = 0;
    while (box < static_cast<int>(boxes.size()) && !boss_box_takes(box, HIT_HEAVY)) ++box;
    ASSERT_LT(box, static_cast<int>(boxes.size()));
    const sf::FloatRect target = boxes[box];
    // Feet 5 px below the box's centre put the drone's body over it. No update runs before the
    // hit, so nothing settles the drone back into its trigger, which ends at x 480.
    const int e = spawn(ENEMY_DRONE_SMALL,
                        {target.left + target.width / 2, target.top + target.height / 2 + 5});
    hit_enemy(PLAYER_BULLET_DAMAGE, bounds(e), HIT_BULLET);
    ASSERT_TRUE(enemy_state->enemies.empty());
    // The bullet goes to hit_enemy alone, so the whole loss of 50 comes from the drone's
    // explosion.
    EXPECT_FLOAT_EQ(boss_state->boss_health, 1000 - 50);
}

TEST_F(Behaviour, OnlyTheFirstEnemyUnderABulletIsHitAndTheLastTakesADeadOnesPlace) {
    const int a = spawn(ENEMY_DRONE_SMALL, {300, 200});
    spawn(ENEMY_DRONE_LARGE, {300, 200});
    const int c = spawn(ENEMY_SHOOTER_SMALL, {420, FLOOR_Y});
    EXPECT_EQ(hit_enemy(9, bounds(a), HIT_BULLET), 1);
    ASSERT_EQ(enemy_state->enemies.size(), 2u);
    // Record 0 died, the last one (index 2) was moved into its place and index 1 stayed put. An
    // index kept across a death may therefore name another enemy or none.
    EXPECT_EQ(enemy(0).kind, ENEMY_SHOOTER_SMALL) << "the last record moved into the hole";
    EXPECT_EQ(enemy(1).kind, ENEMY_DRONE_LARGE);
    EXPECT_EQ(enemy(1).health, 3) << "the drone behind was not hit";
    (void)c;
    EXPECT_EQ(hit_enemy(9, {0, 0, 4, 4}, HIT_BULLET), 0);
}

TEST_F(Behaviour, EverySearchKindMaySearchAgainAfterThePass) {
    spawn(ENEMY_SPIDER_SMALL, {400, FLOOR_Y});
    // While a kind's flag is false, its searches only read the grid and do not flood it.
    EXPECT_FALSE(nav_state->search_allowed[ENEMY_SPIDER_SMALL]) << "never in a level's first frame";
    update_enemies(FRAME);
    // The pass sets the flag for each kind, also for those with no enemy in the arena.
    for (bool flag : nav_state->search_allowed) EXPECT_TRUE(flag);
}

}  // namespace
}  // namespace fw
