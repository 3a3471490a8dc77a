// The level's elevators: platforms that ride between fixed stops at 32 px/s,
// with call buttons above their ends.
#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <array>

#include "core/scene_state.hpp"

namespace fw {

constexpr int MAX_ELEVATOR_STOPS = 4;
constexpr int MAX_ELEVATORS = 2;
constexpr float ELEVATOR_WIDTH = 64;
constexpr float ELEVATOR_HEIGHT = 16;
constexpr float ELEVATOR_BUTTON_SIZE = 16;
constexpr float ELEVATOR_BUTTON_RISE = 24;  // buttons and picture sit this far above the deck

struct Elevator {
    sf::Sprite* sprite = nullptr;               // drawn with its top-left 24 px above the platform
    sf::RectangleShape* platform = nullptr;     // 64 x 16, the solid part
    sf::RectangleShape* up_button = nullptr;    // at (platform x, platform y - 24)
    sf::RectangleShape* down_button = nullptr;  // at (platform x + 48, platform y - 24)
    int stop_count = 0;
    int target_stop = 0;                            // the stop it is going to or standing at
    std::array<float, MAX_ELEVATOR_STOPS> stops{};  // y of each stop, lowest first
};

struct ElevatorSet {
    std::array<Elevator, MAX_ELEVATORS> elevators{};
    int elevator_count = 0;
};

inline SceneScoped<ElevatorSet> elevator_set;

}  // namespace fw
