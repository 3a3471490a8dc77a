/*
 * Counts what a map would put into a level and turns the first count past its limit into a refusal
 * text. count_level_content fills one slot per ContentKind, and over_content_budget compares the
 * slots with CONTENT_BUDGET by the same index.
 */
#include "level/content_budget.hpp"

#include "level/level_loader.hpp"

namespace fw {

namespace {

// The point types that become budgeted content.
struct PointKind {
    const char* type;
    ContentKind kind;
};
constexpr std::array<PointKind, 3> COUNTED_POINTS = {{
    {"Enemy", CONTENT_ENEMIES},
    {"Box", CONTENT_BOXES},
    {"Bonus", CONTENT_PICKUPS},
}};

}  // namespace

ContentCounts count_level_content(const MapDocument& map) {
    ContentCounts counts{};
    for (const char* name : OBJECT_LAYER_NAMES) {
        // Layers sharing a name are not added up: the last one counts, just as
        // build_layer_collections keeps the last.
        const MapLayer* layer = last_layer_named(map, name);
        if (layer) counts[CONTENT_OBJECTS] += layer->objects.size();
    }
    const MapLayer* points = last_layer_named(map, POINT_LAYER_NAME);
    if (!points) return counts;
    for (const MapObject& o : points->objects) {
        for (const PointKind& p : COUNTED_POINTS)
            if (o.type == p.type) ++counts[p.kind];
    }
    return counts;
}

std::optional<std::string> over_content_budget(const MapDocument& map) {
    const ContentCounts counts = count_level_content(map);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const ContentLimit& budget = CONTENT_BUDGET[i];
        // The limit itself still fits: 4096 enemies pass, 4097 are refused.
        if (counts[i] > budget.limit)
            return std::to_string(counts[i]) + " " + budget.what + ", the most a level holds is " +
                   std::to_string(budget.limit);
    }
    return std::nullopt;
}

}  // namespace fw
