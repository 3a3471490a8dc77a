// Building the level's own content: pictures, layer collections, elevators,
// the items at the map's points, jets.
#include "level/level_loader.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

#include "core/random.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"

namespace fw {

namespace {

// Both nodes start without a texture, so set_picture later only has to fill a node that already
// exists.
void reset_pictures(LevelState& state) {
    state.level_front = make_chunked_sprite(nullptr, {0, 0}, 1, FRONT_DEPTH);
    state.level_back = make_chunked_sprite(nullptr, {0, 0}, 1, BACK_DEPTH);
    state.level_back->setColor(sf::Color(BACK_TINT, BACK_TINT, BACK_TINT, 255));
    state.conveyor_animation = Animation{{0, 0, 16, 16}, false, 4, 0.1f, 0};
}

// With a null path (LevelTest has no back picture) or a null texture, the sprite keeps whatever it
// had.
void set_picture(ChunkedSpriteHandle sprite, const char* path) {
    const ChunkedTexture* texture = path ? load_chunked_texture(path) : nullptr;
    if (texture) sprite->setTexture(*texture);
}

// Building a string_view from a null pointer is undefined, so a missing path becomes an empty view
// first.
std::string_view path_or_empty(const char* path) {
    return path ? std::string_view(path) : std::string_view();
}

// The list takes ownership of the shape; the elevator keeps only the returned handle.
RectangleHandle add_elevator_shape(sf::Vector2f size, float outline) {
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
    // An index into stops, which need not match the starting height: in level 0 the first elevator
    // starts at y 272 with target 0 (y 752), while the second starts at its own target 1 (y 272).
    e.target_stop = layout.target_stop[i];
    e.stops = layout.stops;
    const float x = layout.x[i];
    const float y = layout.start_y[i];
    e.platform->setPosition(x, y);
    e.up_button->setPosition(x, y - ELEVATOR_BUTTON_RISE);
    // Flush with the deck's right end: for x 1248 and y 272 the button lands at 1248 + 64 - 16 =
    // 1296, 248.
    e.down_button->setPosition(x + ELEVATOR_WIDTH - ELEVATOR_BUTTON_SIZE, y - ELEVATOR_BUTTON_RISE);
    e.sprite->setPosition(x, y - ELEVATOR_BUTTON_RISE);
    return e;
}

SpriteHandle add_item_sprite(const char* path, const LevelRect& p, float depth) {
    return make_sprite(load_texture(path), {p.x, p.y}, 1, depth);
}

// Unlike leading_digit this checks no range: "3" gives 3, "A" gives 17 and an empty name gives
// -48.
int first_char_value(const std::string& name) {
    return (name.empty() ? '\0' : name[0]) - '0';
}

}  // namespace

// Needs begin_level first, which creates the two nodes filled here. The parallax picture is only
// decoded, not shown.
void set_level_pictures(const LevelFiles& files, LevelState& state) {
    // The window stays frozen while these decode: all at once, not in turn.
    preload_pictures({{path_or_empty(files.front), true},
                      {path_or_empty(files.back), true},
                      {path_or_empty(files.parallax), false}});
    set_picture(state.level_front, files.front);
    set_picture(state.level_back, files.back);
}

// The old set is cleared before the index check, so an unknown level ends with no elevators
// instead of the previous level's.
void build_elevators(int level_index) {
    ElevatorSet& set = *elevator_set;
    set = ElevatorSet{};
    if (level_index < 0 || level_index >= LEVEL_COUNT) return;
    const ElevatorLayout& layout = ELEVATOR_LAYOUTS[level_index];
    for (int i = 0; i < layout.elevator_count; ++i) set.elevators[i] = make_elevator(layout, i);
    set.elevator_count = layout.elevator_count;
}

bool place_level_item(const LevelRect& p, LevelState& state) {
    const std::string& t = p.type;
    if (t == "Box") {
        // Sprite and solid rectangle share the point's corner; the size is fixed, whatever the map
        // object measures.
        state.level_boxes.push_back({add_item_sprite("Assets/Sprites/Box.png", p, LEVEL_ITEM_DEPTH),
                                     p.x, p.y, BOX_SIZE, BOX_SIZE});
    } else if (t == "Conveyor") {
        state.level_conveyors.push_back(
            add_item_sprite("Assets/Sprites/conveyor.png", p, LEVEL_ITEM_DEPTH));
    } else if (t == "Bonus") {
        state.level_pickups.push_back(
            {add_item_sprite("Assets/Sprites/BluePrint.png", p, LEVEL_ITEM_DEPTH),
             first_char_value(p.name)});
    } else if (t == "Press") {
        // The cast keeps the division from truncating to 0. A draw of 15000 gives 15000 / 30000 *
        // 6 = 3 s; the largest remainder, 29999, stays just under 6.
        const float phase = static_cast<float>(random_int() % PRESS_PHASE_STEPS) /
                            PRESS_PHASE_STEPS * PRESS_CYCLE_START;
        state.level_presses.push_back(
            {add_item_sprite("Assets/Sprites/press.png", p, PRESS_DEPTH), phase});
    } else {
        return false;
    }
    return true;
}

// Reads level_triggers, so build_layer_collections must have run. Jets are appended, so a second
// call would double them.
void create_jets(LevelState& state) {
    for (const LevelRect& t : state.level_triggers) {
        if (t.type != "Jet") continue;
        JetStream jet;
        jet.sprite = add_item_sprite("Assets/Sprites/jetStream.png", t, LEVEL_ITEM_DEPTH);
        state.level_jets.push_back(jet);
    }
}

// Must come before every other step that fills the state, since it discards all collections and
// handles held there.
void begin_level(LevelState& state) {
    state = LevelState{};
    reset_pictures(state);
}

// The pointer refers to the constant table, so it stays valid for the whole run and is not to be
// freed.
const LevelFiles* level_files(int level_index) {
    if (level_index < 0 || level_index >= LEVEL_COUNT) return nullptr;
    return &LEVEL_FILES[level_index];
}

std::optional<MapDocument> read_level_map(int level_index) {
    const LevelFiles* files = level_files(level_index);
    if (!files) return std::nullopt;
    return read_map(files->map);
}

}  // namespace fw
