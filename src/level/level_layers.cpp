// The loader's layer rules: which map layers become which level collections,
// the tile-grid size, and which trigger an enemy point belongs to. Kept apart
// from the loading of pictures and sprites so tools can apply them headless.
#include <algorithm>

#include "level/level_loader.hpp"

namespace fw {

namespace {

struct NamedLayer {
    const char* name;
    std::vector<LevelRect> LevelState::*collection;
};

constexpr std::array<NamedLayer, 5> NAMED_LAYERS = {{
    {"Collider", &LevelState::level_colliders},
    {"Trigger", &LevelState::level_triggers},
    {"Move", &LevelState::level_moves},
    {"Point", &LevelState::level_points},
    {"PassThrough", &LevelState::level_platforms},
}};

float level_extent(float v) {
    return std::clamp(v, -MAX_LEVEL_EXTENT, MAX_LEVEL_EXTENT);
}

int level_tiles(std::uint32_t tiles) {
    return static_cast<int>(std::min<std::uint32_t>(tiles, MAX_LEVEL_TILES));
}

std::vector<LevelRect> copy_objects(const MapLayer& layer) {
    std::vector<LevelRect> out;
    out.reserve(layer.objects.size());
    for (const MapObject& o : layer.objects) {
        out.push_back({level_extent(o.x), level_extent(o.y), level_extent(o.width),
                       level_extent(o.height), o.type, o.name});
    }
    return out;
}

}  // namespace

const MapLayer* last_layer_named(const MapDocument& map, std::string_view name) {
    const MapLayer* found = nullptr;
    for (const MapLayer& layer : map.layers)
        if (layer.name == name) found = &layer;
    return found;
}

int leading_digit(const std::string& name) {
    if (name.empty() || name[0] < '0' || name[0] > '9') return -1;
    return name[0] - '0';
}

const LevelRect* enemy_zone_for(sf::Vector2f p, const std::vector<LevelRect>& triggers) {
    for (const LevelRect& r : triggers) {
        if (p.x > r.x && p.y > r.y && p.x < r.x + r.width && p.y < r.y + r.height) return &r;
    }
    return nullptr;
}

void build_layer_collections(const MapDocument& map, LevelState& state) {
    for (const MapLayer& layer : map.layers) {
        bool named = false;
        for (const NamedLayer& n : NAMED_LAYERS) {
            if (layer.name != n.name) continue;
            state.*n.collection = copy_objects(layer);  // a later layer replaces an earlier one
            named = true;
        }
        if (named || !layer.has_data) continue;
        if (state.tile_grid_width == 0 && state.tile_grid_height == 0) {
            state.tile_grid_width = level_tiles(layer.width);
            state.tile_grid_height = level_tiles(layer.height);
        }
    }
}

}  // namespace fw
