/*
 * Moves and sizes the scene's view each frame and slides two repeating backgrounds behind it.
 * camera_level takes one of three paths: follow the player when his hit box touches no trigger,
 * frame the zone already held, or scan the triggers for a new one. The paths share the
 * CameraState, whose zone and target zoom outlive the frame. ease_zoom has to run after them,
 * since they set the target zoom, and update_parallax last, since it reads the finished view.
 */
#include "game/camera.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/engine.hpp"
#include "core/letterbox.hpp"
#include "core/rect.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "game/collision.hpp"
#include "game/player.hpp"
#include "level/level.hpp"

namespace fw {

namespace {

bool strictly_inside(sf::Vector2f c, const LevelRect& t) {
    return t.x < c.x && c.x < t.x + t.width && t.y < c.y && c.y < t.y + t.height;
}

// The type is the whole number a trigger's name begins with: "12" and "12b" both give 12. A name
// without one gives 0, which held_zone treats as no zone.
int zone_type_of(const LevelRect& t) {
    int type = 0;
    if (std::sscanf(t.name.c_str(), "%d", &type) != 1) return 0;
    return type;
}

// Null for a type the level's table lacks; camera_level then leaves the target zoom alone and
// frame_target tracks the player.
const ZoneRule* find_rule(std::span<const ZoneRule> zones, int type) {
    for (const ZoneRule& r : zones) {
        if (r.type == type) return &r;
    }
    return nullptr;
}

sf::Vector2f frame_target(const ZoneRule* rule, const sf::FloatRect& z, const sf::FloatRect& b) {
    if (const auto point = framed_point(rule ? rule->framing : FRAME_TRACK, z, b)) return *point;
    return player_position(*player);
}

// The zone the camera frames now, if the player is still in it.
const LevelRect* held_zone(const LevelCamera& rule, const sf::FloatRect& b) {
    const CameraState& cam = *camera;
    const std::vector<LevelRect>& triggers = level->level_triggers;
    if (cam.camera_zone_type == 0) return nullptr;
    if (cam.camera_zone_index < 0 || cam.camera_zone_index >= static_cast<int>(triggers.size()))
        return nullptr;
    const LevelRect& z = triggers[cam.camera_zone_index];
    // Taking up a zone needs the centre inside it, but where touch_holds_zone is set a mere touch
    // keeps it, so a player standing across its edge does not make the camera switch back and
    // forth.
    const bool holds =
        rule.touch_holds_zone ? touches(b, level_rect(z)) : strictly_inside(centre_of(b), z);
    return holds ? &z : nullptr;
}

// Splits the speed by the direction of d. With the zone settled, d = (30, 40) and dt = 0.016 give
// cos 0.6 and sin 0.8, so the step is 0.6 * 0.016 * 200 = 1.92 px across and 0.8 * 0.016 * 275 =
// 3.52 px down.
sf::Vector2f follow_step(sf::Vector2f d, float dt) {
    const CameraState& cam = *camera;
    const float a = std::atan2(d.y, d.x);
    float speed_x = ZONE_CHANGE_SPEED;
    float speed_y = ZONE_CHANGE_SPEED;
    if (cam.camera_zone_type == cam.settled_zone_type) {
        speed_x = FOLLOW_SPEED;
        speed_y = std::sin(a) >= 0 ? FOLLOW_DOWN_SPEED : FOLLOW_SPEED;
    }
    sf::Vector2f s{std::cos(a) * dt * speed_x, std::sin(a) * dt * speed_y};
    constexpr float far = MAX_CAMERA_STEP * MAX_CAMERA_STEP;
    if (d.x * d.x > far) s.x = d.x < 0 ? -MAX_CAMERA_STEP : MAX_CAMERA_STEP;
    if (d.y * d.y > far) s.y = d.y < 0 ? -MAX_CAMERA_STEP : MAX_CAMERA_STEP;
    if (s.x * s.x > d.x * d.x) s.x = d.x;  // never overshoot
    if (s.y * s.y > d.y * d.y) s.y = d.y;
    return s;
}

// The scroll offset in whole texture pixels. Near a level half a view wide
// the scroll factor's divisor is close to zero, so the product can be huge,
// infinite or not a number: the repeating texture then takes the nearest
// offset an int holds (0 for no number).
int texture_offset(float v) {
    // A float holds 2^31 exactly but not the largest int, 2^31 - 1. Casting a float outside int's
    // range is undefined, hence the tests before the cast.
    constexpr float limit = 2147483648.0f;  // 2^31
    if (std::isnan(v)) return 0;
    if (v >= limit) return std::numeric_limits<int>::max();
    if (v < -limit) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

void set_layer_rect(sf::Sprite& layer, sf::Vector2i size, sf::Vector2i offset) {
    layer.setTextureRect({offset.x, offset.y, size.x, size.y});
}

}  // namespace

void follow_camera(sf::Vector2f target, float dt) {
    ViewHandle view = engine().scene_view;
    if (!view) return;
    const sf::Vector2f d = target - view->getCenter();
    const sf::Vector2f s = follow_step(d, dt);
    // A step under 1 px on both axes ends the move: the view takes the target exactly and the zone
    // counts as settled, which gives follow_step its slower speeds and lets camera_settled pass.
    if (s.x * s.x < 1 && s.y * s.y < 1) {
        view->setCenter(target);
        camera->settled_zone_type = camera->camera_zone_type;
        return;
    }
    view->move(s);
}

void follow_player(float dt) {
    const sf::Vector2f p = player_position(*player);
    follow_camera({p.x, p.y - FOLLOW_LIFT}, dt);
    CameraState& cam = *camera;
    cam.target_zoom = START_ZOOM;
    // Cleared after the move, so the first frame outside a zone still moves under that zone's
    // type; settled_zone_type catches up when a later move ends.
    cam.camera_zone_type = 0;
    cam.camera_zone_index = 0;
}

void scan_camera_zones(const sf::FloatRect& b, float dt) {
    const sf::Vector2f c = centre_of(b);
    const std::vector<LevelRect>& triggers = level->level_triggers;
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count; ++i) {
        const LevelRect& t = triggers[i];
        if (!strictly_inside(c, t)) continue;
        if (t.type == "Camera") {
            // Only records the zone; the view starts towards it in the next frame, when held_zone
            // can return it.
            camera->camera_zone_type = zone_type_of(t);
            camera->camera_zone_index = static_cast<int>(i);
            return;
        }
        follow_player(dt);
    }
}

void camera_level(int level_index, float dt) {
    const LevelCamera& rule = LEVEL_CAMERAS[level_index];
    const sf::FloatRect b = player->hit_box;
    if (!touches_any_trigger(b)) {
        follow_player(dt);
        return;
    }
    if (const LevelRect* z = held_zone(rule, b)) {
        const ZoneRule* zone_rule = find_rule(rule.zones, camera->camera_zone_type);
        if (zone_rule) camera->target_zoom = zone_rule->zoom;
        follow_camera(frame_target(zone_rule, level_rect(*z), b), dt);
        return;
    }
    scan_camera_zones(b, dt);
}

void camera_level_1(float dt) {
    camera_level(0, dt);
}
void camera_level_2(float dt) {
    camera_level(1, dt);
}
void camera_level_3(float dt) {
    camera_level(2, dt);
}

void ease_zoom(float dt) {
    CameraState& cam = *camera;
    if (cam.zoom != cam.target_zoom) {
        cam.zoom += cam.zoom > cam.target_zoom ? -ZOOM_RATE * dt : ZOOM_RATE * dt;
    }
    // Snapping within 0.005 stops the zoom from swinging around its target and makes the two
    // equal, which camera_settled tests with ==. Going from 0.2 to 0.3 takes about 0.095 / 0.07 =
    // 1.4 s.
    if (cam.target_zoom - ZOOM_SNAP < cam.zoom && cam.zoom < cam.target_zoom + ZOOM_SNAP) {
        cam.zoom = cam.target_zoom;
    }
    engine().world_zoom = cam.zoom;
    if (!engine().scene_view) return;
    engine().scene_view->setSize(LOGICAL_SCREEN_SIZE * cam.zoom);
}

void create_backgrounds() {
    CameraState& cam = *camera;
    for (std::size_t i = 0; i < PARALLAX_LAYERS.size(); ++i) {
        const ParallaxLayer& layer = PARALLAX_LAYERS[i];
        Resource* resource = load_resource(layer.path);
        sf::Texture* texture = resource ? std::get_if<sf::Texture>(resource) : nullptr;
        if (texture) texture->setRepeated(true);
        cam.parallax[i] =
            i == 0 ? set_background(texture, 1) : make_sprite(texture, {0, 0}, 1, PARALLAX_DEPTH);
        sf::Sprite& s = *cam.parallax[i];
        s.setOrigin(192, 108);
        if (engine().scene_view) {
            const sf::View& v = *engine().scene_view;
            s.setPosition(v.getCenter() - v.getSize() / 2.f);
        }
        s.setColor(sf::Color(layer.shade, layer.shade, layer.shade, 255));
    }
}

void update_parallax() {
    if (!engine().scene_view) return;
    const sf::Vector2f c = engine().scene_view->getCenter();
    const sf::Vector2f s = engine().scene_view->getSize();
    // fx reaches 1 when the view's right edge meets the map's. On a map 3200 px wide seen through
    // a 384 px view the divisor is 3008, so a centre at 1504 gives 0.5 and the layers slide 32 of
    // their 64 and 128 of their 256 px.
    const float fx = c.x / (static_cast<float>(TILE_SIZE * level->tile_grid_width) - s.x * 0.5f);
    const float fy = c.y / (static_cast<float>(TILE_SIZE * level->tile_grid_height) - s.y * 0.5f);
    // The layers start at the whole world pixel at or before the view's
    // corner and reach past its far edges: the world pass draws whole world
    // pixels, and a layer edge inside one left that pixel the clear colour.
    const sf::Vector2f top_left = c - s * 0.5f;
    const sf::Vector2f corner{std::floor(top_left.x), std::floor(top_left.y)};
    const sf::Vector2i size{static_cast<int>(std::ceil(top_left.x + s.x - corner.x)),
                            static_cast<int>(std::ceil(top_left.y + s.y - corner.y))};
    for (std::size_t i = 0; i < PARALLAX_LAYERS.size(); ++i) {
        SpriteHandle layer = camera->parallax[i];
        if (!layer) continue;
        const ParallaxLayer& row = PARALLAX_LAYERS[i];
        set_layer_rect(*layer, size,
                       {texture_offset(row.range_x * fx), texture_offset(row.range_y * fy)});
        // This origin at position c puts the layer's top left on corner. With c.x = 100.5 and a
        // view 76.8 px wide, top_left.x is 62.1, the corner 62 and the width ceil(76.9) = 77,
        // which reaches 139, past the view's edge at 138.9.
        layer->setOrigin(c - corner);
        layer->setPosition(c);
    }
}

}  // namespace fw
