#include "core/file_store.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace fw {

namespace {

namespace fs = std::filesystem;

// The process id keeps two games started in one folder off each other's file.
constexpr std::string_view TEMPORARY_PREFIX = ".ferrowend-";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

bool temporary_name(const std::string& name) {
    return name.size() > TEMPORARY_PREFIX.size() + TEMPORARY_SUFFIX.size() &&
           name.starts_with(TEMPORARY_PREFIX) && name.ends_with(TEMPORARY_SUFFIX);
}

bool write_whole(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    file.close();
    return !file.fail();
}

}  // namespace

std::string temporary_file_path() {
    return std::string(TEMPORARY_PREFIX) + std::to_string(getpid()) + std::string(TEMPORARY_SUFFIX);
}

bool write_file_atomically(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    const std::string temporary = temporary_file_path();
    if (write_whole(temporary, bytes, size) && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

std::vector<std::uint8_t> read_file_prefix(const std::string& path, std::size_t max_size) {
    std::vector<std::uint8_t> bytes(max_size);
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(max_size));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

void remove_stale_temporary_files() {
    std::error_code error;
    for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        if (!temporary_name(it->path().filename().string())) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

}  // namespace fw
