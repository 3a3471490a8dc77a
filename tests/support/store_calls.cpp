/*
 * Replaces the file store's table of system calls with functions that log each call and then fail
 * it or pass it on to the earlier table. Those are free functions with no object to refer to, so
 * the log, the faults and the earlier table sit in one static Recording. Only one recorder may
 * therefore live at a time: a second would clear the log and take the recording functions for the
 * real ones, which would then call themselves.
 */
#include "support/store_calls.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

namespace fw::test {

namespace {

struct Recording {
    std::vector<StoreCall> calls;
    std::map<int, std::string> open_paths;
    std::string fail_call;
    int fail_errno = 0;
    std::size_t most_written = 0;  // 0: no limit
    int interruptions = 0;
    StoreCalls real{};
};

Recording& recording() {
    static Recording r;
    return r;
}

// The fault is not used up: later calls of that name fail too, until fail() names another.
bool failing(const std::string& name) {
    if (recording().fail_call != name) return false;
    errno = recording().fail_errno;
    return true;
}

std::string path_of(int fd) {
    const auto it = recording().open_paths.find(fd);
    return it == recording().open_paths.end() ? std::string() : it->second;
}

int record_open(const char* path, int flags, mode_t mode) {
    // Logged before the fault check, so failed calls appear in the log as well.
    recording().calls.push_back({"open", path});
    if (failing("open")) return -1;
    const int fd = recording().real.open(path, flags, mode);
    if (fd >= 0) recording().open_paths[fd] = path;
    return fd;
}

ssize_t record_write(int fd, const void* bytes, std::size_t size) {
    recording().calls.push_back({"write", path_of(fd)});
    if (failing("write")) return -1;
    Recording& r = recording();
    if (r.interruptions > 0) {
        --r.interruptions;
        errno = EINTR;
        return -1;
    }
    // After split_writes(4, 2), a caller that retries and resumes needs five calls for 10 bytes:
    // two interrupted, then 4, 4 and 2.
    return r.real.write(fd, bytes, r.most_written ? std::min(size, r.most_written) : size);
}

int record_fsync(int fd) {
    recording().calls.push_back({"fsync", path_of(fd)});
    if (failing("fsync")) return -1;
    return recording().real.fsync(fd);
}

int record_close(int fd) {
    // Looks up the path before the entry is erased; the system may give the same number to the
    // next open.
    recording().calls.push_back({"close", path_of(fd)});
    recording().open_paths.erase(fd);
    return recording().real.close(fd);
}

int record_rename(const char* from, const char* to) {
    recording().calls.push_back({"rename", to});
    if (failing("rename")) return -1;
    return recording().real.rename(from, to);
}

}  // namespace

StoreCallRecorder::StoreCallRecorder() : saved_(store_calls()) {
    recording() = Recording{};
    // Set after the reset above, which would otherwise wipe it.
    recording().real = saved_;
    store_calls() = {record_open, record_write, record_fsync, record_close, record_rename};
}

StoreCallRecorder::~StoreCallRecorder() {
    store_calls() = saved_;
}

void StoreCallRecorder::fail(const std::string& call, int error_number) {
    recording().fail_call = call;
    recording().fail_errno = error_number;
}

void StoreCallRecorder::split_writes(std::size_t most_bytes, int interruptions) {
    recording().most_written = most_bytes;
    recording().interruptions = interruptions;
}

const std::vector<StoreCall>& StoreCallRecorder::calls() const {
    return recording().calls;
}

// Comparing two indexes shows the order of calls, such as an fsync before the rename; a rename is
// found by its target path.
int StoreCallRecorder::first(const std::string& name, const std::string& path) const {
    const auto& calls = recording().calls;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].name == name && calls[i].path == path) return static_cast<int>(i);
    return -1;
}

}  // namespace fw::test
