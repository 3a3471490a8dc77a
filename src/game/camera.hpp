// Camera state of the game scene: the current and target zoom, the camera
// zones and the two repeating background layers.
#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <array>

#include "core/scene_state.hpp"

namespace fw {

constexpr float START_ZOOM = 0.2f;

struct CameraState {
    float zoom = START_ZOOM;         // view size = window size x zoom
    float target_zoom = START_ZOOM;  // the zoom eases towards this
    int camera_zone_type = 0;        // zone the player is in now
    int settled_zone_type = 0;       // zone the camera has finished moving to
    int camera_zone_index = -1;      // index in level_triggers of the current zone
    // The repeating background layers: 0 the sky, 1 the level's parallax layer.
    std::array<sf::Sprite*, 2> parallax{};
};

inline SceneScoped<CameraState> camera;

}  // namespace fw
