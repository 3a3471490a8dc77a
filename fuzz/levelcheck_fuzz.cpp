// Fuzz target: levelcheck's analysis on every map the reader accepts, under
// the rules of the level the input's length picks (or of no level). A map
// maker's tool must report any map, never abort or hang.
#include <cstdint>
#include <cstdio>
#include <string>

#include "check.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The summary and the route search print as they go; only findings matter here.
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fw::MapShape shape;
    const auto map = fw::parse_map(text, &shape);
    if (!map) return 0;
    const int level_index = static_cast<int>(size % (fw::LEVEL_COUNT + 1)) - 1;
    const auto level = fw::check::make_checked_level(*map, level_index);
    fw::check::print_summary(level);
    fw::check::check_level(shape, level, "", "Assets/Sprites");
    return 0;
}
