// Where the player may stand in a boss's arena. Each boss arena's camera
// zone is exactly the view around the fight, so a hit box held only inside
// the zone leaves half the player's sprite off screen at its sides; the arena
// holds the hit box far enough inside that the whole sprite shows with a
// margin, from the first step in until the boss is beaten.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <vector>

#include "combat/player_state.hpp"
#include "level/level.hpp"

namespace fw {

constexpr float PLAYER_SPRITE_HALF_WIDTH = 16;  // the body picture, bottom-centred on the feet
constexpr float ARENA_VIEW_MARGIN = 8;          // kept between the sprite and the screen's edge
// How far inside each side of the arena the hit box is held.
constexpr float ARENA_SIDE_CLEARANCE =
    PLAYER_SPRITE_HALF_WIDTH + ARENA_VIEW_MARGIN - PLAYER_WIDTH / 2;

// The index in triggers of the camera zone holding the level's "Boss" point
// strictly inside, or -1 when the level has none.
int boss_arena_index(const std::vector<LevelRect>& triggers, const std::vector<LevelRect>& points);

// The part of an arena's zone where the hit box is held: its sides drawn in
// by the clearance, its top and bottom as they are.
sf::FloatRect arena_hold_area(const LevelRect& zone);

// The hit box b moved the least way into the area.
sf::FloatRect held_inside(const sf::FloatRect& b, const sf::FloatRect& area);

}  // namespace fw
