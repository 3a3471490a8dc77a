#include "walk_search.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <queue>
#include <sstream>
#include <unordered_set>

#include "bosses/boss.hpp"
#include "combat/projectiles.hpp"
#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "enemies/roster.hpp"
#include "fixture.hpp"
#include "game/camera.hpp"
#include "game/collision.hpp"
#include "game/game_scene.hpp"
#include "game/player.hpp"
#include "level/elevators.hpp"
#include "level/level.hpp"
#include "support/harness.hpp"
#include "walk_aim.hpp"
#include "world_snapshot.hpp"

namespace fw::test {

namespace {

constexpr int STEP_TICKS = 5;
constexpr int WAIT_TICKS = 4 * STEP_TICKS;  // for a ride, a jet or a press
// A searched moment is stored only at every this many steps from the start;
// the moments between are played again from the stored one when needed.
constexpr int STORE_EVERY = 4;

struct ActionKeys {
    bool right, left, jump, dash, down, punch;
};

constexpr std::array<ActionKeys, WALK_ACTION_COUNT> ACTION_KEYS = {{
    {false, false, false, false, false, false},  // WALK_IDLE
    {true, false, false, false, false, false},   // WALK_RIGHT
    {false, true, false, false, false, false},   // WALK_LEFT
    {true, false, true, false, false, false},    // WALK_JUMP_RIGHT
    {false, true, true, false, false, false},    // WALK_JUMP_LEFT
    {true, false, true, true, false, false},     // WALK_DASH_JUMP_RIGHT
    {false, true, true, true, false, false},     // WALK_DASH_JUMP_LEFT
    {false, false, true, false, false, false},   // WALK_JUMP
    {false, false, false, false, true, false},   // WALK_DROP
    {true, false, false, false, false, true},    // WALK_PUNCH_RIGHT
    {false, true, false, false, false, true},    // WALK_PUNCH_LEFT
}};

// The action's bindings for one frame. Out of a fight the pointer decides
// which way a punch reaches, and punches stand; in a fight the pointer rests
// on the target, the weapon fires and a punch walks its way.
void hold_action(WalkAction a) {
    release_all_input();
    const ActionKeys& k = ACTION_KEYS[a];
    const std::optional<sf::Vector2i> aim = fight_pointer();
    if (aim) {
        scripted_input().pointer = *aim;
        hold(BIND_SHOOT);
    } else {
        scripted_input().pointer = k.left ? sf::Vector2i{0, 540} : sf::Vector2i{1919, 540};
    }
    const bool walks = aim || !k.punch;
    hold(BIND_RIGHT, walks && k.right);
    hold(BIND_LEFT, walks && k.left);
    hold(BIND_JUMP, k.jump);
    hold(BIND_DASH, k.dash);
    hold(BIND_DOWN, k.down);
    hold(BIND_MELEE, k.punch);
}

bool held_in_zone() {
    return fought_over() && touches_camera_zone();
}

// The arena lock pushes back only a hit box that still touches its zone, so
// a frame long enough to carry the box clean over the edge (a dash covers
// 22.5 px of a 50 ms frame, the box is 12 wide) lets the player out; the
// walk never takes that way out of a fight. A level won while held is such
// an escape unless its end lies in a camera zone.
StepEnd run_frame(WalkAction action, float dt) {
    hold_action(action);
    const bool held = held_in_zone();
    const bool end_held = held && end_in_camera_zone();
    run_game_frame(dt);
    if (engine().current_scene != SCENE_GAME)
        return held && !end_held ? StepEnd::ESCAPED : StepEnd::WON;
    if (player->health <= 0) return StepEnd::LOST;
    if (held && fought_over() && !touches_camera_zone()) return StepEnd::ESCAPED;
    return StepEnd::PLAYING;
}

StepEnd run_step(const WalkStep& step) {
    for (int t = 0; t < step.ticks; ++t) {
        const int frames = held_in_zone() ? FIGHT_FRAMES_PER_TICK : 1;
        for (int f = 0; f < frames; ++f) {
            const StepEnd end = run_frame(step.action, WALK_DT / static_cast<float>(frames));
            if (end != StepEnd::PLAYING) return end;
        }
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

void add_fight(KeyBuilder& k) {
    k.add(static_cast<int>(enemy_state->enemies.size()));
    k.add(enemy_health_left(), 0.5f);
    k.add(boss_state->boss_health, 4);
    k.add(player_timers.hit_cooldown >= HIT_COOLDOWN ? 1 : 0);
    if (!fight_pointer()) return;
    k.add(player->weapon_cooldown, 0.1f);
    k.add(projectiles->hostile_bullets.count);
    if (boss_fight_running() && !boss_hit_boxes().empty()) {
        k.add(boss_hit_boxes()[0].left, 8);
        k.add(boss_hit_boxes()[0].top, 8);
    }
    for (const Enemy& e : enemy_state->enemies) {
        if (!engages(e)) continue;
        k.add(e.sprite->getPosition().x, 16);
        k.add(e.sprite->getPosition().y, 16);
    }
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
    k.add(engine().scene_view->getCenter().x, 8);
    k.add(engine().scene_view->getCenter().y, 8);
    k.add(game_scene->settle_timer, 0.05f);
    for (const JetStream& j : level->level_jets) {
        if (!near_player(*j.sprite)) continue;
        k.add(j.cooldown, 0.5f);
        k.add(j.timer, 0.5f);
    }
    for (const Press& press : level->level_presses) {
        if (near_player(*press.sprite)) k.add(press.phase, 0.25f);
    }
    add_fight(k);
    return k.value();
}

// A searched moment: the step that led here from its parent. Only some
// nodes keep their world; the others are reached again from the nearest
// ancestor that does.
struct Node {
    int parent;
    WalkStep step;
    float time;
    int depth;
    int world = -1;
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
                // Every open cell the target reaches into: a waypoint thinner
                // than a cell still seeds the flood.
                const sf::FloatRect cell(static_cast<float>(x * TILE_SIZE),
                                         static_cast<float>(y * TILE_SIZE), TILE_SIZE, TILE_SIZE);
                if (!open[index(x, y)] || !touches(cell, target)) continue;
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

// How good a moment looks: near the goal (greedy), with the time spent as a
// tie-breaker light enough that riding an elevator towards it still pays.
// Damage dealt counts as progress, so a fight that holds the player in an
// arena is won rather than waited out; health lost counts against.
struct Priority {
    float distance_weight = 1.0f / 150;
    float time_weight = 0.05f;
    float enemy_health_weight = 2.0f;
    float boss_health_weight = 0.1f;
    float player_health_weight = 3.0f;

    float of(float distance, float time) const {
        return distance * distance_weight + time * time_weight +
               enemy_health_left() * enemy_health_weight + boss_health_left() * boss_health_weight +
               static_cast<float>(player->max_health - player->health) * player_health_weight;
    }
};

// Keeps the drawables that no stored moment shows from piling up: every
// try that fires or breaks something leaves objects behind.
class KeptDrawables {
  public:
    void trim(const WorldStore& store) {
        if (kept_drawable_count() < limit_) return;
        discard_kept_drawables([&](RenderHandle h) { return store.shows(h); });
        limit_ = 2 * kept_drawable_count() + 4096;
    }

  private:
    std::size_t limit_ = 4096;
};

class Search {
  public:
    Search(const WalkGoal& goal, WalkResult& result) : goal_(goal), result_(result) {
        target_ = goal.region;
        if (goal.level_end) {
            const LevelRect* end = end_trigger();
            if (end) target_ = {end->x, end->y, end->width, end->height};
        }
        aim_ = {target_.left + target_.width / 2, target_.top + target_.height / 2};
    }

    void run(int max_expansions) {
        const OpenSpaceDistance through_open_space(target_);
        distance_field_ = &through_open_space;
        save_world(here_);
        nodes_.push_back({-1, {WALK_IDLE, 0}, 0, 0, store_.keep(here_)});
        open_.push({0, 0});
        result_.closest_distance = distance();
        result_.closest = feet();
        while (!open_.empty() && result_.expansions < max_expansions && !result_.reached &&
               !result_.scene_lost) {
            const int index = open_.top().node;
            open_.pop();
            kept_.trim(store_);
            if (!reach(index)) continue;
            ++result_.expansions;
            expand(index);
        }
        result_.stored_bytes = store_.stored_bytes();
        result_.resident_megabytes = resident_megabytes();
        result_.stored_worlds = stored_worlds_;
    }

  private:
    const WalkGoal& goal_;
    WalkResult& result_;
    sf::FloatRect target_;
    sf::Vector2f aim_;
    const OpenSpaceDistance* distance_field_ = nullptr;
    Priority priority_;
    WorldStore store_;
    WorldSnapshot here_;
    WorldSnapshot scratch_;
    std::vector<Node> nodes_;
    std::priority_queue<Open> open_;
    std::unordered_set<std::uint64_t> seen_;
    KeptDrawables kept_;
    int stored_worlds_ = 1;

    static sf::Vector2f centre() {
        return {player->hit_box.left + player->hit_box.width / 2,
                player->hit_box.top + player->hit_box.height / 2};
    }

    float distance() const {
        const sf::Vector2f c = centre();
        const float open = distance_field_->at(c);
        return open < 1e8f ? open : std::hypot(aim_.x - c.x, aim_.y - c.y) + 1e4f;
    }

    bool at_waypoint() const {
        const sf::Vector2f c = centre();
        return !goal_.level_end && target_.left < c.x && c.x < target_.left + target_.width &&
               target_.top < c.y && c.y < target_.top + target_.height;
    }

    // Puts the scene at the node's moment: its nearest stored ancestor, then
    // the steps from there. False if those steps no longer play out (they
    // always do when restoring is exact).
    bool reach(int index) {
        std::vector<WalkStep> steps;
        int at = index;
        for (; nodes_[at].world < 0; at = nodes_[at].parent) steps.push_back(nodes_[at].step);
        store_.load(nodes_[at].world, scratch_);
        restore_world(scratch_);
        for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
            if (run_step(*s) != StepEnd::PLAYING) return false;
        }
        save_world(here_);
        if (nodes_[index].depth % STORE_EVERY == 0 && nodes_[index].world < 0) {
            nodes_[index].world = store_.keep(here_);
            ++stored_worlds_;
        }
        return true;
    }

    void expand(int index) {
        for (int a = 0; a <= WALK_ACTION_COUNT; ++a) {
            restore_world(here_);
            const WalkStep step = a == WALK_ACTION_COUNT
                                      ? WalkStep{WALK_IDLE, WAIT_TICKS}
                                      : WalkStep{static_cast<WalkAction>(a), STEP_TICKS};
            const StepEnd end = run_step(step);
            if (end == StepEnd::WON || (end == StepEnd::PLAYING && at_waypoint())) {
                result_.reached = true;
                result_.route = route_to(nodes_, index);
                result_.route.push_back(step);
                return;
            }
            if (engine().current_scene != SCENE_GAME) {
                // Left through a held zone's edge into the end: the scene and
                // everything the search saved in it is gone.
                result_.scene_lost = true;
                return;
            }
            if (end != StepEnd::PLAYING || !seen_.insert(key_of()).second) continue;
            const float d = distance();
            if (d < result_.closest_distance) {
                result_.closest_distance = d;
                result_.closest = feet();
            }
            const Node& parent = nodes_[index];
            const float time = parent.time + static_cast<float>(step.ticks) * WALK_DT;
            nodes_.push_back({index, step, time, parent.depth + 1});
            open_.push({priority_.of(d, time), static_cast<int>(nodes_.size() - 1)});
        }
    }
};

}  // namespace

long resident_megabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

StepEnd play_step(const WalkStep& step) {
    return run_step(step);
}

WalkResult search_route(const WalkGoal& goal, int max_expansions) {
    WalkResult result;
    if (goal.level_end && !end_trigger()) return result;
    {
        const SnapshotSession session;
        Search search(goal, result);
        search.run(max_expansions);
    }
    release_all_input();
    return result;
}

std::string describe(const std::vector<WalkStep>& route) {
    std::ostringstream out;
    for (const WalkStep& s : route) out << s.action << 'x' << s.ticks << ' ';
    return out.str();
}

}  // namespace fw::test
