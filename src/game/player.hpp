// The player: the hit box every Part measures against and where it respawns.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "core/scene_state.hpp"

namespace fw {

constexpr float PLAYER_WIDTH = 12;
constexpr float PLAYER_HEIGHT = 30;

struct Player {
    // 12 x 30; its bottom centre is the player's position.
    sf::FloatRect hit_box{-PLAYER_WIDTH / 2, -PLAYER_HEIGHT, PLAYER_WIDTH, PLAYER_HEIGHT};
    sf::Vector2f spawn_point;
};

inline SceneScoped<Player> player;

// The player's position: the bottom centre of the hit box.
inline sf::Vector2f player_position(const Player& p) {
    return {p.hit_box.left + p.hit_box.width / 2, p.hit_box.top + p.hit_box.height};
}

// Puts the hit box's bottom centre on feet.
inline void place_player(Player& p, sf::Vector2f feet) {
    p.hit_box.left = feet.x - p.hit_box.width / 2;
    p.hit_box.top = feet.y - p.hit_box.height;
}

}  // namespace fw
