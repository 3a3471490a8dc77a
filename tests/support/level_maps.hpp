// Playing a map of the test's own under a level's rules: the game scene's
// level start then reads this file instead of the level's own map (the
// level's pictures, music and rules still follow current_level).
#pragma once

#include <string>

namespace fw::test {

// An empty path gives every level its own map back.
void use_level_map(const std::string& path);

}  // namespace fw::test
