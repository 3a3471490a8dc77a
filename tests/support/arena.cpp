/*
 * Builds the arena in the global level, player and weapon state. Call start_arena first; add_wall
 * and add_platform then append to the level it prepared.
 */
#include "support/arena.hpp"

#include "combat/game_sounds.hpp"
#include "combat/projectiles.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"

namespace fw::test {

void start_arena(sf::Vector2f feet, MainWeapon main_weapon, SecondaryWeapon secondary_weapon) {
    reset_program_state();
    // No map is read that would give the size of the grid, so it is set by hand.
    level->tile_grid_width = 200;
    level->tile_grid_height = 100;
    load_game_sounds();
    create_player();
    place_player(*player, feet);
    player_timers.dash_timer = 1;
    player_timers.hit_cooldown = 2;
    weapon.main_weapon = main_weapon;
    weapon.secondary_weapon = secondary_weapon;
    create_weapon_sprites();
    reset_projectile_pools();
}

void add_wall(sf::FloatRect r) {
    level->level_colliders.push_back({r.left, r.top, r.width, r.height, "", ""});
}

void add_platform(sf::FloatRect r) {
    level->level_platforms.push_back({r.left, r.top, r.width, r.height, "", ""});
}

}  // namespace fw::test
