// Where each level's elevators run: fixed by the program, not by its map, so
// the maps are drawn around these shafts. Free of the game's other headers so
// the asset forge can paint the shafts from the same table.
#pragma once

#include <array>

namespace fw {

constexpr int MAX_ELEVATOR_STOPS = 4;
constexpr int MAX_ELEVATORS = 2;
constexpr float ELEVATOR_WIDTH = 64;
constexpr float ELEVATOR_HEIGHT = 16;
constexpr float ELEVATOR_BUTTON_SIZE = 16;
constexpr float ELEVATOR_BUTTON_RISE = 24;  // buttons and picture sit this far above the deck
constexpr float RECALL_LEFT_WIDTHS = 4;     // the player is this many widths left of the deck,
constexpr float RECALL_RIGHT_WIDTHS = 5;    // or this many right of its left edge: recall

struct ElevatorLayout {
    int elevator_count;
    int stop_count;
    std::array<float, MAX_ELEVATOR_STOPS> stops;  // lowest first
    std::array<float, MAX_ELEVATORS> x;
    std::array<float, MAX_ELEVATORS> start_y;
    std::array<int, MAX_ELEVATORS> target_stop;
};

constexpr std::array<ElevatorLayout, 4> ELEVATOR_LAYOUTS = {{
    {2, 2, {752, 272}, {1248, 2976}, {272, 272}, {0, 1}},
    {2, 3, {2400, 1600, 416}, {2624, 4608}, {1600, 1600}, {1, 1}},
    {0, 0, {}, {}, {}, {}},
    {0, 0, {}, {}, {}, {}},
}};
static_assert(ELEVATOR_LAYOUTS[0].stops[0] > ELEVATOR_LAYOUTS[0].stops[1], "lowest stop first");
static_assert(ELEVATOR_LAYOUTS[1].stops[1] > ELEVATOR_LAYOUTS[1].stops[2], "lowest stop first");

}  // namespace fw
