// Live and peak heap bytes of this test program, counted by its replacement
// of the global allocation functions, so a test can bound what a call costs.
#pragma once

#include <cstddef>

namespace fw::test {

// Bytes allocated through operator new and not yet freed.
std::size_t heap_live_bytes();
// Starts a new peak measurement from the bytes live now.
void reset_heap_peak();
// The most bytes live at once since the last reset_heap_peak().
std::size_t heap_peak_bytes();

}  // namespace fw::test
