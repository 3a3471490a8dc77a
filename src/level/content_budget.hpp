// How much a level may hold. A map can be far larger than any level anyone
// plays (the reader takes up to 64 MiB), and every enemy, box and blueprint
// becomes a sprite, a record and per-frame work; past these counts the
// loader refuses the map and the level starts as if it had none, so no map
// the reader accepts can stall the game at its start.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "level/map_reader.hpp"

namespace fw {

enum ContentKind : int { CONTENT_OBJECTS = 0, CONTENT_ENEMIES, CONTENT_BOXES, CONTENT_PICKUPS };

struct ContentLimit {
    const char* what;  // plural, as the report says it
    std::size_t limit;
};

// Indexed by ContentKind. The shipped levels hold a few hundred objects and
// about ten enemies; these leave room for levels many times their size.
constexpr std::array<ContentLimit, 4> CONTENT_BUDGET = {{
    {"objects", 262144},  // in the five object layers together
    {"enemies", 4096},
    {"boxes", 16384},
    {"pickups", 1024},
}};

using ContentCounts = std::array<std::size_t, CONTENT_BUDGET.size()>;

// What the loader would take from the map, counted by its own layer rules.
ContentCounts count_level_content(const MapDocument& map);
// Why the map is refused ("300000 objects, the most a level holds is
// 262144"), or none when it fits the budget.
std::optional<std::string> over_content_budget(const MapDocument& map);

}  // namespace fw
