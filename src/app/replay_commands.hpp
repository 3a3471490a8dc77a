// `ferrowend --replay FILE` and `ferrowend --verify FILE`: play a recorded
// attempt in the window as it was played (Escape leaves), or through the
// same frame without drawing, sound or pacing. Both print one line and
// return the exit code: 0 when every check matched to the end, 3 when one
// differed, 2 when the file cannot be read.
#pragma once

#include <string>

namespace fw {

constexpr int EXIT_MATCHED = 0;
constexpr int EXIT_UNREADABLE = 2;
constexpr int EXIT_DIVERGED = 3;

enum class ReplayMode { SHOW, VERIFY };

// path is read; shown names it in the line printed.
int run_replay_command(ReplayMode mode, const std::string& path, const std::string& shown);

}  // namespace fw
