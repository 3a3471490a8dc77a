// The build's version id, written into every replay: a replay from another
// build may play differently, and the id says which build made it.
#pragma once

namespace fw {

inline constexpr const char* BUILD_ID = "Ferrowend 1.0";

}  // namespace fw
