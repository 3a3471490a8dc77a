// The band: each instrument renders one note (or drum hit) to samples.
#pragma once

#include <string>

#include "synth.hpp"

namespace fw::forge {

// seconds is the held length; the result is longer by the release.
// Throws for an unknown instrument name.
Samples play_note(const std::string& instrument, double hz, double seconds, Rng& rng);
Samples play_drum(char drum, Rng& rng);

}  // namespace fw::forge
