#include "core/file_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace fw {

namespace {

namespace fs = std::filesystem;

// The process id keeps two games started in one folder off each other's file.
constexpr std::string_view TEMPORARY_PREFIX = ".ferrowend-";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr mode_t NEW_FILE_MODE = 0644;

struct ErrnoFault {
    int error_number;
    StoreFault fault;
};
constexpr std::array<ErrnoFault, 9> ERRNO_FAULTS = {{
    {ENOSPC, StoreFault::DISK_FULL},
    {EDQUOT, StoreFault::DISK_FULL},
    {EFBIG, StoreFault::DISK_FULL},
    {EROFS, StoreFault::READ_ONLY},
    {EACCES, StoreFault::NO_PERMISSION},
    {EPERM, StoreFault::NO_PERMISSION},
    {ENOTDIR, StoreFault::NOT_A_FOLDER},
    {EISDIR, StoreFault::NOT_A_FOLDER},
    {ELOOP, StoreFault::OUTSIDE_FOLDER},
}};

bool writes_allowed = true;
bool writes_refused = false;

bool temporary_name(const std::string& name) {
    return name.size() > TEMPORARY_PREFIX.size() + TEMPORARY_SUFFIX.size() &&
           name.starts_with(TEMPORARY_PREFIX) && name.ends_with(TEMPORARY_SUFFIX);
}

StoreFault last_fault() {
    return fault_from_errno(errno);
}

// Closes fd and gives the fault of the first failed step (or of the close).
StoreFault close_after(int fd, StoreFault fault) {
    const bool closed = store_calls().close(fd) == 0;
    if (!stored(fault)) return fault;
    return closed ? StoreFault::NONE : last_fault();
}

StoreFault write_all(int fd, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = store_calls().write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? last_fault() : StoreFault::DISK_FULL;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return StoreFault::NONE;
}

// The temporary file, complete and on the disk. Whatever was left under its
// name goes first, and O_EXCL | O_NOFOLLOW make a fresh file of it: a link
// planted there is never written through.
StoreFault write_flushed(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    ::unlink(path.c_str());
    const int fd = store_calls().open(
        path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NEW_FILE_MODE);
    if (fd < 0) return last_fault();
    StoreFault fault = write_all(fd, bytes, size);
    if (stored(fault) && store_calls().fsync(fd) != 0) fault = last_fault();
    return close_after(fd, fault);
}

fs::path folder_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Whether the folder, with every link on the way followed, is the game's
// folder or lies inside it: the one gate of every step that changes or lists
// files.
StoreFault check_inside_game_folder(const fs::path& folder) {
    std::error_code error;
    const fs::path game = fs::canonical(".", error);
    if (error) return fault_from_error(error);
    const fs::path target = fs::canonical(folder, error);
    if (error) return fault_from_error(error);
    const auto [game_end, target_end] =
        std::mismatch(game.begin(), game.end(), target.begin(), target.end());
    return game_end == game.end() ? StoreFault::NONE : StoreFault::OUTSIDE_FOLDER;
}

StoreFault check_folder_of(const std::string& path) {
    return check_inside_game_folder(folder_of(path));
}

// Makes the rename itself survive a power cut.
void flush_folder(const fs::path& folder) {
    const int fd = store_calls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    store_calls().fsync(fd);
    store_calls().close(fd);
}

// Whether a step that changes files may go ahead; when not, the fault to
// give (none in a playback, which writes nothing on purpose).
std::optional<StoreFault> held_back() {
    if (!writes_allowed) return StoreFault::NONE;
    if (writes_refused) return StoreFault::NO_DATA_FOLDER;
    return std::nullopt;
}

int system_open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

StoreCalls& current_calls() {
    static StoreCalls calls = system_store_calls();
    return calls;
}

}  // namespace

StoreFault fault_from_errno(int error_number) {
    const auto* match =
        std::find_if(ERRNO_FAULTS.begin(), ERRNO_FAULTS.end(),
                     [&](const ErrnoFault& e) { return e.error_number == error_number; });
    return match == ERRNO_FAULTS.end() ? StoreFault::DISK_ERROR : match->fault;
}

StoreFault fault_from_error(const std::error_code& error) {
    if (!error) return StoreFault::NONE;
    return error.category() == std::generic_category() || error.category() == std::system_category()
               ? fault_from_errno(error.value())
               : StoreFault::DISK_ERROR;
}

StoreCalls system_store_calls() {
    return {system_open, ::write, ::fsync, ::close, std::rename};
}

StoreCalls& store_calls() {
    return current_calls();
}

std::string temporary_file_path() {
    return std::string(TEMPORARY_PREFIX) + std::to_string(getpid()) + std::string(TEMPORARY_SUFFIX);
}

void allow_file_writes(bool allowed) {
    writes_allowed = allowed;
}

bool file_writes_allowed() {
    return writes_allowed;
}

void refuse_file_writes(bool refused) {
    writes_refused = refused;
}

StoreFault write_file_atomically(const std::string& path, const std::uint8_t* bytes,
                                 std::size_t size) {
    if (const auto held = held_back()) return *held;
    if (const StoreFault outside = check_folder_of(path); !stored(outside)) return outside;
    const std::string temporary = temporary_file_path();
    StoreFault fault = write_flushed(temporary, bytes, size);
    if (stored(fault) && store_calls().rename(temporary.c_str(), path.c_str()) != 0)
        fault = last_fault();
    if (!stored(fault)) {
        ::unlink(temporary.c_str());
        return fault;
    }
    // The new file is in place; a folder that cannot be flushed (some file
    // systems refuse) only loses the power-cut promise, not the save.
    flush_folder(folder_of(path));
    return StoreFault::NONE;
}

StoreFault make_folder(const std::string& path) {
    if (const auto held = held_back()) return *held;
    std::error_code error;
    // Whatever is there already (a folder, or a file in the way) is left for
    // the step into it to tell.
    if (fs::symlink_status(path, error).type() != fs::file_type::not_found) return StoreFault::NONE;
    if (const StoreFault outside = check_folder_of(path); !stored(outside)) return outside;
    fs::create_directory(path, error);
    return fault_from_error(error);
}

StoreFault rename_file(const std::string& from, const std::string& to) {
    if (const auto held = held_back()) return *held;
    StoreFault outside = check_folder_of(from);
    if (stored(outside)) outside = check_folder_of(to);
    if (!stored(outside)) return outside;
    std::error_code error;
    fs::rename(from, to, error);
    return fault_from_error(error);
}

StoreFault remove_file(const std::string& path) {
    if (const auto held = held_back()) return *held;
    if (const StoreFault outside = check_folder_of(path); !stored(outside)) return outside;
    std::error_code error;
    fs::remove(path, error);
    return fault_from_error(error);
}

FolderListing list_regular_files(const std::string& folder) {
    FolderListing listing;
    std::error_code error;
    if (fs::symlink_status(folder, error).type() == fs::file_type::not_found) return listing;
    listing.fault = check_inside_game_folder(folder);
    if (!stored(listing.fault)) return listing;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->symlink_status(ignored).type() == fs::file_type::regular)
            listing.files.push_back(*it);
    }
    return listing;
}

std::vector<std::uint8_t> read_file_prefix(const std::string& path, std::size_t max_size) {
    // O_NONBLOCK: opening a pipe returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat status {};
    std::vector<std::uint8_t> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.resize(max_size);
        std::size_t filled = 0;
        while (filled < max_size) {
            const ssize_t got = ::read(fd, bytes.data() + filled, max_size - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        bytes.resize(filled);
    }
    ::close(fd);
    return bytes;
}

void remove_stale_temporary_files() {
    if (held_back()) return;
    std::error_code error;
    for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        if (!temporary_name(it->path().filename().string())) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

}  // namespace fw
