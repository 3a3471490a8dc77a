// Enemy behaviour: the per-frame pass, the three families' attacks, the
// movement step, the settle into the zone, the line of sight and the damage.
#include "enemies/behaviour.hpp"

#include "combat/game_sounds.hpp"
#include "combat/hit_kinds.hpp"
#include "combat/player_state.hpp"
#include "combat/projectiles.hpp"
#include "core/rect.hpp"
#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "enemies/pathfinding.hpp"
#include "enemies/roster.hpp"
#include "level/push_out.hpp"

namespace fw {

namespace {

constexpr float GRENADE_SIZE_DIVISOR = 24;  // sprite scale = (w + h) / 24
constexpr float GRENADE_BLAST_FACTOR = 3;   // blast scale = 3 x sprite scale
constexpr float DEATH_BLAST_DIVISOR = 48;   // explosion scale = (w + h) / 48
constexpr float DROP_OFF_PROBE = 10;        // how far below a walker looks for a ledge
constexpr float STANDING_PROBE = 1;         // how far below a walker looks for ground
constexpr float STANDING_PUSH_LIMIT = -2;   // a push up smaller than this is standing

Enemy& enemy_at(int index) {
    return enemy_state->enemies[index];
}

const EnemyStats& stats_of(const Enemy& e) {
    return enemy_state->enemy_stats[e.kind];
}

sf::FloatRect bounds_of(const Enemy& e) {
    return e.sprite->getGlobalBounds();
}

sf::FloatRect inner_zone(const Enemy& e) {
    const float m = ENEMY_ZONE_MARGIN;
    return {e.zone.left + m, e.zone.top + m, e.zone.width - 2 * m, e.zone.height - 2 * m};
}

bool same_rgb(const sf::Color& a, const sf::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Inclusive on every side: a player standing on the zone's edge engages it.
bool engages(const Enemy& e, sf::Vector2f p) {
    const sf::FloatRect z = inner_zone(e);
    return z.left <= p.x && p.x <= z.left + z.width && z.top <= p.y && p.y <= z.top + z.height;
}

void run_hit_flash(Enemy& e, float dt) {
    if (e.flash_time <= 0) return;
    e.flash_time -= dt;
    e.sprite->setColor(sf::Color::Red);
    // At or below 0: a frame time that divides the flash exactly (0.04 s at
    // 25 fps) lands on 0, which would leave the enemy red for good.
    if (e.flash_time <= 0) {
        e.sprite->setColor(sf::Color::White);
        e.flash_time = 0;
    }
}

// The frozen enemy's own time: its clocks and moves run slower, not its picture.
float run_freeze(Enemy& e, float dt) {
    if (e.slow_time <= 0) return dt;
    e.slow_time -= dt;
    const float slowed = dt / e.slow_factor;
    const bool flashing = same_rgb(e.sprite->getColor(), sf::Color::Red);
    e.sprite->setColor(flashing ? FROZEN_FLASH_COLOUR : sf::Color::Blue);
    if (e.slow_time <= 0) {  // as the flash: landing on 0 ends it too
        e.slow_time = 0;
        e.sprite->setColor(sf::Color::White);
    }
    return slowed;
}

void repath(int index, Steering (*search)(const Enemy&, sf::FloatRect)) {
    Enemy& e = enemy_at(index);
    if (e.repath_clock < REPATH_PERIOD) return;
    settle_enemy(index);
    e.steer = search(e, player->hit_box);
    e.repath_clock = 0;
}

bool attack_due(Enemy& e) {
    if (e.attack_clock < stats_of(e).attack_interval) return false;
    e.attack_clock = 0;
    return true;
}

// Over the player with a clear view it hovers and drops grenades; otherwise
// it follows its path toward the ceiling above him.
void drone_step(int index, sf::Vector2f p) {
    Enemy& e = enemy_at(index);
    const sf::FloatRect b = bounds_of(e);
    if (b.left < p.x && p.x < b.left + b.width && enemy_sees_player(index) == 1) {
        if (attack_due(e)) {
            const float g = (b.width + b.height) / GRENADE_SIZE_DIVISOR;
            spawn_grenade(e.sprite->getPosition(), g, GRENADE_BLAST_FACTOR * g);
        }
        e.steer.left = e.steer.right = e.steer.down = false;  // keeps climbing if it was
        return;
    }
    repath(index, search_flying_path);
}

// Touching the player hurts him and stops it; otherwise it walks its path.
void spider_step(int index, sf::Vector2f) {
    Enemy& e = enemy_at(index);
    if (touches(player->hit_box, bounds_of(e))) {
        damage_player();
        e.steer = {};
        return;
    }
    repath(index, search_walking_path);
}

// Seeing the player it stands and fires; otherwise it walks its path.
void shooter_step(int index, sf::Vector2f) {
    Enemy& e = enemy_at(index);
    if (enemy_sees_player(index) == 0) {
        repath(index, search_walking_path);
        return;
    }
    if (attack_due(e)) {
        spawn_bullet(centre_of(bounds_of(e)), centre_of(player->hit_box), {}, 1);
    }
    e.steer = {};
}

using FamilyStep = void (*)(int index, sf::Vector2f player_feet);
// By kind: drones 0..2, spiders 3..5, shooters 6..8.
constexpr FamilyStep FAMILY_STEPS[ENEMY_KIND_COUNT] = {drone_step,   drone_step,   drone_step,
                                                       spider_step,  spider_step,  spider_step,
                                                       shooter_step, shooter_step, shooter_step};

void animate_enemy(Enemy& e, float dt) {
    if (e.animation.frame_time != 0) advance_animation(e.animation, *e.sprite, dt);
}

// Accelerates toward wish by rate per second and caps at wish x limit. The
// cap test is asymmetric on purpose: with wish -1 it holds whenever the
// speed is below +limit, so a leftward wish takes full speed at once.
void steer_axis(float& v, int wish, float rate, float limit) {
    v += static_cast<float>(wish) * rate;
    if (static_cast<float>(wish) * v > static_cast<float>(wish) * limit) {
        v = static_cast<float>(wish) * limit;
    }
}

void walker_wishes(Enemy& e, const EnemyStats& s) {
    const sf::FloatRect b = bounds_of(e);
    if (e.steer.down) {
        // Standing on a block, walk toward its nearer edge to drop off it.
        const sf::FloatRect r{b.left, b.top + DROP_OFF_PROBE, b.width, b.height};
        const float side = push_out_colliders(r, PUSH_HORIZONTAL).x;
        if (side < 0) e.steer.left = true;
        if (side > 0) e.steer.right = true;
    }
    if (e.steer.up) {
        const sf::FloatRect r{b.left, b.top + STANDING_PROBE, b.width, b.height};
        const float lift = push_out_colliders(r, PUSH_SHORTER).y + push_up_pass_through(r).y;
        if (STANDING_PUSH_LIMIT < lift && lift < 0) e.velocity.y = -s.jump_speed;
    }
    if (e.velocity.y > s.jump_speed) e.velocity.y = s.jump_speed;
}

void die(int index) {
    EnemyState& state = *enemy_state;
    Enemy& e = state.enemies[index];
    settings.score += stats_of(e).score_value;
    save_settings();
    const sf::FloatRect b = bounds_of(e);
    const sf::Vector2f centre = centre_of(b);
    const float scale = (b.width + b.height) / DEATH_BLAST_DIVISOR;
    remove_drawable(e.sprite);
    state.enemies[index] = state.enemies.back();
    state.enemies.pop_back();
    spawn_explosion(centre, false, scale);
}

// The hit sound by armour; the other armours make none.
GameSound hit_sound(int armour) {
    if (armour == 1) return SOUND_MEDIUM_ARMOR;
    if (armour == 2) return SOUND_HIGH_ARMOR;
    return GAME_SOUND_COUNT;
}

}  // namespace

void update_enemies(float dt) {
    EnemyState& state = *enemy_state;
    state.engaged_enemy_count = 0;
    for (int index = 0; index < static_cast<int>(state.enemies.size()); ++index) {
        update_enemy(dt, index);
        animate_enemy(state.enemies[index], dt);  // real time, also when frozen
    }
    nav_state->search_allowed.fill(true);
}

void update_enemy(float dt, int index) {
    Enemy& e = enemy_at(index);
    run_hit_flash(e, dt);
    dt = run_freeze(e, dt);
    e.attack_clock += dt;
    const sf::Vector2f p = player_position(*player);
    if (engages(e, p)) {
        e.repath_clock += dt;
        FAMILY_STEPS[e.kind](index, p);
        move_enemy(dt, index);
        enemy_state->engaged_enemy_count += 1;
    }
    if (!is_drone(e.kind)) e.velocity.y += ENEMY_GRAVITY * dt;
    settle_enemy(index);
}

void move_enemy(float dt, int index) {
    Enemy& e = enemy_at(index);
    const EnemyStats& s = stats_of(e);
    steer_axis(e.velocity.x, e.steer.right - e.steer.left, s.max_speed * dt, s.max_speed);
    if (is_drone(e.kind)) {
        // The vertical cap is the same 70 px/s as across, in vertical units.
        const float vertical = s.max_speed * ENEMY_HORIZONTAL_UNIT / ENEMY_VERTICAL_UNIT;
        steer_axis(e.velocity.y, e.steer.down - e.steer.up, vertical * dt, vertical);
    } else {
        walker_wishes(e, s);
    }
    e.sprite->move(dt * e.velocity.x * ENEMY_HORIZONTAL_UNIT,
                   dt * e.velocity.y * ENEMY_VERTICAL_UNIT);
}

void settle_enemy(int index) {
    Enemy& e = enemy_at(index);
    const sf::FloatRect b = bounds_of(e);  // the zone tests use the bounds before the push
    const sf::FloatRect z = inner_zone(e);
    const sf::Vector2f c = push_out_colliders(b, PUSH_SHORTER);
    const float d = c.y + push_up_pass_through(b).y;
    e.sprite->move(c.x, d);
    if (c.x != 0) {
        e.velocity.x = 0;
    } else if (z.left > b.left) {
        e.sprite->move(z.left - b.left, 0);
        e.velocity.x = 0;
    } else if (b.left + b.width > z.left + z.width) {
        e.sprite->move(z.left + z.width - (b.left + b.width), 0);
        e.velocity.x = 0;
    }
    if (d != 0) {
        e.velocity.y = 0;
    } else if (z.top > b.top) {
        e.sprite->move(0, z.top - b.top);
        e.velocity.y = 0;
    } else if (b.top + b.height > z.top + z.height) {
        e.sprite->move(0, z.top + z.height - (b.top + b.height));
        e.velocity.y = 0;
    }
}

int enemy_sees_player(int index) {
    const sf::FloatRect e = bounds_of(enemy_at(index));
    const sf::Vector2f from = centre_of(e);
    const sf::Vector2f to = centre_of(player->hit_box);
    const sf::Vector2f step = (to - from) / static_cast<float>(SIGHT_PROBES);
    // The probes start at the enemy's top-left corner, not its centre.
    for (int i = 0; i < SIGHT_PROBES; ++i) {
        const float k = static_cast<float>(i);
        const sf::FloatRect probe{e.left + k * step.x, e.top + k * step.y, SIGHT_PROBE_SIZE,
                                  SIGHT_PROBE_SIZE};
        const sf::Vector2f walls = push_out_colliders(probe, PUSH_SHORTER);
        if (walls.x != 0 || walls.y + push_up_pass_through(probe).y != 0) return 0;
    }
    return 1;
}

bool hit_enemy(float damage, sf::FloatRect rect, HitKind hit_kind) {
    const std::vector<Enemy>& enemies = enemy_state->enemies;
    for (int index = 0; index < static_cast<int>(enemies.size()); ++index) {
        if (!touches(bounds_of(enemies[index]), rect)) continue;
        const int armour = stats_of(enemies[index]).armour;  // the record may go
        damage_enemy(index, damage, hit_kind);
        const GameSound sound = hit_sound(armour);
        if (sound != GAME_SOUND_COUNT) play_one_shot(sound);
        return true;
    }
    return false;
}

void damage_enemy(int index, float damage, HitKind hit_kind) {
    Enemy& e = enemy_at(index);
    if (hit_kind == HIT_FREEZE) {
        e.slow_factor = FREEZE_SLOWDOWN;
        e.slow_time = FREEZE_TIME;
        play_one_shot(SOUND_FREEZE);
    }
    e.health -= damage / static_cast<float>(stats_of(e).armour + 1);
    e.sprite->setColor(sf::Color(255, 0, 0));
    e.flash_time = HIT_FLASH_TIME;
    if (e.health < 0) die(index);  // exactly 0 survives
}

}  // namespace fw
