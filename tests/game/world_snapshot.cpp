#include "world_snapshot.hpp"

#include <array>
#include <cstring>
#include <type_traits>

#include "bosses/boss.hpp"
#include "combat/effects.hpp"
#include "combat/game_sounds.hpp"
#include "combat/projectiles.hpp"
#include "combat/weapon_state.hpp"
#include "core/engine.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "enemies/pathfinding.hpp"
#include "enemies/roster.hpp"
#include "game/camera.hpp"
#include "game/game_scene.hpp"
#include "game/hud.hpp"
#include "game/pause.hpp"
#include "game/player.hpp"
#include "level/elevators.hpp"
#include "level/level.hpp"
#include "support/nav_snapshot.hpp"

namespace fw::test {

namespace {

// Appends plain records, arrays of them, vectors and pools as bytes.
struct Writer {
    std::string& out;
    template <class T>
    void operator()(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "stored as bytes");
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <class T>
    void operator()(const std::vector<T>& values) {
        (*this)(values.size());
        for (const T& v : values) (*this)(v);
    }
    // Only the live records: the rest of a pool is always cleared.
    template <class T, int N>
    void operator()(const Pool<T, N>& pool) {
        (*this)(pool.count);
        for (const T& v : pool) (*this)(v);
    }
};

// Reads back what Writer wrote, in the same order.
struct Reader {
    std::string_view in;
    template <class T>
    void operator()(T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "stored as bytes");
        std::memcpy(&value, in.data(), sizeof value);
        in.remove_prefix(sizeof value);
    }
    template <class T>
    void operator()(std::vector<T>& values) {
        std::size_t size = 0;
        (*this)(size);
        values.resize(size);
        for (T& v : values) (*this)(v);
    }
    template <class T, int N>
    void operator()(Pool<T, N>& pool) {
        (*this)(pool.count);
        for (T& v : pool) (*this)(v);
        for (int i = pool.count; i < N; ++i) pool.items[i] = T{};
    }
};

// The fields of the records that are not plain bytes as a whole, listed
// once for both directions.
template <class Io>
void level_fields(Io& io, LevelState& l) {
    io(l.level_boxes);
    io(l.level_pickups);
    io(l.level_presses);
    io(l.level_jets);
    io(l.conveyor_animation);
}

template <class Io>
void enemy_fields(Io& io, EnemyState& e) {
    io(e.enemy_stats);
    io(e.enemies);
    io(e.engaged_enemy_count);
}

template <class Io>
void projectile_fields(Io& io, ProjectileState& p) {
    io(p.player_bullets);
    io(p.hostile_bullets);
    io(p.mi_steel_shots);
    io(p.grenades);
    io(p.explosions);
    io(p.explosion_template);
}

// Field by field: the record's padding bytes are new in every copy the
// path searches hand out, and equal moments must give equal bytes.
template <class Io>
void nav_fields(Io& io, NavSnapshot& n) {
    io(n.zone_built);
    io(n.nav_zone);
    io(n.search_allowed);
    for (KindFlood& f : n.floods) {
        io(f.flooded);
        io(f.target);
        io(f.footprint);
    }
}

template <class Io>
void settings_fields(Io& io, Settings& s) {
    io(s.score);
    io(s.progress);
}

// A new field in one of these records must be listed above.
static_assert(sizeof(EnemyState) ==
              sizeof(std::array<EnemyStats, ENEMY_KIND_COUNT>) + sizeof(std::vector<Enemy>) + 8);
static_assert(sizeof(KindFlood) == 4 + sizeof(GridPoint) + sizeof(Footprint));
// (the search flags rounded up to the four-byte alignment of the floods)
static_assert(sizeof(NavSnapshot) == 4 + sizeof(sf::FloatRect) + (ENEMY_KIND_COUNT + 3) / 4 * 4 +
                                         sizeof(KindFlood) * ENEMY_KIND_COUNT);

// One row per record that play changes; each is saved as its own piece, so
// a store keeps a record once for as long as it does not change.
struct RecordRow {
    void (*save)(Writer&);
    void (*restore)(Reader&);
};

const std::array<RecordRow, 15> RECORDS = {{
    {[](Writer& w) { w(*player); }, [](Reader& r) { r(*player); }},
    {[](Writer& w) { w(player_timers); }, [](Reader& r) { r(player_timers); }},
    {[](Writer& w) { w(weapon); }, [](Reader& r) { r(weapon); }},
    {[](Writer& w) { w(*camera); }, [](Reader& r) { r(*camera); }},
    {[](Writer& w) { w(*game_scene); }, [](Reader& r) { r(*game_scene); }},
    {[](Writer& w) { w(*elevator_set); }, [](Reader& r) { r(*elevator_set); }},
    {[](Writer& w) { level_fields(w, *level); }, [](Reader& r) { level_fields(r, *level); }},
    {[](Writer& w) { enemy_fields(w, *enemy_state); },
     [](Reader& r) { enemy_fields(r, *enemy_state); }},
    // The path searches' grids follow from a few values; restoring them
    // floods again only what differs.
    {[](Writer& w) {
         NavSnapshot s = save_nav_state();
         nav_fields(w, s);
     },
     [](Reader& r) {
         NavSnapshot s;
         nav_fields(r, s);
         restore_nav_state(s);
     }},
    {[](Writer& w) { projectile_fields(w, *projectiles); },
     [](Reader& r) { projectile_fields(r, *projectiles); }},
    {[](Writer& w) { w(*effects); }, [](Reader& r) { r(*effects); }},
    {[](Writer& w) { w(*boss_state); }, [](Reader& r) { r(*boss_state); }},
    {[](Writer& w) { settings_fields(w, settings); },
     [](Reader& r) { settings_fields(r, settings); }},
    {[](Writer& w) { w(save_random()); },
     [](Reader& r) {
         RandomState s;
         r(s);
         restore_random(s);
     }},
    {[](Writer& w) { w(engine().world_zoom); }, [](Reader& r) { r(engine().world_zoom); }},
}};

// The game scene's records: those play changes, kept by a row above, and
// those it never changes while a walk runs (the pause overlay, the silenced
// sound table, the HUD's handles), left out.
const std::array<const SceneScopedBase*, 13> GAME_SCENE_RECORDS = {{
    &player, &camera, &game_scene, &elevator_set, &level, &enemy_state, &nav_state, &projectiles,
    &effects, &boss_state,            // kept
    &pause_menu, &game_sounds, &hud,  // left out
}};

template <class T>
std::string_view bytes_of(const std::vector<T>& values) {
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

}  // namespace

std::size_t game_scene_record_count() {
    return GAME_SCENE_RECORDS.size();
}

SnapshotSession::SnapshotSession() {
    keep_removed_drawables(true);
    // Tries are silent: sounds change nothing of where the player goes, a
    // sound's handle would differ between two plays of the same moment, and
    // starting thousands of them would dominate a search's time. A replay
    // from a fresh start plays them.
    for (SoundSlot& slot : game_sounds->slots) slot.buffer = nullptr;
    player->walk_sound = nullptr;
}

SnapshotSession::~SnapshotSession() {
    keep_removed_drawables(false);
}

void save_world(WorldSnapshot& out) {
    out.records.resize(RECORDS.size());
    for (std::size_t i = 0; i < RECORDS.size(); ++i) {
        out.records[i].clear();
        Writer w{out.records[i]};
        RECORDS[i].save(w);
    }
    save_render_list(out.drawn);
}

void restore_world(const WorldSnapshot& world) {
    for (std::size_t i = 0; i < RECORDS.size(); ++i) {
        Reader r{world.records[i]};
        RECORDS[i].restore(r);
    }
    restore_render_list(world.drawn.order, world.drawn.states);
}

std::uint32_t WorldStore::intern(std::string_view bytes, bool is_order) {
    auto found = index_.find(bytes);
    if (found != index_.end()) return found->second;
    const auto id = static_cast<std::uint32_t>(pieces_.size());
    pieces_.emplace_back(bytes);
    index_.emplace(pieces_.back(), id);
    bytes_ += bytes.size();
    if (is_order) {
        std::vector<NodePlace> refs(bytes.size() / sizeof(NodePlace));
        std::memcpy(refs.data(), bytes.data(), bytes.size());
        for (const NodePlace& ref : refs) shown_.insert(handle_key(ref.handle));
    }
    return id;
}

int WorldStore::keep(const WorldSnapshot& world) {
    Stored s;
    for (const std::string& r : world.records) s.records.push_back(intern(r, false));
    s.order = intern(bytes_of(world.drawn.order), true);
    s.states.reserve(world.drawn.states.size());
    for (const DrawnState& d : world.drawn.states) {
        s.states.push_back(intern({reinterpret_cast<const char*>(&d), sizeof d}, false));
    }
    bytes_ += (s.records.size() + s.states.size()) * sizeof(std::uint32_t);
    worlds_.push_back(std::move(s));
    return static_cast<int>(worlds_.size() - 1);
}

void WorldStore::load(int id, WorldSnapshot& out) const {
    const Stored& s = worlds_[static_cast<std::size_t>(id)];
    out.records.resize(s.records.size());
    for (std::size_t i = 0; i < s.records.size(); ++i) out.records[i] = pieces_[s.records[i]];
    const std::string& order = pieces_[s.order];
    out.drawn.order.resize(order.size() / sizeof(NodePlace));
    std::memcpy(out.drawn.order.data(), order.data(), order.size());
    out.drawn.states.resize(s.states.size());
    for (std::size_t i = 0; i < s.states.size(); ++i) {
        std::memcpy(&out.drawn.states[i], pieces_[s.states[i]].data(), sizeof(DrawnState));
    }
}

}  // namespace fw::test
