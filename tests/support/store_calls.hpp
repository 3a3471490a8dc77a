// Recording and failing the file store's system calls: a test sees the order
// of opens, writes, flushes and renames, or makes one call fail as a full or
// read-only disk would.
#pragma once

#include <string>
#include <vector>

#include "core/file_store.hpp"

namespace fw::test {

// One call the store made: "open PATH", "write FD", "fsync FD", "close FD"
// or "rename FROM TO", with the descriptor the open returned as FD.
struct StoreCall {
    std::string name;
    std::string path;  // the path the descriptor was opened on (for rename: the target)
};

// While alive, every store call goes through it (and on to the system),
// except the call named by fail_call, which fails with fail_errno.
class StoreCallRecorder {
  public:
    StoreCallRecorder();
    ~StoreCallRecorder();
    StoreCallRecorder(const StoreCallRecorder&) = delete;
    StoreCallRecorder& operator=(const StoreCallRecorder&) = delete;

    void fail(const std::string& call, int error_number);
    // Each write takes at most most_bytes, as a system may, and the first
    // `interruptions` writes are interrupted by a signal before they write.
    void split_writes(std::size_t most_bytes, int interruptions);
    const std::vector<StoreCall>& calls() const;
    // Index of the first call with that name on that path, or -1.
    int first(const std::string& name, const std::string& path) const;

  private:
    StoreCalls saved_;
};

}  // namespace fw::test
