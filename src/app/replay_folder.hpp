// Where finished attempts are kept: Replays/ in the game's working folder,
// the last KEPT_ATTEMPTS attempts and the best won attempt of each level and
// slot (the shortest play), within a size budget and never when the disk is
// nearly full. A write that fails loses that replay and nothing else.
#pragma once

#include <cstdint>
#include <string>

#include "game/attempt_record.hpp"

namespace fw {

inline constexpr const char* REPLAYS_FOLDER = "Replays";
constexpr int KEPT_ATTEMPTS = 20;
constexpr int KEPT_BEST = 40;                           // best runs over all levels and slots
constexpr std::uintmax_t REPLAYS_BUDGET = 64u << 20;    // bytes the folder may hold
constexpr std::uintmax_t FREE_SPACE_KEPT = 256u << 20;  // left free on the disk

// Stores a finished attempt in folder; false when nothing was written.
bool store_attempt(const FinishedAttempt& attempt, const std::string& folder = REPLAYS_FOLDER);

}  // namespace fw
