// The files the game writes ("Game.sav" and the slot files): each is replaced
// whole through a temporary file renamed into place, so a crash part-way
// never leaves a torn file, and both are flushed to the disk (the file before
// the rename, its folder after it) so a power cut leaves the old or the new
// file too. The temporary file is a hidden name in the working directory,
// where no slot listing looks and no slot name can collide with it.
//
// Only regular files are ever read: a pipe, a device or a folder under a
// save file's name reads as no file at all, without blocking on it. Nothing
// is written, renamed, removed or listed in a folder that lies outside the
// game's folder (the working directory), whatever symbolic link leads there.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fw {

// Why a storage step failed, in the terms the player is told.
enum class StoreFault : int {
    NONE = 0,
    DISK_FULL,
    READ_ONLY,       // a read-only file system
    NO_PERMISSION,   // a folder or file the game may not change
    NOT_A_FOLDER,    // "Saves" (or a folder on the way) is something else
    OUTSIDE_FOLDER,  // a link would lead the write out of the game's folder
    DISK_ERROR,      // anything else the system refuses
    NO_DATA_FOLDER,  // the game has no folder of its own to write in
};

constexpr bool stored(StoreFault fault) {
    return fault == StoreFault::NONE;
}
StoreFault fault_from_errno(int error_number);
StoreFault fault_from_error(const std::error_code& error);

// While off (a replay plays), no file is written or removed: the writes
// below do nothing and report no fault.
void allow_file_writes(bool allowed);
bool file_writes_allowed();
// When the game has no folder of its own (an installed game whose data
// folder cannot be made), every write, rename, removal and new folder below
// is refused with NO_DATA_FOLDER, so nothing lands in whatever folder it runs
// from; false lifts that.
void refuse_file_writes(bool refused);

// Writes bytes to path through the temporary file. On any failure the old
// file stays as it was and the fault says why.
StoreFault write_file_atomically(const std::string& path, const std::uint8_t* bytes,
                                 std::size_t size);
// Makes a folder when nothing is under its name (in a folder that is there).
StoreFault make_folder(const std::string& path);
// Renames a file within the game's folder (the new name is replaced).
StoreFault rename_file(const std::string& from, const std::string& to);
// Removes a file (a link itself, never what it leads to); a file already
// gone is no fault.
StoreFault remove_file(const std::string& path);

// The regular files of a folder (no links, folders or special files), in the
// folder's own order. A missing folder holds none; a folder that leads out of
// the game's folder lists none and the fault says so.
struct FolderListing {
    std::vector<std::filesystem::directory_entry> files;
    StoreFault fault = StoreFault::NONE;
};
FolderListing list_regular_files(const std::string& folder);

// Reads at most max_size bytes of a regular file; empty when there is none
// (missing, unreadable, or a pipe, device or folder).
std::vector<std::uint8_t> read_file_prefix(const std::string& path, std::size_t max_size);
// The temporary file this process writes through.
std::string temporary_file_path();
// Removes the temporary files that runs killed part-way left behind.
void remove_stale_temporary_files();

// The system calls the store makes, so a test can record their order or
// make one of them fail (a full disk) and a benchmark can leave out the
// flushes to weigh them.
struct StoreCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};
// The calls in use; the real ones unless something swapped them.
StoreCalls& store_calls();
StoreCalls system_store_calls();

}  // namespace fw
