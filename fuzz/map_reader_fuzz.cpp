// Fuzz target: the map reader on raw bytes. Any input must give a document
// or none, in time and memory bounded by its size.
#include <cstdint>
#include <string_view>

#include "level/map_reader.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto doc = fw::parse_map({reinterpret_cast<const char*>(data), size});
    // Every record read came from the text, so none can outnumber its bytes.
    if (doc && doc->layers.size() > size) __builtin_trap();
    return 0;
}
