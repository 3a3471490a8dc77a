// Moments of a running game scene, saved and restored, so a search can try
// many futures from one moment and a replay from a fresh start repeats
// exactly what it saw. A snapshot holds every scene record that play changes
// (as bytes), the random generator and the render list; a store keeps many
// snapshots compactly by keeping each distinct piece once.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "support/render_moment.hpp"

namespace fw::test {

// A handle's eight bytes as one number, as the records hold them.
inline std::uint64_t handle_key(RenderHandle h) {
    std::uint64_t key = 0;
    std::memcpy(&key, &h, sizeof key);
    return key;
}

struct WorldSnapshot {
    std::vector<std::string> records;  // one per row of the record table
    RenderMoment drawn;
};

// While a session lives, removed drawables are kept, so snapshots taken in it
// can be restored, and the scene's one-shot sounds are silent; its end
// destroys what was kept.
class SnapshotSession {
  public:
    SnapshotSession();
    ~SnapshotSession();
    SnapshotSession(const SnapshotSession&) = delete;
    SnapshotSession& operator=(const SnapshotSession&) = delete;
};

// How many scene records the snapshot knows of, kept or left out on purpose:
// a new record of the game scene must be one or the other.
std::size_t game_scene_record_count();

// The scene as it is now (out's storage is reused).
void save_world(WorldSnapshot& out);
void restore_world(const WorldSnapshot& world);

// Many snapshots, each distinct record, node order and drawable state stored
// once: neighbouring moments of a search share almost everything.
class WorldStore {
  public:
    int keep(const WorldSnapshot& world);
    void load(int id, WorldSnapshot& out) const;
    // Whether a kept snapshot shows this drawable (the others may be destroyed).
    bool shows(RenderHandle handle) const { return shown_.count(handle_key(handle)) != 0; }
    std::size_t stored_bytes() const { return bytes_; }

  private:
    struct Stored {
        std::vector<std::uint32_t> records;
        std::uint32_t order = 0;
        std::vector<std::uint32_t> states;
    };
    std::uint32_t intern(std::string_view bytes, bool is_order);

    std::deque<std::string> pieces_;  // stable addresses for the index's keys
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::vector<Stored> worlds_;
    std::unordered_set<std::uint64_t> shown_;
    std::size_t bytes_ = 0;
};

}  // namespace fw::test
