// The level's elevators: platforms that ride between fixed stops at 32 px/s,
// with call buttons above their ends.
#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>

#include "core/render_list.hpp"
#include "core/scene_state.hpp"
#include "level/elevator_layouts.hpp"

namespace fw {

struct Elevator {
    SpriteHandle sprite = nullptr;          // drawn with its top-left 24 px above the platform
    RectangleHandle platform = nullptr;     // 64 x 16, the solid part
    RectangleHandle up_button = nullptr;    // at (platform x, platform y - 24)
    RectangleHandle down_button = nullptr;  // at (platform x + 48, platform y - 24)
    int stop_count = 0;
    int target_stop = 0;                            // the stop it is going to or standing at
    std::array<float, MAX_ELEVATOR_STOPS> stops{};  // y of each stop, lowest first
};

struct ElevatorSet {
    std::array<Elevator, MAX_ELEVATORS> elevators{};
    int elevator_count = 0;
};

inline SceneScoped<ElevatorSet> elevator_set;

constexpr float ELEVATOR_SPEED = 32;  // px/s

// The solid deck: 64 x 16 at the platform's position (its outline is not solid).
inline sf::FloatRect platform_rect(const Elevator& e) {
    const sf::Vector2f p = e.platform->getPosition();
    return {p.x, p.y, ELEVATOR_WIDTH, ELEVATOR_HEIGHT};
}

// Moves every elevator one frame, recalls the ones the player is away from,
// and returns how far the elevator the player touches carried him.
sf::Vector2f update_elevators(sf::FloatRect bounds, sf::Vector2f position, float dt);
// A call-button hit: 1 when rect touched a button (honoured only while the
// elevator stands at its stop), else 0.
int press_elevator_button(sf::FloatRect rect);

}  // namespace fw
