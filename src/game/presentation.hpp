// The player's pictures: which animation the body plays, the arm following
// it, the hit blink, mirroring, the drawing order of arm and weapons, the
// running sound, and the main weapon's sprite aimed at the mouse.
#pragma once

#include <array>

#include "core/animation.hpp"
#include "game/player.hpp"

namespace fw {

// One strip of the body and arm sheets, which share their layout.
struct AnimationRow {
    int left, top, width, height;  // frame 0
    int frame_count;
    float frame_time;  // seconds per frame
};

constexpr std::array<AnimationRow, PLAYER_ANIMATION_COUNT> PLAYER_ANIMATION_ROWS = {{
    /* run */ {0, 0, 32, 32, 8, 0.1f},
    /* rise */ {0, 32, 32, 32, 2, 0.2f},
    /* fall */ {64, 32, 32, 32, 2, 0.3f},
    /* idle */ {0, 64, 16, 32, 4, 0.2f},
    /* dash */ {0, 96, 32, 32, 1, 1.0f},
    /* melee */ {0, 128, 32, 32, 7, 0.071428575f},
}};
static_assert(PLAYER_ANIMATION_ROWS[ANIM_IDLE].width == 16, "idle frames are narrow");
static_assert(PLAYER_ANIMATION_ROWS[ANIM_MELEE].frame_count *
                      PLAYER_ANIMATION_ROWS[ANIM_MELEE].frame_time >
                  0.49f,
              "the melee animation lasts the melee period");

// The six animations at their start.
std::array<Animation, PLAYER_ANIMATION_COUNT> player_animations();

inline const sf::IntRect ARM_FIRST_FRAME{0, 64, 16, 32};

// Depths that put the arm behind the body and the weapons in front of it.
constexpr float BEHIND_BODY_DEPTH = 41;
constexpr float BEFORE_BODY_DEPTH = 1;
constexpr float WEAPON_DROP = 21.5f;  // the weapon is held this far above the feet
constexpr float DEGREES_PER_RADIAN = 57.295776f;

// The animation the body plays this frame.
PlayerAnimation choose_animation(const Player& p, const PlayerTimers& t);
// The body's animation, blink, mirroring, placement and drawing order.
void present_player(float dt);
// Aims the main weapon's sprite at the mouse and sets aim_facing.
void place_weapon_sprite();

}  // namespace fw
