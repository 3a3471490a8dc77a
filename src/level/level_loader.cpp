// Building a level: pictures, layer collections, enemies, elevators, points, jets.
#include "level/level_loader.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

#include "bosses/boss.hpp"
#include "core/engine.hpp"
#include "core/random.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "enemies/roster.hpp"
#include "game/camera.hpp"
#include "game/player.hpp"

namespace fw {

namespace {

void reset_pictures(LevelState& state) {
    state.level_front = make_chunked_sprite(nullptr, {0, 0}, 1, FRONT_DEPTH);
    state.level_back = make_chunked_sprite(nullptr, {0, 0}, 1, BACK_DEPTH);
    state.level_back->setColor(sf::Color(BACK_TINT, BACK_TINT, BACK_TINT, 255));
    state.conveyor_animation = Animation{{0, 0, 16, 16}, 0, 4, 0.1f, 0};
}

void set_picture(ChunkedSprite* sprite, const char* path) {
    const ChunkedTexture* texture = path ? load_chunked_texture(path) : nullptr;
    if (texture) sprite->setTexture(*texture);
}

std::string_view path_or_empty(const char* path) {
    return path ? std::string_view(path) : std::string_view();
}

void set_level_pictures(const LevelFiles& files, LevelState& state) {
    // The window stays frozen while these decode: all at once, not in turn.
    preload_pictures({{path_or_empty(files.front), true},
                      {path_or_empty(files.back), true},
                      {path_or_empty(files.parallax), false}});
    set_picture(state.level_front, files.front);
    set_picture(state.level_back, files.back);
    sf::Sprite* parallax = camera->parallax[1];
    const sf::Texture* texture = files.parallax ? load_texture(files.parallax) : nullptr;
    // The layer keeps its texture rectangle: the parallax scroll owns it.
    if (parallax && texture) parallax->setTexture(*texture, false);
}

sf::RectangleShape* add_elevator_shape(sf::Vector2f size, float outline) {
    auto shape = std::make_unique<sf::RectangleShape>(size);
    shape->setFillColor(sf::Color::Transparent);
    shape->setOutlineColor(sf::Color::Transparent);
    shape->setOutlineThickness(outline);
    return add_drawable(std::move(shape), ELEVATOR_DEPTH);
}

Elevator make_elevator(const ElevatorLayout& layout, int i) {
    Elevator e;
    e.platform = add_elevator_shape({ELEVATOR_WIDTH, ELEVATOR_HEIGHT}, 1);
    e.up_button = add_elevator_shape({ELEVATOR_BUTTON_SIZE, ELEVATOR_BUTTON_SIZE}, 0);
    e.down_button = add_elevator_shape({ELEVATOR_BUTTON_SIZE, ELEVATOR_BUTTON_SIZE}, 0);
    e.sprite = make_sprite(load_texture("Assets/Sprites/Elevator.png"), {0, 0}, 1, ELEVATOR_DEPTH);
    e.stop_count = layout.stop_count;
    e.target_stop = layout.target_stop[i];
    e.stops = layout.stops;
    const float x = layout.x[i];
    const float y = layout.start_y[i];
    e.platform->setPosition(x, y);
    e.up_button->setPosition(x, y - ELEVATOR_BUTTON_RISE);
    e.down_button->setPosition(x + ELEVATOR_WIDTH - ELEVATOR_BUTTON_SIZE, y - ELEVATOR_BUTTON_RISE);
    e.sprite->setPosition(x, y - ELEVATOR_BUTTON_RISE);
    return e;
}

void build_elevators(int level_index) {
    ElevatorSet& set = *elevator_set;
    set = ElevatorSet{};
    if (level_index < 0 || level_index >= LEVEL_COUNT) return;
    const ElevatorLayout& layout = ELEVATOR_LAYOUTS[level_index];
    for (int i = 0; i < layout.elevator_count; ++i) set.elevators[i] = make_elevator(layout, i);
    set.elevator_count = layout.elevator_count;
}

sf::Sprite* add_item_sprite(const char* path, const LevelRect& p, float depth) {
    return make_sprite(load_texture(path), {p.x, p.y}, 1, depth);
}

int first_char_value(const std::string& name) {
    return (name.empty() ? '\0' : name[0]) - '0';
}

void place_enemy(const LevelRect& p, const LevelState& state) {
    const int kind = leading_digit(p.name);
    if (kind < 0) return;  // "x" or an empty name: not an enemy kind
    const LevelRect* zone = enemy_zone_for({p.x, p.y}, state.level_triggers);
    if (!zone) return;
    spawn_enemy({p.x, p.y}, kind, {zone->x, zone->y, zone->width, zone->height});
}

void place_spawn(const LevelRect& p) {
    if (engine.scene_view) engine.scene_view->setCenter(p.x, p.y);
    place_player(*player, {p.x, p.y});
    player->spawn_point = {p.x, p.y};
}

void place_point(const LevelRect& p, LevelState& state) {
    const std::string& t = p.type;
    if (t == "Box") {
        state.level_boxes.push_back({add_item_sprite("Assets/Sprites/Box.png", p, LEVEL_ITEM_DEPTH),
                                     p.x, p.y, BOX_SIZE, BOX_SIZE});
    } else if (t == "Conveyor") {
        state.level_conveyors.push_back(
            add_item_sprite("Assets/Sprites/conveyor.png", p, LEVEL_ITEM_DEPTH));
    } else if (t == "Boss") {
        setup_boss(current_level, {p.x, p.y});
    } else if (t == "Enemy") {
        place_enemy(p, state);
    } else if (t == "Bonus") {
        state.level_pickups.push_back(
            {add_item_sprite("Assets/Sprites/BluePrint.png", p, LEVEL_ITEM_DEPTH),
             first_char_value(p.name)});
    } else if (t == "Press") {
        const float phase = static_cast<float>(random_int() % PRESS_PHASE_STEPS) /
                            PRESS_PHASE_STEPS * PRESS_CYCLE_START;
        state.level_presses.push_back(
            {add_item_sprite("Assets/Sprites/press.png", p, PRESS_DEPTH), phase});
    } else if (t == "SpawnPlayer") {
        place_spawn(p);
    }
}

void create_jets(LevelState& state) {
    for (const LevelRect& t : state.level_triggers) {
        if (t.type != "Jet") continue;
        JetStream jet;
        jet.sprite = add_item_sprite("Assets/Sprites/jetStream.png", t, LEVEL_ITEM_DEPTH);
        state.level_jets.push_back(jet);
    }
}

}  // namespace

void load_level_from(const MapDocument* map) {
    LevelState& state = *level;
    state = LevelState{};
    reset_pictures(state);
    camera->zoom = START_ZOOM;
    camera->target_zoom = START_ZOOM;
    const bool known = current_level >= 0 && current_level < LEVEL_COUNT;
    if (known) set_level_pictures(LEVEL_FILES[current_level], state);
    if (known && LEVEL_FILES[current_level].inert_boss)
        setup_boss(1, {INERT_BOSS_AT, INERT_BOSS_AT});
    if (map) build_layer_collections(*map, state);
    init_enemies();
    build_elevators(current_level);
    for (const LevelRect& p : state.level_points) place_point(p, state);
    create_jets(state);
}

void load_level() {
    std::optional<MapDocument> map;
    if (current_level >= 0 && current_level < LEVEL_COUNT) {
        map = read_map(LEVEL_FILES[current_level].map);
    }
    load_level_from(map ? &*map : nullptr);
}

}  // namespace fw
