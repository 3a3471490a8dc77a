/*
 * Turns the player's state into pictures once a frame. present_player picks an animation from the
 * dash timer and velocities, advances it, then applies blink, mirroring, position and depth to
 * body and arm. place_weapon_sprite then puts the main weapon in his hand and turns it to the
 * mouse. Its side goes into the live weapon record as aim_facing, which the weapon and melee steps
 * read from their copy in the next update.
 */
#include "game/presentation.hpp"

#include <cmath>

#include "combat/game_sounds.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"

namespace fw {

namespace {

// Starts the running sound when the run cycle starts, and cuts the previous
// one short on every other running frame.
void play_running_sound(Player& p) {
    if (p.animations[ANIM_RUN].elapsed == 0) {
        p.walk_sound = play_one_shot(SOUND_WALK);
    } else if (p.walk_sound) {
        remove_one_shot(p.walk_sound);
        // Cleared so that the next running frame does not remove the same sound again.
        p.walk_sound = nullptr;
    }
}

void animate(Player& p, PlayerAnimation which, float dt) {
    Animation& a = p.animations[which];
    advance_animation(a, *p.body_sprite, dt);
    // While an attack runs, update_melee plays the melee strip on the arm, so the arm leaves the
    // body's animation until the timer is past the period.
    if (player_timers.melee_timer > MELEE_PERIOD) advance_animation(a, *p.arm_sprite, dt);
}

void blink_and_mirror(Player& p) {
    const float cooldown = player_timers.hit_cooldown;
    sf::Vector2f scale{p.facing == 1 ? 1.f : -1.f, 1.f};
    // Hides both sprites on even hundredths of a second after a hit: 0.045 s gives 4 and hides
    // them, 0.034 s gives 3 and shows them.
    if (cooldown < HIT_COOLDOWN && static_cast<int>(cooldown * 100) % 2 == 0) scale = {0, 0};
    p.body_sprite->setScale(scale);
    p.arm_sprite->setScale(scale);
}

// Must follow the animation step, because frame sizes differ: an idle frame of 16 by 32 gets the
// origin (8, 32), a running one of 32 by 32 gets (16, 32). The centred origin also lets mirroring
// flip the sprite in place.
void stand_on_feet(sf::Sprite& s, sf::Vector2f feet) {
    const sf::FloatRect local = s.getLocalBounds();
    s.setOrigin(local.width * 0.5f, local.height);
    s.setPosition(feet);
}

void order_by_facing(const Player& p) {
    const bool right = p.facing == 1;
    set_drawable_depth(p.arm_sprite, right ? BEHIND_BODY_DEPTH : BEFORE_BODY_DEPTH);
    const float weapon_depth = right ? BEFORE_BODY_DEPTH : BEHIND_BODY_DEPTH;
    for (SpriteHandle s : {weapon.railgun_sprite, weapon.axe_sprite, weapon.launcher_sprite}) {
        if (s) set_drawable_depth(s, weapon_depth);
    }
}

SpriteHandle main_weapon_sprite(int main_weapon) {
    switch (main_weapon) {
        case MAIN_RAILGUN:
            return weapon.railgun_sprite;
        case MAIN_AXE:
            return weapon.axe_sprite;
        case MAIN_MI_STEEL:
            return weapon.launcher_sprite;
        default:
            return nullptr;
    }
}

bool aims_left(float degrees) {
    return degrees > 90 || degrees < -90;
}

}  // namespace

std::array<Animation, PLAYER_ANIMATION_COUNT> player_animations() {
    std::array<Animation, PLAYER_ANIMATION_COUNT> out{};
    for (int i = 0; i < PLAYER_ANIMATION_COUNT; ++i) {
        // Rows are matched to PlayerAnimation by position, so the table and the enum must keep the
        // same order.
        const AnimationRow& r = PLAYER_ANIMATION_ROWS[i];
        out[i] =
            Animation{{r.left, r.top, r.width, r.height}, false, r.frame_count, r.frame_time, 0};
    }
    return out;
}

PlayerAnimation choose_animation(const Player& p, const PlayerTimers& t) {
    // The dash is tested first because it can carry a vertical speed too. Below it, y grows
    // downwards, so a negative speed means rising.
    if (t.dash_timer < DASH_LOCK_TIME) return ANIM_DASH;
    if (p.velocity_y < 0) return ANIM_RISE;
    if (p.velocity_y > 0) return ANIM_FALL;
    return p.velocity_x == 0 ? ANIM_IDLE : ANIM_RUN;
}

void present_player(float dt) {
    Player& p = *player;
    if (!p.body_sprite || !p.arm_sprite) return;
    const PlayerAnimation which = choose_animation(p, player_timers);
    // Runs before animate, since it looks for an elapsed time of 0 that advancing could change.
    if (which == ANIM_RUN) play_running_sound(p);
    animate(p, which, dt);
    blink_and_mirror(p);
    const sf::Vector2f feet = player_position(p);
    stand_on_feet(*p.body_sprite, feet);
    stand_on_feet(*p.arm_sprite, feet);
    if (p.hit_box_shape) p.hit_box_shape->setPosition(feet);
    order_by_facing(p);
}

namespace {

// Only the weapon in hand is drawn: the other two rest at the map's corner,
// where a player near it would otherwise see them lying about.
void hide_weapons_not_held(SpriteHandle held) {
    for (SpriteHandle s : {weapon.railgun_sprite, weapon.axe_sprite, weapon.launcher_sprite}) {
        if (s && s != held) s->setScale(0, 0);
    }
}

}  // namespace

void place_weapon_sprite() {
    const Player& p = *player;
    const sf::Vector2f feet = player_position(p);
    const sf::Vector2f a = mouse_world_position();
    SpriteHandle sprite = main_weapon_sprite(weapon.main_weapon);
    hide_weapons_not_held(sprite);
    if (!sprite) {
        // With no weapon in hand the angle is taken from the feet, and aim_facing is still kept up
        // because the melee rectangle depends on it.
        const float degrees = std::atan2(a.y - feet.y, a.x - feet.x) * DEGREES_PER_RADIAN;
        weapon.aim_facing = aims_left(degrees) ? 0 : 1;
        return;
    }
    const sf::Vector2f hand{feet.x, feet.y - WEAPON_DROP};
    sprite->setPosition(hand);
    // A swinging axe is turned by the swing, not by the mouse.
    if (weapon.main_weapon == MAIN_AXE && p.weapon_busy) return;
    const float degrees = std::atan2(a.y - hand.y, a.x - hand.x) * DEGREES_PER_RADIAN;
    if (aims_left(degrees)) {
        // A weapon turned past 90 degrees would appear upside down, so its y scale is negated. At
        // 120 degrees the scale becomes (1, -1) once, on the frame the side changes.
        if (weapon.aim_facing != 0) {
            sprite->setScale(1, -1);
            weapon.aim_facing = 0;
        }
    } else if (weapon.aim_facing == 0) {
        sprite->setScale(1, 1);
        weapon.aim_facing = 1;
    }
    // A weapon just taken in hand still has the zero scale from hide_weapons_not_held; if the side
    // did not change above, it is made visible here.
    if (sprite->getScale().x == 0) sprite->setScale(1, weapon.aim_facing == 0 ? -1.f : 1.f);
    sprite->setRotation(degrees);
}

}  // namespace fw
