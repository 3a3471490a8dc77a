// Enemy behaviour. The enemies stand where the roster placed them until their
// behaviour is written: none engages, moves or can be hit yet.
#include "enemies/behaviour.hpp"

#include "enemies/roster.hpp"

namespace fw {

void update_enemies(float) {}

int hit_enemy(float, sf::FloatRect, int) {
    return 0;
}

}  // namespace fw
