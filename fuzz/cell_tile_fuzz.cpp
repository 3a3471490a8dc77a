// Fuzz target: the level pictures' tile decoder on raw bytes. Any input must
// be decoded or refused without reading or writing past what it was given;
// whatever decodes must come back the same through the encoder.
#include <cstdint>
#include <vector>

#include "core/cell_tile_format.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fw::CellTileSize> tile = fw::cell_tile_size(data, size);
    // The game only decodes a tile of the size its stamp gives; here any size
    // up to a mebipixel, so that each input stays quick.
    if (!tile || std::size_t(tile->width) * tile->height > (1u << 20)) return 0;
    const std::size_t pixels = std::size_t(tile->width) * tile->height;
    std::vector<std::uint8_t> rgba(pixels * 4);
    std::vector<std::uint8_t> kinds(std::size_t(fw::cell_code::cell_columns(tile->width)) *
                                    fw::cell_code::cell_rows(tile->height));
    if (!fw::decode_cell_tile(data, size, rgba.data(), kinds.data())) return 0;
    const std::vector<std::uint8_t> again =
        fw::encode_cell_tile(rgba.data(), tile->width, tile->height, tile->width);
    std::vector<std::uint8_t> rgba_again(rgba.size()), kinds_again(kinds.size());
    if (!fw::decode_cell_tile(again.data(), again.size(), rgba_again.data(), kinds_again.data()))
        __builtin_trap();
    if (rgba_again != rgba) __builtin_trap();
    return 0;
}
