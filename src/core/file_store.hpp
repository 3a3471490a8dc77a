// The files the game writes ("Game.sav" and the slot files): each is replaced
// whole through a temporary file renamed into place, so a crash part-way
// never leaves a torn file. The temporary file is a hidden name in the
// working directory, where no slot listing looks and no slot name can
// collide with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// Writes bytes to path through the temporary file. Returns false, leaving
// the old file as it was, when any step fails.
bool write_file_atomically(const std::string& path, const std::uint8_t* bytes, std::size_t size);
// Reads at most max_size bytes of a file; empty when it cannot be opened.
std::vector<std::uint8_t> read_file_prefix(const std::string& path, std::size_t max_size);
// The temporary file this process writes through.
std::string temporary_file_path();
// Removes the temporary files that runs killed part-way left behind.
void remove_stale_temporary_files();

}  // namespace fw
