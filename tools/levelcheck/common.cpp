// The level rules table, the shared geometry helpers and the printed views.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "check.hpp"
#include "enemies/roster.hpp"

namespace fw::check {

namespace {

// Supplies the per-level rules, the geometry and text helpers, and two printed views of a map.
// make_checked_level has the loader sort the map's layers into collections, then derives boxes,
// jets and spawns from them; the checks work on that result and look up their limits through
// level_rules. print_summary prints the same CheckedLevel for a reader, while print_dump starts
// again from the raw document and writes plain, fixed-order lines.
std::vector<CameraType> with_size(std::vector<int> types, float w, float h) {
    std::vector<CameraType> out;
    for (int t : types) out.push_back({t, w, h});
    return out;
}

// The left side is taken by value and grown, so a chain of with_size groups becomes one list in
// the order written.
std::vector<CameraType> operator+(std::vector<CameraType> a, const std::vector<CameraType>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A centred axis keeps the player on screen up to one view; a clamped axis
// up to one and a half.
const std::array<LevelRules, LEVEL_COUNT + 1>& all_rules() {
    // Rows follow the level index, and the extra last row answers for any other index. If
    // LEVEL_COUNT grows, add a row before the last one: otherwise the array's final entry is
    // zero-filled and its name is a null pointer.
    static const std::array<LevelRules, LEVEL_COUNT + 1> rules = {{
        {"Level1",
         with_size({1, 6, 7}, 384, 216) + with_size({2}, 672, 378) + with_size({3}, 480, 270) +
             with_size({4}, 864, 486) + with_size({5}, 806, 454),
         {1},
         1},
        {"Level2",
         with_size({1, 3, 4, 7, 8, 9, 10, 12, 13, 16, 19, 26}, 384, 216) +
             with_size({5, 6, 15, 18, 22, 23, 25}, 576, 324) +
             with_size({2, 11, 14, 17, 20, 21, 24, 31, 32}, 576, 486) +
             with_size({27, 29}, 864, 324) + with_size({28}, 864, 486) + with_size({30}, 806, 454),
         {1, 2, 3, 4, 5, 6, 7},
         1},
        {"Level3", with_size({1}, 806, 1134), {}, 0},
        {"LevelTest", {}, {}, 0},
        {"(unknown level)", {}, {}, 0},
    }};
    return rules;
}

const char* kind_name(int kind) {
    static const char* names[] = {"small drone",   "medium drone",   "large drone",
                                  "small spider",  "medium spider",  "large spider",
                                  "small shooter", "medium shooter", "large shooter"};
    // The bound comes from the roster, not from this array, so a kind added there needs its name
    // here, at the position of its number.
    return kind >= 0 && kind < ENEMY_KIND_COUNT ? names[kind] : "?";
}

void print_json_string(const std::string& s) {
    std::putchar('"');
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            std::printf("\\%c", c);
        } else if (c < 0x20) {
            std::printf("\\u%04x", c);
        } else {
            std::putchar(c);
        }
    }
    std::putchar('"');
}

// The reader's numbers are already whole but may lie far outside an int, so
// they print from a double; a truncated -0.5 is -0 and prints as 0.
void print_whole(float value) {
    const double v = value == 0 ? 0.0 : static_cast<double>(value);
    std::printf("%.0f", v);
}

}  // namespace

const LevelRules& level_rules(int level_index) {
    const auto& rules = all_rules();
    // Index -1 and anything past the last level get the "(unknown level)" row, so callers need no
    // check of their own.
    return level_index >= 0 && level_index < LEVEL_COUNT ? rules[level_index] : rules.back();
}

sf::FloatRect rect_of(const LevelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

bool overlaps(const sf::FloatRect& a, const sf::FloatRect& b) {
    // Strictly positive, so rects that merely touch do not overlap: spans 0-10 and 10-20 give 10 -
    // 10 = 0. A rect with no width or height overlaps nothing.
    return std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left) > 0 &&
           std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top) > 0;
}

bool contains_rect(const sf::FloatRect& o, const sf::FloatRect& i) {
    // Sides may coincide, so a rect contains itself.
    return i.left >= o.left && i.top >= o.top && i.left + i.width <= o.left + o.width &&
           i.top + i.height <= o.top + o.height;
}

std::string describe(const LevelRect& r) {
    char text[160];
    // snprintf cuts the text to fit the buffer, so a very long name can push out the coordinates
    // but cannot overrun.
    std::snprintf(text, sizeof text, "%s \"%s\" (%g, %g, %g, %g)",
                  r.type.empty() ? "object" : r.type.c_str(), r.name.c_str(), r.x, r.y, r.width,
                  r.height);
    return text;
}

std::optional<int> scan_int(const std::string& text) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // No digits read leaves end at the start, which tells "abc" (none) from "0" (zero). Leading
    // blanks are skipped and trailing text is ignored: " 7b" gives 7.
    if (end == text.c_str()) return std::nullopt;
    return static_cast<int>(v);
}

sf::FloatRect player_box(float x, float y) {
    // The feet are the middle of the bottom side: (100, 200) gives a box from x 94 to 106 and y
    // 170 to 200.
    return {x - 6, y - 30, 12, 30};
}

CheckedLevel make_checked_level(const MapDocument& map, int level_index) {
    CheckedLevel level;
    level.level_index = level_index;
    level.map = map;
    // Must come first: the size, boxes, jets and spawns below are all read from the state this
    // fills.
    build_layer_collections(map, level.state);
    level.width = static_cast<float>(level.state.tile_grid_width * TILE_SIZE);
    level.height = static_cast<float>(level.state.tile_grid_height * TILE_SIZE);
    for (const LevelRect& p : level.state.level_points) {
        // A point gives just the place and name; the size is the fixed box size.
        if (p.type == "Box") level.boxes.push_back({p.x, p.y, BOX_SIZE, BOX_SIZE, "Box", p.name});
        if (p.type == "SpawnPlayer") level.spawns.push_back(p);
    }
    for (const LevelRect& t : level.state.level_triggers) {
        // The trigger's drawn size is dropped: a jet counts as 16 by 32 from its top left corner,
        // which is what the camera boundary check then tests.
        if (t.type == "Jet") level.jets.push_back({t.x, t.y, 16, 32, t.type, t.name});
    }
    return level;
}

void print_summary(const CheckedLevel& level) {
    const LevelState& s = level.state;
    std::printf("level %s\n", level_rules(level.level_index).name);
    std::printf("grid %d x %d tiles (%g x %g px)\n", s.tile_grid_width, s.tile_grid_height,
                level.width, level.height);
    std::printf("colliders %zu, triggers %zu, moves %zu, points %zu, platforms %zu\n",
                s.level_colliders.size(), s.level_triggers.size(), s.level_moves.size(),
                s.level_points.size(), s.level_platforms.size());
    for (const LevelRect& p : level.spawns) std::printf("spawn (%g, %g)\n", p.x, p.y);
    std::map<int, int> cameras;
    for (const LevelRect& t : s.level_triggers) {
        if (t.type == "EndLevel") std::printf("end %s\n", describe(t).c_str());
        // Zones without a number are counted together with type 0. The map keeps the types in
        // ascending order for printing.
        if (t.type == "Camera") ++cameras[scan_int(t.name).value_or(0)];
    }
    std::printf("camera zones:");
    for (auto [type, n] : cameras) std::printf(" %d x%d", type, n);
    std::printf("\n");
    std::map<int, int> kinds;
    std::map<int, int> pickups;
    for (const LevelRect& p : s.level_points) {
        if (p.type == "Bonus") ++pickups[leading_digit(p.name)];
        if (p.type != "Enemy") continue;
        const int kind = leading_digit(p.name);
        ++kinds[kind];
        const LevelRect* zone = enemy_zone_for({p.x, p.y}, s.level_triggers);
        std::printf("enemy %s (%g, %g) in %s\n", kind == ENEMY_RANDOM ? "random" : kind_name(kind),
                    p.x, p.y, zone ? describe(*zone).c_str() : "no zone");
    }
    std::printf("enemies by kind:");
    for (auto [kind, n] : kinds) std::printf(" %d x%d", kind, n);
    std::printf("\nblueprints by kind:");
    for (auto [kind, n] : pickups) std::printf(" %d x%d", kind, n);
    std::printf("\nboxes %zu, jets %zu\n", level.boxes.size(), level.jets.size());
    // The layout table has no row for an unknown level, so the index is tested before it is used.
    if (level.level_index >= 0 && level.level_index < LEVEL_COUNT) {
        const ElevatorLayout& e = ELEVATOR_LAYOUTS[level.level_index];
        for (int i = 0; i < e.elevator_count; ++i) {
            std::printf("elevator %d at x %g, stops", i, e.x[i]);
            for (int k = 0; k < e.stop_count; ++k) std::printf(" %g", e.stops[k]);
            std::printf("\n");
        }
    }
}

void print_dump(const MapDocument& map) {
    // Built afresh, so the dump needs no level index and holds nothing that make_checked_level
    // adds.
    LevelState s;
    build_layer_collections(map, s);
    if (s.tile_grid_width == 0 && s.tile_grid_height == 0) {
        std::printf("grid none\n");
    } else {
        std::printf("grid %d %d\n", s.tile_grid_width, s.tile_grid_height);
    }
    // This order is the order of the output, and a layer with no rects still prints its name and
    // 0.
    const std::pair<const char*, const std::vector<LevelRect>*> layers[] = {
        {"Collider", &s.level_colliders},
        {"Trigger", &s.level_triggers},
        {"Move", &s.level_moves},
        {"Point", &s.level_points},
        {"PassThrough", &s.level_platforms}};
    for (const auto& [name, rects] : layers) {
        std::printf("%s %zu\n", name, rects->size());
        for (const LevelRect& r : *rects) {
            // This indents the line; the loop then puts a space before each number. A rect prints
            // as two spaces, then 16 32 48 16 "Jet" "a".
            std::putchar(' ');
            for (float v : {r.x, r.y, r.width, r.height}) {
                std::putchar(' ');
                print_whole(v);
            }
            std::putchar(' ');
            print_json_string(r.type);
            std::putchar(' ');
            print_json_string(r.name);
            std::putchar('\n');
        }
    }
}

}  // namespace fw::check
