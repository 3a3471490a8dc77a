// Cost of one update_projectiles frame with every pool full (5 + 20 bullets,
// 6 mi-steel shots, 20 grenades, 20 explosions) and every effect in flight
// (three drones or the cold breath, four diving missiles, the falling bomb)
// on the level with the most colliders and boxes, and the heap allocations
// that frame makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "allocation_counter.hpp"
#include "benchmark_main.hpp"
#include "combat/boxes.hpp"
#include "combat/effects.hpp"
#include "combat/game_sounds.hpp"
#include "combat/projectiles.hpp"
#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/settings.hpp"
#include "enemies/roster.hpp"
#include "game/collision.hpp"
#include "game/level_start.hpp"
#include "game/player.hpp"
#include "level/elevators.hpp"
#include "level/level.hpp"
#include "level/level_loader.hpp"
#include "scripted_program.hpp"

namespace {

using namespace fw;

constexpr int GRENADES = 20;
constexpr int EXPLOSIONS = 20;
constexpr int EFFECTS = DRONE_COUNT + 1 + MISSILE_COUNT + 1;  // drones, breath, missiles, bomb
constexpr float FRAME = 1.0f / 60;

// Loads every level and keeps the one that costs the most per hit test.
void load_largest_level() {
    int best = 0;
    std::size_t best_size = 0;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        release_scene();
        current_level = i;
        load_level();
        const std::size_t size = level->level_colliders.size() + level->level_boxes.size();
        if (size > best_size) {
            best = i;
            best_size = size;
        }
    }
    release_scene();
    current_level = best;
    load_game_sounds();
    create_player();
    load_level();
}

bool touches_anything(sf::FloatRect r) {
    const sf::Vector2f boxes = push_out_boxes(r, PUSH_SHORTER);
    if (touches_colliders(r) || push_up_pass_through(r).y != 0 || boxes.x != 0 || boxes.y != 0)
        return true;
    const ElevatorSet& set = *elevator_set;
    for (int i = 0; i < set.elevator_count; ++i) {
        const Elevator& e = set.elevators[i];
        if (touches(r, e.up_button->getGlobalBounds()) ||
            touches(r, e.down_button->getGlobalBounds()) || touches(r, platform_rect(e)))
            return true;
    }
    return touches(r, player->hit_box);
}

// Points in open air near the player's spawn, so that nothing is hit and every
// projectile runs all of its tests each frame.
std::vector<sf::Vector2f> open_points(int count) {
    std::vector<sf::Vector2f> points;
    const sf::Vector2f spawn = player->spawn_point;
    for (float dy = -200; dy <= 400 && static_cast<int>(points.size()) < count; dy += 24) {
        for (float dx = -600; dx <= 600 && static_cast<int>(points.size()) < count; dx += 24) {
            const sf::FloatRect r{spawn.x + dx - 12, spawn.y - dy - 12, 24, 24};
            if (touches_anything(r)) continue;
            points.push_back({r.left + 12, r.top + 12});
        }
    }
    return points;
}

void fill_pools(const std::vector<sf::Vector2f>& at) {
    reset_projectile_pools();
    std::size_t k = 0;
    for (int i = 0; i < PLAYER_BULLET_CAPACITY; ++i, ++k) {
        spawn_bullet(at[k], at[k] + sf::Vector2f(1, 0), {.from_player = true, .keep_side = true},
                     1);
    }
    for (int i = 0; i < HOSTILE_BULLET_CAPACITY; ++i, ++k) {
        spawn_bullet(at[k], at[k] + sf::Vector2f(1, 0), {}, 1);
    }
    ProjectileState& s = *projectiles;
    for (int i = 0; i < MI_STEEL_CAPACITY; ++i, ++k) {
        SpriteHandle sprite = make_sprite(s.mi_steel_texture, at[k], 1, MI_STEEL_DEPTH);
        s.mi_steel_shots.append({sprite, {1, 0}, 0, 0, 0});
    }
    for (int i = 0; i < GRENADES; ++i, ++k) spawn_grenade(at[k], 1, 3);
    // Explosions far above the level hurt nothing; they only animate.
    for (int i = 0; i < EXPLOSIONS; ++i) spawn_explosion({-1000.0f - 40 * i, -1000}, false, 1);
}

// Every effect at an open point, so that it flies on and runs all of its hit
// tests each frame: the missiles dive, the bomb falls, the drones steer.
void place_effects(const std::vector<sf::Vector2f>& at, std::size_t k) {
    EffectState& e = *effects;
    for (KamikazeDrone& d : e.drones) {
        d.active = true;
        d.age = 0;
        d.heading = 0;
        d.sprite->setScale(1, 1);
        d.sprite->setPosition(at[k++]);
    }
    ColdBreath& b = e.cold_breath;
    b.active = true;
    b.age = 0;
    b.velocity = {100, 0};
    b.sprite->setScale(1, 1);
    b.sprite->setPosition(at[k++]);
    for (BallisticMissile& m : e.missiles) {
        m.state = MISSILE_DIVE;
        m.vertical_speed = 400;
        m.sprite->setScale(1, 1);
        m.sprite->setPosition(at[k++] - sf::Vector2f(0, 4));  // it falls 7 px a frame
    }
    UnlocatingBomb& bomb = e.unlocating_bomb;
    bomb.landed = false;
    bomb.vertical_speed = 200;
    bomb.sprite->setScale(1, 1);
    bomb.sprite->setPosition(at[k++] + sf::Vector2f(0, 8));  // anchored at its bottom
}

// Puts every record back where it started, so each measured frame is the
// same steady-state frame: nothing expires, lands or leaves a pool.
void rewind(const std::vector<sf::Vector2f>& at) {
    ProjectileState& s = *projectiles;
    std::size_t k = 0;
    for (Bullet& b : s.player_bullets) b.sprite->setPosition(at[k++]), b.lifetime = 2.5f;
    for (Bullet& b : s.hostile_bullets) b.sprite->setPosition(at[k++]), b.lifetime = 2.5f;
    for (MiSteelShot& m : s.mi_steel_shots) m.sprite->setPosition(at[k++]), m.age = 0;
    for (Grenade& g : s.grenades) g.sprite->setPosition(at[k++]), g.fuse = 3;
    for (Explosion& e : s.explosions) e.animation.elapsed = 0;
    if (weapon.secondary_weapon != SECONDARY_NONE) place_effects(at, k);
}

// After the last frame: what is still in flight of what was launched (the
// effect the loadout does not step keeps flying without moving).
int flying_effects() {
    const EffectState& e = *effects;
    int n = e.cold_breath.active + (bomb_parked() ? 0 : 1);
    for (const KamikazeDrone& d : e.drones) n += d.active;
    for (const BallisticMissile& m : e.missiles) n += m.state == MISSILE_DIVE ? 1 : 0;
    return n;
}

// The argument is the secondary weapon whose effect update_projectiles steps;
// with none, every effect stays parked, for comparison.
void BM_UpdateProjectilesFullPools(benchmark::State& state) {
    bench::open_program();
    load_largest_level();
    weapon.secondary_weapon = static_cast<SecondaryWeapon>(state.range(0));
    const int needed =
        PLAYER_BULLET_CAPACITY + HOSTILE_BULLET_CAPACITY + MI_STEEL_CAPACITY + GRENADES + EFFECTS;
    const std::vector<sf::Vector2f> at = open_points(needed);
    if (static_cast<int>(at.size()) < needed) {
        state.SkipWithError("not enough open air near the spawn point");
        return;
    }
    fill_pools(at);
    rewind(at);
    std::vector<double> frames;
    frames.reserve(1 << 20);
    long frame_allocations = 0;
    for (auto _ : state) {
        rewind(at);
        const long before = bench::allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        update_projectiles({0, 0}, FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        frame_allocations += bench::allocations.load() - before;
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        if (frames.size() < frames.capacity()) frames.push_back(seconds);
    }
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
    state.counters["allocs_per_frame"] =
        static_cast<double>(frame_allocations) / static_cast<double>(state.iterations());
    state.counters["level"] = current_level;
    state.counters["colliders"] = static_cast<double>(level->level_colliders.size());
    state.counters["boxes"] = static_cast<double>(level->level_boxes.size());
    state.counters["enemies"] = static_cast<double>(enemy_state->enemies.size());
    const ProjectileState& s = *projectiles;
    state.counters["live"] = s.player_bullets.count + s.hostile_bullets.count +
                             s.mi_steel_shots.count + s.grenades.count + s.explosions.count;
    state.counters["effects_flying"] = flying_effects();
    weapon.secondary_weapon = SECONDARY_NONE;
    release_scene();
}
BENCHMARK(BM_UpdateProjectilesFullPools)
    ->Arg(SECONDARY_NONE)
    ->Arg(SECONDARY_DRONE)
    ->Arg(SECONDARY_COLD_BREATH)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks_with_engine(argc, argv);
}
