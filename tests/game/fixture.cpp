/*
 * Writes a small Tiled map as JSON, resets the program and steps the game scene until play has
 * begun. A start on a written map runs in a fixed order: reset, file in the work directory, map
 * path, scene switch, wait loop. The shipped and recorded starts leave out the file and the path
 * and choose a main weapon instead. One flag, shared by the recording calls and the frame step,
 * decides whether a frame takes the whole game loop or the scene update alone; it stays set until
 * recording is stopped.
 */
#include "fixture.hpp"

#include <sstream>

#include "app/program.hpp"
#include "combat/game_sounds.hpp"
#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/settings.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"
#include "support/level_maps.hpp"

namespace fw::test {

namespace {

bool frames_through_loop = false;

// Begins with a comma, so another layer must already stand in the array. Names and types are
// written as they are and must hold no quote or backslash.
void write_objects(std::ostringstream& out, const char* name,
                   const std::vector<LevelRect>& objects) {
    out << ",{\"name\":\"" << name << "\",\"type\":\"objectgroup\",\"objects\":[";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const LevelRect& o = objects[i];
        if (i) out << ',';
        out << "{\"id\":" << i + 1 << ",\"x\":" << o.x << ",\"y\":" << o.y
            << ",\"width\":" << o.width << ",\"height\":" << o.height << ",\"type\":\"" << o.type
            << "\",\"name\":\"" << o.name << "\",\"rotation\":0,\"visible\":true}";
    }
    out << "]}";
}

void start_scene(int level_index, float dt) {
    current_level = level_index;
    switch_scene(SCENE_GAME);
    // Comes after the switch: done earlier, it would replace the path start_fixture_level has just
    // set.
    test::use_level_map("");
    wait_for_play(dt);
}

void reset_for_level() {
    reset_program_state();
    // As after an earlier level: no dash running (a fresh program starts
    // with one, which swallows the first 0.13 s of input).
    player_timers = PlayerTimers{};
    // 1 s is past both the 0.13 s motion lock and the 0.5 s in which damage_player spares a
    // dashing player.
    player_timers.dash_timer = 1;
    weapon = WeaponState{};
}

}  // namespace

FixtureMap flat_map(float floor_y, float spawn_x) {
    FixtureMap map;
    // The floor ends 32 px above the bottom of the 640 px map: floor_y 480 gives a height of 128,
    // and floor_y must stay below 608.
    map.colliders.push_back({0, floor_y, 64 * 16, 40 * 16 - floor_y - 32, "", ""});
    map.points.push_back({spawn_x, floor_y, 0, 0, "SpawnPlayer", ""});
    return map;
}

std::string fixture_json(const FixtureMap& map) {
    std::ostringstream out;
    out << "{\"width\":" << map.width << ",\"height\":" << map.height
        << ",\"tilewidth\":16,\"tileheight\":16,\"infinite\":false,\"orientation\":\"orthogonal\","
           "\"layers\":[{\"name\":\"Front\",\"type\":\"tilelayer\",\"width\":"
        << map.width << ",\"height\":" << map.height << ",\"data\":[";
    // In Tiled a 0 is an empty cell, so what is solid comes from the rectangles alone.
    for (int i = 0; i < map.width * map.height; ++i) out << (i ? ",0" : "0");
    out << "]}";
    write_objects(out, "Collider", map.colliders);
    write_objects(out, "Trigger", map.triggers);
    write_objects(out, "Move", map.moves);
    write_objects(out, "Point", map.points);
    write_objects(out, "PassThrough", map.platforms);
    out << "]}";
    return out.str();
}

void start_fixture_level(const FixtureMap& map, int level_index, float dt) {
    reset_for_level();
    const std::string json = fixture_json(map);
    const std::filesystem::path path = work_directory() / "fixture.json";
    write_bytes(path, std::vector<unsigned char>(json.begin(), json.end()));
    test::use_level_map(path.string());
    start_scene(level_index, dt);
}

void start_shipped_level(int level_index, float dt, MainWeapon main_weapon) {
    reset_for_level();
    // Set after the reset, which clears the weapon state.
    weapon.main_weapon = main_weapon;
    start_scene(level_index, dt);
}

void start_recorded_level(int level_index, float dt, MainWeapon main_weapon,
                          AttemptHandler handler) {
    reset_for_level();
    weapon.main_weapon = main_weapon;
    // Handler, input and flag are in place before start_scene, because its wait already steps
    // frames.
    record_attempts(std::move(handler));
    install_frame_input(&scripted_input());
    frames_through_loop = true;
    start_scene(level_index, dt);
}

void stop_recording() {
    frames_through_loop = false;
    record_attempts(nullptr);
    set_input_source(&scripted_input());
}

void run_game_frame(float dt) {
    if (frames_through_loop)
        run_frame(dt);
    else
        update_scene(dt);
}

// Looks before it steps, so a scene already in play runs no further frame. 400 frames of 0.05 s
// allow 20 s.
bool wait_for_play(float dt, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (engine().current_scene != SCENE_GAME) return false;
        const GameScene& g = *game_scene;
        const CameraState& c = *camera;
        // An exact comparison: the zoom has to land on its target, not just come near it.
        const bool settled = c.zoom == c.target_zoom && c.camera_zone_type == c.settled_zone_type;
        if (g.intro_done && settled && g.settle_timer >= SETTLE_TIME) return true;
        run_game_frame(dt);
    }
    return false;
}

void release_all_input() {
    scripted_input().release_all();
}

void install_test_sound(int slot) {
    // Static because the slot keeps only a pointer to it. 4410 mono samples at 44100 Hz last 0.1
    // s.
    static sf::SoundBuffer tone = [] {
        sf::SoundBuffer b;
        const std::vector<sf::Int16> samples(4410, 1000);
        b.loadFromSamples(samples.data(), samples.size(), 1, 44100);
        return b;
    }();
    game_sounds->slots[slot].buffer = &tone;
}

Player& the_player() {
    return *player;
}

sf::Vector2f feet() {
    return player_position(*player);
}

}  // namespace fw::test
