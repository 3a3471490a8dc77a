// What levelcheck knows about a map while it checks it, and the report it fills.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "level/level.hpp"
#include "level/level_loader.hpp"
#include "level/map_reader.hpp"

namespace fw::check {

struct Report {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    void error(const std::string& s) { errors.push_back(s); }
    void warn(const std::string& s) { warnings.push_back(s); }
};

// The camera framing of one zone type, as the level's camera rule applies it.
struct CameraType {
    int type;
    float max_width;  // the largest zone that keeps the player on screen
    float max_height;
};

// What the program fixes for each level and its map must agree with.
struct LevelRules {
    const char* name;
    std::vector<CameraType> camera_types;  // empty: camera zones only lock
    std::vector<int> useful_blueprints;
    int boss_points;  // how many "Boss" points the level needs
};

const LevelRules& level_rules(int level_index);

// A level read the way the game reads it, plus the raw JSON for the format rules.
struct CheckedLevel {
    int level_index = -1;  // -1: not one of the four levels
    MapDocument map;
    LevelState state;  // the loader's collections (no pictures)
    std::vector<LevelRect> boxes;
    std::vector<LevelRect> jets;
    std::vector<LevelRect> spawns;
    float width = 0;  // pixels
    float height = 0;
};

sf::FloatRect rect_of(const LevelRect& r);
// Positive overlap on both axes, as the game's collision counts it.
bool overlaps(const sf::FloatRect& a, const sf::FloatRect& b);
bool contains_rect(const sf::FloatRect& outer, const sf::FloatRect& inner);
std::string describe(const LevelRect& r);
// The number a map text holds as the game reads it with "%d"; none without one.
std::optional<int> scan_int(const std::string& text);
// The player's hit box standing with its feet at (x, y).
sf::FloatRect player_box(float x, float y);

// Where the player can stand: feet at y, P.x strictly between x0 and x1.
struct Surface {
    float y;
    float x0;
    float x1;
    bool pass;     // a pass-through platform (can be dropped through)
    int elevator;  // elevator index for a stop, else -1
};

// Every surface the player can stand on, elevator decks at their stops included.
std::vector<Surface> standing_surfaces(const CheckedLevel& level);
// The surface the spawn stands on, or -1.
int start_surface(const std::vector<Surface>& s, const LevelRect& spawn);
// Which surfaces the route search reaches from the spawn (no safety margin).
std::vector<bool> reachable_surfaces(const CheckedLevel& level, const std::vector<Surface>& s);

CheckedLevel make_checked_level(const MapDocument& map, int level_index);

// The JSON's own form comes from the same reading pass as level.map.
void check_format(const MapShape& shape, const CheckedLevel& level, Report& report);
void check_objects(const CheckedLevel& level, Report& report);
void check_camera(const CheckedLevel& level, Report& report);
void check_elevators(const CheckedLevel& level, Report& report);
void check_mechanics(const CheckedLevel& level, Report& report);
void check_route(const CheckedLevel& level, Report& report);
// Every standing place in the view of the camera zone in force, and the
// camera's travel at each zone boundary.
void check_framing(const CheckedLevel& level, Report& report);
// The longest walk with no landmark in view; warns when it takes too long.
void check_landmarks(const CheckedLevel& level, Report& report);
void check_pictures(const CheckedLevel& level, const std::string& dir, Report& report);
// Warns about every enemy that no path search from a floor of its zone
// reaches; sprites is the folder of the enemy pictures (their sizes decide
// the footprints).
void check_enemy_reach(const CheckedLevel& level, const std::string& sprites, Report& report);
// Warns about every mechanic whose painted mark is missing or hidden.
void check_marks(const CheckedLevel& level, const std::string& dir, Report& report);
// Every rule above. The pictures are checked only when pictures names their
// folder; sprites is the folder of the enemy pictures.
Report check_level(const MapShape& shape, const CheckedLevel& level, const std::string& pictures,
                   const std::string& sprites);

void print_summary(const CheckedLevel& level);
// The canonical dump of what the reader and the loader's layer rules take.
void print_dump(const MapDocument& map);

}  // namespace fw::check
