// The level's own content, built in pieces from a map: the object layers'
// rectangles, the pictures, the fixed elevators, the items and machines at the
// map's points. The actors the map places (the boss, the enemies, the player's
// spawn) are the game's: game/level_start.* builds a whole level in order.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/elevator_layouts.hpp"
#include "level/elevators.hpp"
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

// The files of a level; null for an index outside 0..3.
const LevelFiles* level_files(int level_index);
// The level's map, read; nothing for an unknown level or an unreadable map.
std::optional<MapDocument> read_level_map(int level_index);

// Empties the level and creates its two picture nodes (front and back).
void begin_level(LevelState& state);
// Decodes the level's pictures (and its parallax layer's) side by side and
// shows the front and the back.
void set_level_pictures(const LevelFiles& files, LevelState& state);
// The elevators of level_index's fixed layout; none for an unknown level.
void build_elevators(int level_index);
// Places a point of the level's own kinds (box, conveyor, blueprint, press);
// false, with nothing placed, for any other kind.
bool place_level_item(const LevelRect& p, LevelState& state);
// A steam jet at every "Jet" trigger.
void create_jets(LevelState& state);

// The top-level object layers the level takes, by name.
inline constexpr std::array<const char*, 5> OBJECT_LAYER_NAMES = {"Collider", "Trigger", "Move",
                                                                  "Point", "PassThrough"};
inline constexpr const char* POINT_LAYER_NAME = "Point";
// The last top-level layer of that name (the one the level takes), or null.
const MapLayer* last_layer_named(const MapDocument& map, std::string_view name);

// Copies the five named top-level object layers and takes the tile-grid size
// from the first top-level layer with tile data.
void build_layer_collections(const MapDocument& map, LevelState& state);
// The first trigger that strictly contains point (an edge is outside), or null.
const LevelRect* enemy_zone_for(sf::Vector2f point, const std::vector<LevelRect>& triggers);
// The digit a name starts with, or -1 when it does not start with one.
int leading_digit(const std::string& name);

}  // namespace fw
