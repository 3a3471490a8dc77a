// Fuzz target: the replay reader on raw bytes. Any input must be read or
// refused with a reason, in memory bounded by its size; whatever it reads
// must write back to a file that reads the same.
#include <cstdint>

#include "core/replay_format.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fw::ReplayRead read = fw::decode_replay(data, size);
    if (!read.replay) {
        if (read.error.empty()) __builtin_trap();
        return 0;
    }
    // Every frame takes at least one byte of the input.
    if (read.replay->frames.size() > size) __builtin_trap();
    const std::vector<std::uint8_t> again = fw::encode_replay(*read.replay);
    const fw::ReplayRead reread = fw::decode_replay(again.data(), again.size());
    if (!reread.replay || !(*reread.replay == *read.replay)) __builtin_trap();
    return 0;
}
