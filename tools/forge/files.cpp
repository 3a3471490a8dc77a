/*
 * Reads whole files and writes only those whose content differs. Streams are binary, so bytes pass
 * through untouched. On an unreadable file read_text throws while read_bytes returns nothing,
 * which write_if_changed relies on when it compares.
 */
#include "files.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fw::forge {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool file_exists(const std::string& path) {
    return std::filesystem::is_regular_file(path);
}

std::vector<std::uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool write_if_changed(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The existence test matters for empty output: a missing file also reads as empty and would
    // otherwise count as unchanged.
    if (file_exists(path) && read_bytes(path) == bytes) return false;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // Write beside the target and rename, so a reader never sees half a file.
    const std::string tmp = path + ".part";
    {
        // The enclosing scope closes the stream, flushing its buffer, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + path);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    std::filesystem::rename(tmp, path);
    return true;
}

}  // namespace fw::forge
