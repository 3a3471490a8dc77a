// The camera of the game scene: following the player, framing the camera
// zones of each level with their zooms, easing the zoom, and the two
// repeating background layers that scroll in parallax.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <optional>
#include <span>

#include "core/rect.hpp"
#include "core/render_list.hpp"
#include "core/scene_state.hpp"

namespace fw {

constexpr float START_ZOOM = 0.2f;

struct CameraState {
    float zoom = START_ZOOM;         // view size = window size x zoom
    float target_zoom = START_ZOOM;  // the zoom eases towards this
    int camera_zone_type = 0;        // zone the camera frames; 0 following the player
    int settled_zone_type = 0;       // zone the camera has finished moving to
    int camera_zone_index = 0;       // index in level_triggers of the current zone
    // The repeating background layers: 0 the sky, 1 the level's parallax layer.
    std::array<SpriteHandle, 2> parallax{};
};

inline SceneScoped<CameraState> camera;

constexpr float FOLLOW_SPEED = 200;       // px/s, and upwards
constexpr float FOLLOW_DOWN_SPEED = 275;  // px/s when the target is at or below the centre
constexpr float ZONE_CHANGE_SPEED = 300;  // px/s while reaching a new zone
constexpr float MAX_CAMERA_STEP = 1000;   // px per frame when the target is far
constexpr float FOLLOW_LIFT = 48;         // the camera looks this far above the feet
constexpr float ZOOM_RATE = 0.07f;        // zoom units per second
constexpr float ZOOM_SNAP = 0.005f;

// How a zone type frames its zone.
enum Framing : int {
    FRAME_TRACK = 0,      // the player's position, zoom unchanged (unknown types)
    FRAME_CENTRE,         // the zone's centre
    FRAME_CLAMP_Y,        // x centred, y clamped to the middle third
    FRAME_CLAMP_X,        // x clamped to the middle third, y centred
    FRAME_CLAMP_BOTH,     // both clamped to the middle thirds
    FRAME_CLAMP_Y_FIFTH,  // x centred, y clamped between the fifths
};

struct ZoneRule {
    int type;
    float zoom;
    Framing framing;
};

constexpr std::array<ZoneRule, 7> LEVEL_1_ZONES = {{
    {1, 0.2f, FRAME_CENTRE},
    {6, 0.2f, FRAME_CENTRE},
    {7, 0.2f, FRAME_CENTRE},
    {2, 0.35f, FRAME_CENTRE},
    {3, 0.25f, FRAME_CENTRE},
    {4, 0.3f, FRAME_CLAMP_BOTH},
    {5, 0.42f, FRAME_CENTRE},
}};

constexpr std::array<ZoneRule, 32> LEVEL_2_ZONES = {{
    {1, 0.2f, FRAME_CENTRE},      {3, 0.2f, FRAME_CENTRE},   {4, 0.2f, FRAME_CENTRE},
    {7, 0.2f, FRAME_CENTRE},      {8, 0.2f, FRAME_CENTRE},   {9, 0.2f, FRAME_CENTRE},
    {10, 0.2f, FRAME_CENTRE},     {12, 0.2f, FRAME_CENTRE},  {13, 0.2f, FRAME_CENTRE},
    {16, 0.2f, FRAME_CENTRE},     {19, 0.2f, FRAME_CENTRE},  {26, 0.2f, FRAME_CENTRE},
    {5, 0.3f, FRAME_CENTRE},      {6, 0.3f, FRAME_CENTRE},   {15, 0.3f, FRAME_CENTRE},
    {18, 0.3f, FRAME_CENTRE},     {22, 0.3f, FRAME_CENTRE},  {23, 0.3f, FRAME_CENTRE},
    {25, 0.3f, FRAME_CENTRE},     {2, 0.3f, FRAME_CLAMP_Y},  {11, 0.3f, FRAME_CLAMP_Y},
    {14, 0.3f, FRAME_CLAMP_Y},    {17, 0.3f, FRAME_CLAMP_Y}, {20, 0.3f, FRAME_CLAMP_Y},
    {21, 0.3f, FRAME_CLAMP_Y},    {24, 0.3f, FRAME_CLAMP_Y}, {31, 0.3f, FRAME_CLAMP_Y},
    {32, 0.3f, FRAME_CLAMP_Y},    {27, 0.3f, FRAME_CLAMP_X}, {29, 0.3f, FRAME_CLAMP_X},
    {28, 0.3f, FRAME_CLAMP_BOTH}, {30, 0.42f, FRAME_CENTRE},
}};

constexpr std::array<ZoneRule, 1> LEVEL_3_ZONES = {{
    {1, 0.42f, FRAME_CLAMP_Y_FIFTH},
}};

// The zone table of each level and whether its current zone holds the
// player while the hit box touches it (first level) or only while the hit
// box's centre lies strictly inside it (the others).
struct LevelCamera {
    std::span<const ZoneRule> zones;
    bool touch_holds_zone;
};

constexpr std::array<LevelCamera, 3> LEVEL_CAMERAS = {{
    {LEVEL_1_ZONES, true},
    {LEVEL_2_ZONES, false},
    {LEVEL_3_ZONES, false},
}};

constexpr bool types_unique(std::span<const ZoneRule> zones) {
    for (std::size_t i = 0; i < zones.size(); ++i)
        for (std::size_t j = i + 1; j < zones.size(); ++j)
            if (zones[i].type == zones[j].type) return false;
    return true;
}
static_assert(types_unique(LEVEL_1_ZONES) && types_unique(LEVEL_2_ZONES), "one rule per type");

struct ParallaxLayer {
    const char* path;
    float range_x;  // px the texture slides across the whole map
    float range_y;
    sf::Uint8 shade;  // the layer is darkened to this grey
};

constexpr std::array<ParallaxLayer, 2> PARALLAX_LAYERS = {{
    {"Assets/Maps/game_background.png", 64, 64, 100},
    {"Assets/Maps/parallax_lv1_la1.png", 256, 256, 120},
}};
constexpr float PARALLAX_DEPTH = 1010;

// Moves the view towards target with the camera's speed limits.
void follow_camera(sf::Vector2f target, float dt);
// The rule of the level with index level_index (0..2).
void camera_level(int level_index, float dt);
void camera_level_1(float dt);
void camera_level_2(float dt);
void camera_level_3(float dt);
// Picks up the zone whose inside holds the hit box's centre.
void scan_camera_zones(const sf::FloatRect& b, float dt);
// Follows the player at the start zoom (any level without zone rules).
void follow_player(float dt);
// Middle band of a span cut at length / parts from each end. Inline so tools
// can frame zones as the camera does without linking the engine.
constexpr float clamp_to_band(float v, float start, float length, float parts) {
    const float hi = start + length - length / parts;
    const float lo = start + length / parts;
    if (v >= hi) return hi;
    if (v <= lo) return lo;
    return v;
}

// Where a zone's framing puts the view's centre for the hit box b; none for
// a framing that tracks the player's feet instead.
inline std::optional<sf::Vector2f> framed_point(Framing framing, const sf::FloatRect& z,
                                                const sf::FloatRect& b) {
    const sf::Vector2f c = centre_of(b);
    const sf::Vector2f middle = centre_of(z);
    switch (framing) {
        case FRAME_CENTRE:
            return middle;
        case FRAME_CLAMP_Y:
            return sf::Vector2f{middle.x, clamp_to_band(c.y, z.top, z.height, 3)};
        case FRAME_CLAMP_X:
            return sf::Vector2f{clamp_to_band(c.x, z.left, z.width, 3), middle.y};
        case FRAME_CLAMP_BOTH:
            return sf::Vector2f{clamp_to_band(c.x, z.left, z.width, 3),
                                clamp_to_band(c.y, z.top, z.height, 3)};
        case FRAME_CLAMP_Y_FIFTH:
            return sf::Vector2f{middle.x, clamp_to_band(c.y, z.top, z.height, 5)};
        default:
            return std::nullopt;
    }
}
// Eases the zoom towards its target and sizes the view.
void ease_zoom(float dt);

void create_backgrounds();
void update_parallax();

}  // namespace fw
