// Filling the enemy roster: the statistics table and the spawns.
#include "enemies/roster.hpp"

#include "combat/hit_targets.hpp"
#include "core/random.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "enemies/behaviour.hpp"
#include "enemies/pathfinding.hpp"

namespace fw {

namespace {

EnemyStats load_stats(const EnemyRow& row) {
    return {load_texture(row.texture_path),
            row.armour,
            row.health,
            row.max_speed,
            row.jump_speed,
            row.attack_interval,
            row.score_value};
}

// The factor 2 / 10 is the 0.2 s frame_time of both strips, so the random frame index becomes the
// elapsed time at which that frame begins: index 7 starts at 1.4 s.
void start_drone_animation(Enemy& e, const DroneStrip& strip) {
    // Start each drone on one of its frames so a group does not flap in step.
    const float start = static_cast<float>(random_int() % strip.frame_count) * 2 / 10;
    e.animation = {{0, 0, strip.frame_width, strip.frame_height},
                   true,
                   strip.frame_count,
                   strip.frame_time,
                   start};
}

}  // namespace

void show_current_frame(Enemy& e) {
    if (e.animation.frame_time == 0) return;
    if (!show_animation_frame(e.animation, *e.sprite)) e.animation.elapsed = 0;
}

void init_enemies() {
    EnemyState& state = *enemy_state;
    // Must come before the loop: it drops the old enemies and also blanks the statistics that the
    // loop then refills.
    state = EnemyState{};
    init_pathfinding();
    for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
        state.enemy_stats[kind] = load_stats(ENEMY_ROWS[kind]);
    }
}

void spawn_enemy(sf::Vector2f position, int kind, sf::FloatRect trigger) {
    // Lets 9 through because the next line replaces it before kind indexes the nine-entry table.
    if (kind < 0 || kind > ENEMY_RANDOM) return;
    if (kind == ENEMY_RANDOM) kind = random_int() % ENEMY_KIND_COUNT;
    EnemyState& state = *enemy_state;
    const EnemyStats& stats = state.enemy_stats[kind];

    Enemy e;
    e.sprite = make_sprite(stats.texture, position, 1, ENEMY_DEPTH);
    e.kind = static_cast<EnemyKind>(kind);
    // The size grows by twice the margin because the corner moves back by one: left 50, width 100
    // becomes left 34, width 132.
    e.zone = {trigger.left - ENEMY_ZONE_MARGIN, trigger.top - ENEMY_ZONE_MARGIN,
              trigger.width + 2 * ENEMY_ZONE_MARGIN, trigger.height + 2 * ENEMY_ZONE_MARGIN};
    e.health = stats.health;
    if (kind == ENEMY_DRONE_MEDIUM) start_drone_animation(e, MEDIUM_DRONE_STRIP);
    if (kind == ENEMY_DRONE_LARGE) start_drone_animation(e, LARGE_DRONE_STRIP);
    show_current_frame(e);
    // Measured after the first frame is shown, so a large drone gets origin (14, 18) from its
    // 28x18 frame, not from the 224-pixel strip.
    const sf::FloatRect local = e.sprite->getLocalBounds();
    e.sprite->setOrigin(local.width * 0.5f, local.height);
    // May reallocate the vector, so no reference to an Enemy may be kept across a spawn.
    state.enemies.push_back(e);
    enter_hit_target(TARGET_ENEMIES, hit_enemy);  // shots find the enemies from now on
}

}  // namespace fw
