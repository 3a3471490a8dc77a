// How the program asks the C library to manage its heap.
#pragma once

namespace fw {

// Blocks of a mebibyte or more (decoded pictures, their tiles, the picture
// decoder's buffers) are mapped for themselves and unmapped when freed.
// Left to itself, glibc raises its mapping threshold after the first such
// block is freed and serves the later ones from the heaps of the threads that
// ask, which keep the pages: every level start then added to the resident
// size, and the decoding threads' heaps raised its peak.
void hand_large_blocks_back();

}  // namespace fw
