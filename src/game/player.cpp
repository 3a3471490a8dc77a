/*
 * Drives the player from his creation through each frame. update_player copies the live weapon
 * record into the player and, in play mode, runs the weapon and melee steps; then it settles the
 * steam, turns the held keys into velocities, and runs the motion and arena steps before the
 * sprites are placed. The order matters: steam overspent by a weapon is brought back to 0 in the
 * same frame, and the pictures and the map-edge test come after the motion. The timers in
 * player_timers are shared with the melee and presentation code.
 */
#include "game/player.hpp"

#include <memory>

#include "combat/game_sounds.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "game/collision.hpp"
#include "game/mechanics.hpp"
#include "game/presentation.hpp"
#include "game/weapons.hpp"
#include "level/level.hpp"

namespace fw {

namespace {

constexpr float PLAYER_DEPTH = 20;
constexpr float HIT_BOX_DEPTH = 60;
const sf::Vector2f HIT_BOX_START{100, 32};
const sf::Color ARENA_OUTLINE_COLOUR(203, 115, 51, 255);
constexpr float ARENA_OUTLINE_THICKNESS = 8;

RectangleHandle add_outline_shape(sf::Vector2f size, sf::Color outline, float thickness) {
    auto shape = std::make_unique<sf::RectangleShape>(size);
    shape->setFillColor(sf::Color::Transparent);
    shape->setOutlineColor(outline);
    shape->setOutlineThickness(thickness);
    return add_drawable(std::move(shape), HIT_BOX_DEPTH);
}

void create_hit_box(Player& p) {
    p.hit_box_shape = add_outline_shape({PLAYER_WIDTH, PLAYER_HEIGHT}, sf::Color::Transparent, 1);
    // The origin is the bottom middle, so the shape's position is the player's feet, which is what
    // present_player sets it to.
    p.hit_box_shape->setOrigin(PLAYER_WIDTH / 2, PLAYER_HEIGHT);
    place_player(p, HIT_BOX_START);
    p.hit_box_shape->setPosition(HIT_BOX_START);
    p.arena_outline = add_outline_shape({0, 0}, ARENA_OUTLINE_COLOUR, ARENA_OUTLINE_THICKNESS);
}

// Steer by the held directions; with neither (or no input) the speed settles.
void apply_horizontal_input(Player& p, const PlayerInput& in) {
    p.velocity_x /= HORIZONTAL_DECAY;
    if (in.right && in.left) {
        p.velocity_x = 0;
        return;
    }
    // A speed above WALK_SPEED, as after a dash, is not cut back to it: the test fails and only
    // the decay above slows him until walking pace is reached.
    if (in.right && p.velocity_x <= WALK_SPEED) {
        p.velocity_x = WALK_SPEED;
        p.facing = 1;
        return;
    }
    if (!in.right && in.left && p.velocity_x >= -WALK_SPEED) {
        p.velocity_x = -WALK_SPEED;
        p.facing = 0;
        return;
    }
    if (p.velocity_x > -SETTLE_SPEED && p.velocity_x < SETTLE_SPEED) {
        p.velocity_x = 0;
    } else {
        p.facing = p.velocity_x > 0 ? 1 : 0;
    }
}

void apply_vertical_input(Player& p, PlayerTimers& t, const PlayerInput& in, float dt) {
    const bool window_open = p.grounded || t.coyote_timer < COYOTE_TIME;
    if (window_open) {
        // Cleared on each frame the window is open, so without a jump or drop he leaves a ledge
        // with just one step of gravity until the coyote time is over.
        p.velocity_y = 0;
        const bool both = in.jump && in.down;  // cancel each other
        if (in.jump && !both) {
            play_one_shot(SOUND_JUMP);
            t.coyote_timer += COYOTE_TIME;  // one jump per landing
            p.grounded = false;
            p.velocity_y = JUMP_SPEED;
        } else if (in.down && !both) {
            p.velocity_y = DROP_SPEED;
        }
    }
    if (!p.grounded) p.velocity_y = std::min(p.velocity_y + GRAVITY * dt, MAX_FALL_SPEED);
}

void start_dash(Player& p, PlayerTimers& t, const PlayerInput& in) {
    if (!(t.dash_timer >= DASH_PERIOD && p.steam > p.dash_cost && in.dash)) return;
    play_one_shot(SOUND_DASH);
    t.dash_timer = 0;
    t.regen_timer = 0;
    p.velocity_x = p.facing == 1 ? DASH_SPEED : -DASH_SPEED;
    p.velocity_y /= DASH_VERTICAL_DAMPING;
    p.steam -= p.dash_cost;
}

}  // namespace

void create_player() {
    Player& p = *player;
    p = Player{};
    p.body_sprite = make_sprite(load_texture("Assets/Sprites/player_sprite_sheet.png"), {0, 0}, 1,
                                PLAYER_DEPTH);
    p.arm_sprite = make_sprite(load_texture("Assets/Sprites/arm.png"), {0, 0}, 1, PLAYER_DEPTH);
    p.arm_sprite->setTextureRect(ARM_FIRST_FRAME);
    p.facing = 1;
    create_hit_box(p);
    p.animations = player_animations();
    // update_melee needs a timer strictly past the period before an attack can start, so this
    // value takes one more melee step in play first.
    player_timers.melee_timer = MELEE_PERIOD;
}

PlayerInput read_player_input(int mode) {
    if (mode != PLAYER_PLAY) return {};
    return {binding_down(BIND_JUMP), binding_down(BIND_DOWN), binding_down(BIND_RIGHT),
            binding_down(BIND_LEFT), binding_down(BIND_DASH)};
}

void regenerate_steam(Player& p, PlayerTimers& t, float dt) {
    // The delay and the gain exclude each other within a frame. A gain may overshoot max_steam;
    // the next call brings it back to the maximum.
    if (t.regen_timer < p.steam_regen_delay) {
        t.regen_timer += dt;
    } else if (p.steam < p.max_steam) {
        p.steam += p.steam_regen * dt;
    } else if (p.steam > p.max_steam) {
        p.steam = p.max_steam;
    }
    // A fully charged axe released at 10 steam costs 25 and leaves -15, which ends here as 0.
    if (p.steam < 0) p.steam = 0;
}

void apply_player_input(Player& p, PlayerTimers& t, const PlayerInput& in, float dt) {
    if (t.dash_timer <= DASH_PERIOD) t.dash_timer += dt;
    // During the dash's first 0.13 s the dash owns the motion: no input, no gravity.
    if (t.dash_timer >= DASH_LOCK_TIME) {
        apply_horizontal_input(p, in);
        apply_vertical_input(p, t, in, dt);
    }
    // Comes last so that the dash speed replaces the walking speed set above. The zeroed timer
    // then keeps input and gravity out until DASH_LOCK_TIME has passed.
    start_dash(p, t, in);
}

void kill_outside_map(Player& p, int tiles_wide, int tiles_high) {
    const sf::FloatRect& b = p.hit_box;
    const float w = static_cast<float>(TILE_SIZE * tiles_wide);
    const float h = static_cast<float>(TILE_SIZE * tiles_high);
    if (b.left <= 0 || b.left + b.width >= w || b.top <= 0 || b.top + b.height >= h) p.health = 0;
}

void update_player(int mode, float dt) {
    Player& p = *player;
    PlayerTimers& t = player_timers;
    // Brings in what the last frame wrote to the live record, such as the aim_facing set by
    // place_weapon_sprite.
    p.weapon = weapon;
    if (mode == PLAYER_PLAY) {
        update_weapons(dt);
        update_melee(dt);
    }
    regenerate_steam(p, t, dt);
    apply_move_zones(dt);
    const PlayerInput in = read_player_input(mode);
    apply_player_input(p, t, in, dt);
    // A copy, not a reference: the arena lock needs the box as it was before the motion step.
    const sf::FloatRect before_motion = p.hit_box;
    resolve_player_motion(dt, in.down);
    apply_arena_lock(before_motion);
    present_player(dt);
    place_weapon_sprite();
    kill_outside_map(p, level->tile_grid_width, level->tile_grid_height);
    if (t.hit_cooldown < HIT_COOLDOWN) t.hit_cooldown += dt;
}

}  // namespace fw
