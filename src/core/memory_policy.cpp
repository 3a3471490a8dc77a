/*
 * Fixes glibc's mmap threshold at 1 MiB, which also stops its automatic adjustment.
 */
#include "core/memory_policy.hpp"

#include <malloc.h>

namespace fw {

namespace {
constexpr int LARGE_BLOCK = 1 << 20;
}  // namespace

void hand_large_blocks_back() {
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
}

}  // namespace fw
