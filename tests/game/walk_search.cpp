#include "walk_search.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <sstream>
#include <unordered_set>

#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "fixture.hpp"
#include "game/camera.hpp"
#include "game/collision.hpp"
#include "game/elevators.hpp"
#include "game/game_scene.hpp"
#include "game/game_sounds.hpp"
#include "game/player.hpp"
#include "level/level.hpp"
#include "level/level_loader.hpp"
#include "support/harness.hpp"

namespace fw::test {

namespace {

constexpr int STEP_FRAMES = 5;

struct ElevatorPose {
    sf::Vector2f platform;
    int target_stop = 0;
};

// Everything of the scene that moves and decides where the player can go.
struct World {
    Player player_record;
    PlayerTimers timers;
    WeaponState weapons;
    std::array<ElevatorPose, MAX_ELEVATORS> elevators{};
    std::vector<Box> boxes;
    std::vector<JetStream> jets;
    std::vector<sf::IntRect> jet_frames;
    std::vector<Press> presses;
    std::vector<sf::IntRect> press_frames;
    CameraState camera_state;
    GameScene scene;
    sf::Vector2f view_centre, view_size;
    float zoom = 0;
};

World save_world() {
    World w;
    w.player_record = *player;
    w.timers = player_timers;
    w.weapons = weapon;
    for (int i = 0; i < elevator_set->elevator_count; ++i) {
        const Elevator& e = elevator_set->elevators[i];
        w.elevators[i] = {e.platform->getPosition(), e.target_stop};
    }
    w.boxes = level->level_boxes;
    w.jets = level->level_jets;
    for (const JetStream& j : w.jets) w.jet_frames.push_back(j.sprite->getTextureRect());
    w.presses = level->level_presses;
    for (const Press& p : w.presses) w.press_frames.push_back(p.sprite->getTextureRect());
    w.camera_state = *camera;
    w.scene = *game_scene;
    w.view_centre = engine.scene_view->getCenter();
    w.view_size = engine.scene_view->getSize();
    w.zoom = world_zoom;
    return w;
}

bool drawn(const void* handle) {
    for (const RenderNode& n : render_list.nodes) {
        if (n.handle() == handle) return true;
    }
    return false;
}

// A box broken in another try comes back with a new picture.
void restore_boxes(const std::vector<Box>& boxes) {
    std::vector<Box>& live = level->level_boxes;
    const bool same = live.size() == boxes.size();
    live = boxes;
    if (same) return;
    for (Box& b : live) {
        if (drawn(b.sprite)) continue;
        b.sprite =
            make_sprite(load_texture("Assets/Sprites/Box.png"), {b.x, b.y}, 1, LEVEL_ITEM_DEPTH);
    }
}

void restore_world(const World& w) {
    *player = w.player_record;
    player_timers = w.timers;
    weapon = w.weapons;
    for (int i = 0; i < elevator_set->elevator_count; ++i) {
        Elevator& e = elevator_set->elevators[i];
        e.platform->setPosition(w.elevators[i].platform);
        e.target_stop = w.elevators[i].target_stop;
        const sf::Vector2f q = w.elevators[i].platform;
        e.up_button->setPosition(q.x, q.y - ELEVATOR_BUTTON_RISE);
        e.down_button->setPosition(q.x + ELEVATOR_WIDTH - ELEVATOR_BUTTON_SIZE,
                                   q.y - ELEVATOR_BUTTON_RISE);
        e.sprite->setPosition(q.x, q.y - ELEVATOR_BUTTON_RISE);
    }
    restore_boxes(w.boxes);
    level->level_jets = w.jets;
    for (std::size_t i = 0; i < w.jets.size(); ++i)
        w.jets[i].sprite->setTextureRect(w.jet_frames[i]);
    level->level_presses = w.presses;
    for (std::size_t i = 0; i < w.presses.size(); ++i)
        w.presses[i].sprite->setTextureRect(w.press_frames[i]);
    *camera = w.camera_state;
    *game_scene = w.scene;
    engine.scene_view->setCenter(w.view_centre);
    engine.scene_view->setSize(w.view_size);
    world_zoom = w.zoom;
}

void hold_action(WalkAction a) {
    release_all_input();
    const bool right = a == WALK_RIGHT || a == WALK_JUMP_RIGHT || a == WALK_DASH_JUMP_RIGHT ||
                       a == WALK_PUNCH_RIGHT;
    const bool left =
        a == WALK_LEFT || a == WALK_JUMP_LEFT || a == WALK_DASH_JUMP_LEFT || a == WALK_PUNCH_LEFT;
    const bool punch = a == WALK_PUNCH_RIGHT || a == WALK_PUNCH_LEFT;
    // The pointer decides which way a punch reaches; punches do not walk.
    scripted_input().pointer = left ? sf::Vector2i{0, 540} : sf::Vector2i{1919, 540};
    if (!punch) {
        hold(BIND_RIGHT, right);
        hold(BIND_LEFT, left);
    }
    hold(BIND_JUMP, a == WALK_JUMP_RIGHT || a == WALK_JUMP_LEFT || a == WALK_DASH_JUMP_RIGHT ||
                        a == WALK_DASH_JUMP_LEFT || a == WALK_JUMP);
    hold(BIND_DASH, a == WALK_DASH_JUMP_RIGHT || a == WALK_DASH_JUMP_LEFT);
    hold(BIND_DOWN, a == WALK_DROP);
    hold(BIND_MELEE, punch);
}

StepEnd run_step(const WalkStep& step) {
    hold_action(step.action);
    for (int i = 0; i < step.frames; ++i) {
        update_scene(WALK_DT);
        if (engine.current_scene != SCENE_GAME) return StepEnd::WON;
        if (player->health <= 0) return StepEnd::LOST;
    }
    return StepEnd::PLAYING;
}

const LevelRect* end_trigger() {
    for (const LevelRect& t : level->level_triggers) {
        if (t.type == "EndLevel") return &t;
    }
    return nullptr;
}

// Where the player is and everything that may still change what he can do
// next: tries that lead to the same key are not explored again.
class KeyBuilder {
  public:
    void add(float v, float bucket) { add(static_cast<int>(std::floor(v / bucket))); }
    void add(int v) {
        hash_ ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(v));
        hash_ *= 1099511628211ull;
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

bool near_player(const sf::Sprite& s) {
    const sf::FloatRect b = s.getGlobalBounds();
    const sf::FloatRect p = player->hit_box;
    return std::abs(b.left + b.width / 2 - p.left) < 96 &&
           std::abs(b.top + b.height / 2 - p.top) < 128;
}

std::uint64_t key_of() {
    const Player& p = *player;
    KeyBuilder k;
    k.add(p.hit_box.left, 4);
    k.add(p.hit_box.top, 4);
    k.add(p.grounded);
    k.add(p.velocity_y, 0.25f);
    k.add(p.velocity_x, 0.5f);
    k.add(player_timers.dash_timer >= DASH_PERIOD ? 1 : 0);
    k.add(p.health);
    for (int i = 0; i < elevator_set->elevator_count; ++i) {
        const Elevator& e = elevator_set->elevators[i];
        k.add(e.target_stop);
        k.add(e.platform->getPosition().y, 4);
    }
    k.add(static_cast<int>(level->level_boxes.size()));
    const CameraState& c = *camera;
    k.add(c.camera_zone_type);
    k.add(c.settled_zone_type);
    k.add(c.zoom, 0.01f);
    k.add(engine.scene_view->getCenter().x, 8);
    k.add(engine.scene_view->getCenter().y, 8);
    k.add(game_scene->settle_timer, 0.05f);
    for (const JetStream& j : level->level_jets) {
        if (!near_player(*j.sprite)) continue;
        k.add(j.cooldown, 0.5f);
        k.add(j.timer, 0.5f);
    }
    for (const Press& press : level->level_presses) {
        if (near_player(*press.sprite)) k.add(press.phase, 0.25f);
    }
    return k.value();
}

struct Node {
    std::unique_ptr<World> world;
    int parent;
    WalkStep step;
    float time;
};

struct Open {
    float priority;
    int node;
    bool operator<(const Open& o) const { return priority > o.priority; }
};

std::vector<WalkStep> route_to(const std::vector<Node>& nodes, int index) {
    std::vector<WalkStep> route;
    for (int i = index; nodes[i].parent >= 0; i = nodes[i].parent) route.push_back(nodes[i].step);
    return {route.rbegin(), route.rend()};
}

// Distances through the level's open space (cells clear of colliders) to a
// target, 16 px per cell: a guide around walls that the straight line to the
// goal would run into. It knows nothing of gravity; the tries do.
class OpenSpaceDistance {
  public:
    explicit OpenSpaceDistance(const sf::FloatRect& target) {
        width_ = level->tile_grid_width;
        height_ = level->tile_grid_height;
        cost_.assign(static_cast<std::size_t>(width_ * height_), UNREACHED);
        std::vector<bool> open(cost_.size());
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) open[index(x, y)] = is_open(x, y);
        flood(target, open);
    }
    // Pixels from the cell holding point to the target; a cell never reached
    // (inside a wall, or closed off) counts as very far.
    float at(sf::Vector2f point) const {
        const int x = static_cast<int>(point.x / TILE_SIZE);
        const int y = static_cast<int>(point.y / TILE_SIZE);
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return UNREACHED;
        return cost_[index(x, y)];
    }

  private:
    static constexpr float UNREACHED = 1e9f;
    int width_ = 0;
    int height_ = 0;
    std::vector<float> cost_;

    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

    static bool is_open(int x, int y) {
        const sf::FloatRect cell(static_cast<float>(x * TILE_SIZE),
                                 static_cast<float>(y * TILE_SIZE), TILE_SIZE, TILE_SIZE);
        for (const LevelRect& c : level->level_colliders) {
            if (touches(cell, level_rect(c))) return false;
        }
        return true;
    }

    void flood(const sf::FloatRect& target, const std::vector<bool>& open) {
        using Entry = std::pair<float, std::size_t>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const sf::Vector2f centre((x + 0.5f) * TILE_SIZE, (y + 0.5f) * TILE_SIZE);
                if (!open[index(x, y)] || !target.contains(centre)) continue;
                cost_[index(x, y)] = 0;
                queue.push({0, index(x, y)});
            }
        while (!queue.empty()) {
            const auto [cost, i] = queue.top();
            queue.pop();
            if (cost > cost_[i]) continue;
            const int x = static_cast<int>(i) % width_;
            const int y = static_cast<int>(i) / width_;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width_ || ny >= height_)
                        continue;
                    const std::size_t n = index(nx, ny);
                    if (!open[n]) continue;
                    const float step = (dx && dy ? 1.41421f : 1.0f) * TILE_SIZE;
                    if (cost + step < cost_[n]) {
                        cost_[n] = cost + step;
                        queue.push({cost_[n], n});
                    }
                }
        }
    }
};

}  // namespace

StepEnd play_step(const WalkStep& step) {
    return run_step(step);
}

WalkResult search_route(const WalkGoal& goal, int max_expansions) {
    // Tries are silent: sounds change nothing of where the player goes, and
    // starting thousands of them would dominate the search's time. The
    // replay of the route afterwards plays them.
    for (SoundSlot& slot : game_sounds->slots) slot.buffer = nullptr;
    WalkResult result;
    sf::FloatRect target = goal.region;
    if (goal.level_end) {
        const LevelRect* end = end_trigger();
        if (!end) return result;
        target = {end->x, end->y, end->width, end->height};
    }
    const sf::Vector2f aim{target.left + target.width / 2, target.top + target.height / 2};
    auto centre = [] { return sf::Vector2f{player->hit_box.left + 6, player->hit_box.top + 15}; };
    const OpenSpaceDistance through_open_space(target);
    auto distance = [&] {
        const sf::Vector2f c = centre();
        const float open = through_open_space.at(c);
        return open < 1e8f ? open : std::hypot(aim.x - c.x, aim.y - c.y) + 1e4f;
    };
    auto at_waypoint = [&] {
        const sf::Vector2f c = centre();
        return !goal.level_end && target.left < c.x && c.x < target.left + target.width &&
               target.top < c.y && c.y < target.top + target.height;
    };
    std::vector<Node> nodes;
    std::priority_queue<Open> open;
    std::unordered_set<std::uint64_t> seen;
    nodes.push_back({std::make_unique<World>(save_world()), -1, {WALK_IDLE, 0}, 0});
    open.push({0, 0});
    result.closest_distance = distance();
    result.closest = feet();
    while (!open.empty() && result.expansions < max_expansions) {
        const int index = open.top().node;
        open.pop();
        ++result.expansions;
        const std::unique_ptr<World> world = std::move(nodes[index].world);
        for (int a = 0; a <= WALK_ACTION_COUNT; ++a) {
            restore_world(*world);
            // The extra try waits four times as long: for a ride, a jet or a press.
            const WalkStep step = a == WALK_ACTION_COUNT
                                      ? WalkStep{WALK_IDLE, 4 * STEP_FRAMES}
                                      : WalkStep{static_cast<WalkAction>(a), STEP_FRAMES};
            const StepEnd end_of_step = run_step(step);
            if (end_of_step == StepEnd::WON || (end_of_step == StepEnd::PLAYING && at_waypoint())) {
                result.reached = true;
                result.route = route_to(nodes, index);
                result.route.push_back(step);
                release_all_input();
                return result;
            }
            if (end_of_step == StepEnd::LOST) continue;
            if (!seen.insert(key_of()).second) continue;
            const float d = distance();
            if (d < result.closest_distance) {
                result.closest_distance = d;
                result.closest = feet();
            }
            const float time = nodes[index].time + static_cast<float>(step.frames) * WALK_DT;
            nodes.push_back({std::make_unique<World>(save_world()), index, step, time});
            // Greedy towards the goal, with the time spent as a tie-breaker
            // light enough that riding an elevator towards it still pays.
            open.push({d / 150 + time * 0.05f, static_cast<int>(nodes.size() - 1)});
        }
    }
    release_all_input();
    return result;
}

std::string describe(const std::vector<WalkStep>& route) {
    std::ostringstream out;
    for (const WalkStep& s : route) out << s.action << 'x' << s.frames << ' ';
    return out.str();
}

}  // namespace fw::test
