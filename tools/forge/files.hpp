// File reading and change-only writing: unchanged outputs keep their bytes
// and their modification time, so nothing downstream rebuilds needlessly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw::forge {

std::string read_text(const std::string& path);  // throws when unreadable
bool file_exists(const std::string& path);
// Writes bytes to path (creating folders) unless the file already holds
// exactly these bytes. Returns true when it wrote.
bool write_if_changed(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> read_bytes(const std::string& path);  // empty when unreadable

}  // namespace fw::forge
