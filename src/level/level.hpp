// The level as the game scene plays it: the rectangles of the map's object
// layers, the tile-grid size, the level pictures and the small machines the
// loader builds from the map's points.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <array>
#include <string>
#include <vector>

#include "core/animation.hpp"
#include "core/chunked_sprite.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr int TILE_SIZE = 16;  // pixels per side of one map tile
constexpr int LEVEL_COUNT = 4;
// Every coordinate and size a level takes from its map is held within
// +-MAX_LEVEL_EXTENT pixels, and its grid within MAX_LEVEL_TILES per side:
// far beyond any real level (65 536 tiles), yet small enough that sums,
// products with the tile size and conversions to int never overflow.
constexpr float MAX_LEVEL_EXTENT = 1 << 20;
constexpr int MAX_LEVEL_TILES = (1 << 20) / TILE_SIZE;

// One object of an object layer, in world pixels (y down), whole numbers.
struct LevelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::string type;
    std::string name;
};

// A breakable box: its picture and its solid 16 x 16 rectangle.
struct Box {
    SpriteHandle sprite = nullptr;
    float x = 0;
    float y = 0;
    float width = 16;
    float height = 16;
};

// A blueprint lying in the level; kind decides what picking it up does.
struct Pickup {
    SpriteHandle sprite = nullptr;
    int kind = 0;
};

// A press hanging from the ceiling; phase is its clock in the 6.5 s cycle.
struct Press {
    SpriteHandle sprite = nullptr;
    float phase = 0;
};

// A steam jet: blows through its four one-second frames, then rests.
struct JetStream {
    SpriteHandle sprite = nullptr;
    sf::IntRect frame{0, 0, 16, 32};  // first animation frame in the strip
    bool loops = false;               // blows again at once instead of resting
    int frame_count = 4;
    float frame_time = 1.0f;
    float timer = 0;     // seconds into the blow
    float cooldown = 0;  // seconds of rest left
};

struct LevelState {
    std::vector<LevelRect> level_colliders;  // "Collider": solid walls and floors
    std::vector<LevelRect> level_triggers;   // "Trigger": end, camera, jets, enemy zones
    std::vector<LevelRect> level_moves;      // "Move": force zones, speed in the name
    std::vector<LevelRect> level_points;     // "Point": where content is placed
    std::vector<LevelRect> level_platforms;  // "PassThrough": one-way platforms
    int tile_grid_width = 0;                 // level size in tiles of TILE_SIZE
    int tile_grid_height = 0;
    // Wider than many GPUs' texture limit, so each is a grid of textures.
    ChunkedSpriteHandle level_front = nullptr;  // depth 50
    ChunkedSpriteHandle level_back = nullptr;   // depth 90, darkened
    std::vector<Box> level_boxes;
    std::vector<SpriteHandle> level_conveyors;
    Animation conveyor_animation;  // shared by every belt so they run in step
    std::vector<Pickup> level_pickups;
    std::vector<Press> level_presses;
    std::vector<JetStream> level_jets;
};

inline SceneScoped<LevelState> level;

// Chosen by the selection screen and kept across scenes: 0..3.
inline int current_level = 0;

// The levels by index, as their maps are named.
inline constexpr std::array<const char*, 4> LEVEL_NAMES = {"Level1", "Level2", "Level3",
                                                           "LevelTest"};

}  // namespace fw
