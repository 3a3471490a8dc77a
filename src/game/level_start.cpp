#include "game/level_start.hpp"

#include "bosses/boss.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "enemies/roster.hpp"
#include "game/camera.hpp"
#include "game/player.hpp"
#include "level/content_budget.hpp"
#include "level/level_loader.hpp"

namespace fw {

namespace {

LevelMapReader map_reader = nullptr;

void show_parallax(const LevelFiles& files) {
    SpriteHandle parallax = camera->parallax[1];
    const sf::Texture* texture = files.parallax ? load_texture(files.parallax) : nullptr;
    // The layer keeps its texture rectangle: the parallax scroll owns it.
    if (parallax && texture) parallax->setTexture(*texture, false);
}

void place_enemy(const LevelRect& p, const LevelState& state) {
    const int kind = leading_digit(p.name);
    if (kind < 0) return;  // "x" or an empty name: not an enemy kind
    const LevelRect* zone = enemy_zone_for({p.x, p.y}, state.level_triggers);
    if (!zone) return;
    spawn_enemy({p.x, p.y}, kind, {zone->x, zone->y, zone->width, zone->height});
}

void place_spawn(const LevelRect& p) {
    if (engine_built() && engine().scene_view) engine().scene_view->setCenter(p.x, p.y);
    place_player(*player, {p.x, p.y});
    player->spawn_point = {p.x, p.y};
}

void place_actor(const LevelRect& p, const LevelState& state) {
    if (p.type == "Boss") {
        setup_boss(current_level, {p.x, p.y});
    } else if (p.type == "Enemy") {
        place_enemy(p, state);
    } else if (p.type == "SpawnPlayer") {
        place_spawn(p);
    }
}

}  // namespace

void load_level_from(const MapDocument* map) {
    // Too much content plays as no map at all: the level-failed fallback.
    if (map && over_content_budget(*map)) map = nullptr;
    const RenderBatch batch;  // every sprite of the level put in place at once
    LevelState& state = *level;
    begin_level(state);
    camera->zoom = START_ZOOM;
    camera->target_zoom = START_ZOOM;
    const LevelFiles* files = level_files(current_level);
    if (files) {
        set_level_pictures(*files, state);
        show_parallax(*files);
    }
    if (files && files->inert_boss) setup_boss(1, {INERT_BOSS_AT, INERT_BOSS_AT});
    if (map) build_layer_collections(*map, state);
    init_enemies();
    build_elevators(current_level);
    // The map's order, so the random draws and the drawing order stay those of
    // the map.
    for (const LevelRect& p : state.level_points)
        if (!place_level_item(p, state)) place_actor(p, state);
    create_jets(state);
}

void set_level_map_reader(LevelMapReader reader) {
    map_reader = reader;
}

void load_level() {
    const std::optional<MapDocument> map =
        map_reader ? map_reader(current_level) : read_level_map(current_level);
    load_level_from(map ? &*map : nullptr);
}

}  // namespace fw
