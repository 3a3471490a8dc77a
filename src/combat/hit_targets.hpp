// What the projectiles and effects strike besides the player and the boxes.
// The enemies and the boss stand above combat (they fire its projectiles), so
// each enters its own hit test here when it joins a level; a target that never
// entered is struck by nothing.
#pragma once

#include <SFML/Graphics/Rect.hpp>

#include "combat/hit_kinds.hpp"

namespace fw {

// Damages what rect touches; true when something was touched (see hit_enemy
// and hit_boss).
using HitTest = bool (*)(float damage, sf::FloatRect rect, HitKind hit_kind);

// Struck in this order: a shot that hits an enemy goes no further.
enum HitTarget : int { TARGET_ENEMIES = 0, TARGET_BOSS = 1, HIT_TARGET_COUNT };

void enter_hit_target(HitTarget target, HitTest test);
bool strike(HitTarget target, float damage, sf::FloatRect rect, HitKind hit_kind);

}  // namespace fw
