/*
 * Keeps one process-wide path and installs a map reader that ignores its argument and reads that
 * path; an empty path uninstalls it.
 */
#include "support/level_maps.hpp"

#include "game/level_start.hpp"

namespace fw::test {

namespace {

std::string& map_path() {
    static std::string path;
    return path;
}

std::optional<MapDocument> read_chosen_map(int) {
    return read_map(map_path());
}

}  // namespace

void use_level_map(const std::string& path) {
    map_path() = path;
    set_level_map_reader(path.empty() ? nullptr : read_chosen_map);
}

}  // namespace fw::test
