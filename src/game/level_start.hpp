// Starting the level chosen in current_level: the level's own content from
// the level layer, and the actors its map places (the parked or fighting boss,
// the enemies, the player's spawn), in the map's order.
#pragma once

#include <optional>

#include "level/map_reader.hpp"

namespace fw {

// Where load_level reads a level's map: the level's own file unless a reader
// is installed (a test or a fuzz target plays a map of its own under the
// level's pictures, music and rules).
using LevelMapReader = std::optional<MapDocument> (*)(int level_index);
// Null: every level reads its own map.
void set_level_map_reader(LevelMapReader reader);

// Reads current_level's map and builds the level from it.
void load_level();
// Builds the level from map (null: as if the map were missing) with
// current_level's pictures and elevators.
void load_level_from(const MapDocument* map);

}  // namespace fw
