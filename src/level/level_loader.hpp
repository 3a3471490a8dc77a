// Turns the level chosen in current_level into game content: the object
// layers' rectangles, the pictures, the machines built from the map's points,
// the enemies, the player's spawn and the fixed elevators.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <string>
#include <vector>

#include "game/elevators.hpp"
#include "level/elevator_layouts.hpp"
#include "level/level.hpp"
#include "level/map_reader.hpp"

namespace fw {

struct LevelFiles {
    const char* map;       // null: the level has no map
    const char* front;     // drawn at depth 50
    const char* back;      // drawn at depth 90; null when the level has none
    const char* parallax;  // replaces the parallax layer's texture; null keeps it
    // Levels without a fight get a hover boss parked far outside the map
    // before the map's points are placed; nothing ever wakes it.
    bool inert_boss;
};

constexpr std::array<LevelFiles, LEVEL_COUNT> LEVEL_FILES = {{
    {"Assets/Maps/Level1.json", "Assets/Maps/Level1Front.png", "Assets/Maps/Level1Back.png",
     "Assets/Maps/parallax_lv1_la1.png", false},
    {"Assets/Maps/Level2.json", "Assets/Maps/Level2Front.png", "Assets/Maps/Level2Back.png",
     "Assets/Maps/parallax_lv2_la1.png", false},
    {"Assets/Maps/Level3.json", "Assets/Maps/Level3Front.png", "Assets/Maps/Level3Back.png",
     nullptr, true},
    {"Assets/Maps/LevelTest.json", "Assets/Maps/LevelTest.png", nullptr, nullptr, true},
}};

static_assert(ELEVATOR_LAYOUTS.size() == LEVEL_COUNT, "one elevator layout per level");

constexpr float FRONT_DEPTH = 50;
constexpr float BACK_DEPTH = 90;
constexpr float ELEVATOR_DEPTH = 70;
constexpr float LEVEL_ITEM_DEPTH = 50;  // boxes, belts, blueprints, jets
constexpr float PRESS_DEPTH = 1;
constexpr std::uint8_t BACK_TINT = 169;
constexpr float BOX_SIZE = 16;
constexpr int PRESS_PHASE_STEPS = 30000;
constexpr float PRESS_CYCLE_START = 6;  // seconds: a press starts anywhere in 0..6

// Reads current_level's map and builds the level from it.
void load_level();
// Builds the level from map (null: as if the map were missing) with
// current_level's pictures and elevators.
void load_level_from(const MapDocument* map);

// Copies the five named top-level object layers and takes the tile-grid size
// from the first top-level layer with tile data.
void build_layer_collections(const MapDocument& map, LevelState& state);
// The first trigger that strictly contains point (an edge is outside), or null.
const LevelRect* enemy_zone_for(sf::Vector2f point, const std::vector<LevelRect>& triggers);
// The digit a name starts with, or -1 when it does not start with one.
int leading_digit(const std::string& name);

}  // namespace fw
