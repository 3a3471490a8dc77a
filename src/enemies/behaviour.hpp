// What the enemies of the roster do each frame, and how the player's weapons
// and the projectiles hurt them.
#pragma once

#include <SFML/Graphics/Rect.hpp>

namespace fw {

// Every enemy's step and animation for one frame.
void update_enemies(float dt);
// Damages the first enemy whose bounds intersect rect; 1 when one was hit.
int hit_enemy(float damage, sf::FloatRect rect, int hit_kind);

}  // namespace fw
