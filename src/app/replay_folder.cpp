/*
 * Writes a finished attempt as a numbered file, copies a win over the best run of its level and
 * slot when it is faster, then trims the folder. No index is kept: each call lists the folder
 * again, and the file names and write times alone give kind, number and age. Storing lists first
 * to pick the next number, writes, and prunes last, so the new files count against the limits.
 * Pruning relies on the listing's oldest-first order.
 */
#include "app/replay_folder.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

#include "core/file_store.hpp"
#include "level/level.hpp"

namespace fw {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view ATTEMPT_PREFIX = "attempt-";
constexpr std::string_view BEST_PREFIX = "best-";
constexpr std::string_view EXTENSION = ".replay";

struct StoredFile {
    fs::path path;
    std::uintmax_t size = 0;
    long sequence = 0;  // attempts: their number; best runs: their age order
    fs::file_time_type written;
};

struct Folder {
    std::vector<StoredFile> attempts;  // oldest first
    std::vector<StoredFile> best;      // oldest first
};

// Reads the digits right after the prefix, so the caller must have matched the prefix first.
// Returns -1 when no number follows.
long attempt_sequence(const std::string& name) {
    long sequence = 0;
    if (std::sscanf(name.c_str() + ATTEMPT_PREFIX.size(), "%ld", &sequence) != 1) return -1;
    return sequence;
}

// A folder that leads out of the game's folder lists nothing, so nothing
// there is read, counted or pruned.
Folder list_folder(const std::string& folder) {
    Folder f;
    for (const fs::directory_entry& entry : list_regular_files(folder).files) {
        std::error_code ignored;
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(EXTENSION)) continue;
        StoredFile file{entry.path(), entry.file_size(ignored), 0, entry.last_write_time(ignored)};
        // The prefix test must come first, since the parse skips that many characters. A name
        // without a usable number joins neither list, so it is never counted or pruned.
        if (name.starts_with(ATTEMPT_PREFIX) && (file.sequence = attempt_sequence(name)) >= 0)
            f.attempts.push_back(file);
        else if (name.starts_with(BEST_PREFIX))
            f.best.push_back(file);
    }
    std::sort(f.attempts.begin(), f.attempts.end(),
              [](const auto& a, const auto& b) { return a.sequence < b.sequence; });
    // Replacing a best run renews its write time, so the front is the run that has gone longest
    // without being beaten.
    std::sort(f.best.begin(), f.best.end(),
              [](const auto& a, const auto& b) { return a.written < b.written; });
    return f;
}

std::string level_name(int level) {
    if (level < 0 || level >= static_cast<int>(LEVEL_NAMES.size())) return "Level";
    return LEVEL_NAMES[static_cast<std::size_t>(level)];
}

// A slot's name as part of a file name: letters, digits, '-' and '_' kept.
std::string file_word(const std::string& slot) {
    if (slot.empty()) return "no-slot";
    std::string word = slot;
    for (char& c : word) {
        // The cast matters: isalnum is undefined for negative char values. "Slot 1" becomes
        // "Slot_1", and a path separator also turns into '_'.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    }
    return word;
}

// The play time of a stored run; a run that cannot be read is beaten by any.
float stored_seconds(const fs::path& path) {
    const ReplayRead read = read_replay_file(path.string());
    // A missing file lands here too, so the first win of a level and slot is stored.
    if (!read.replay) return std::numeric_limits<float>::infinity();
    float seconds = 0;
    for (const ReplayFrame& f : read.replay->frames) seconds += f.dt;
    return seconds;
}

bool write_into(const std::string& folder, const std::string& name,
                const std::vector<std::uint8_t>& bytes) {
    return stored(
        write_file_atomically((fs::path(folder) / name).string(), bytes.data(), bytes.size()));
}

void remove_oldest(std::vector<StoredFile>& files, std::size_t keep) {
    while (files.size() > keep) {
        remove_file(files.front().path.string());
        // Dropped from the list even if the file could not be removed, so the loop ends.
        files.erase(files.begin());
    }
}

std::uintmax_t total_size(const Folder& f) {
    const auto add = [](std::uintmax_t sum, const StoredFile& file) { return sum + file.size; };
    return std::accumulate(f.attempts.begin(), f.attempts.end(),
                           std::accumulate(f.best.begin(), f.best.end(), std::uintmax_t{0}, add),
                           add);
}

// The counts first, then the budget: older attempts go until it holds (the
// newest attempt always stays).
void prune(const std::string& folder) {
    Folder f = list_folder(folder);
    remove_oldest(f.attempts, KEPT_ATTEMPTS);
    remove_oldest(f.best, KEPT_BEST);
    while (total_size(f) > REPLAYS_BUDGET && f.attempts.size() > 1)
        remove_oldest(f.attempts, f.attempts.size() - 1);
}

bool room_for(const std::string& folder, std::size_t bytes) {
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    return !error && space.available >= FREE_SPACE_KEPT + bytes;
}

}  // namespace

bool store_attempt(const FinishedAttempt& attempt, const std::string& folder) {
    if (!file_writes_allowed() || !stored(make_folder(folder))) return false;
    // Twice the size, because a win may be written both as an attempt and as a best run.
    if (!room_for(folder, 2 * attempt.bytes.size())) return false;
    const Folder before = list_folder(folder);
    // The list is sorted, so its last entry has the highest number: with 5 to 24 kept, the next is
    // 25.
    const long sequence = before.attempts.empty() ? 1 : before.attempts.back().sequence + 1;
    const std::string level = level_name(attempt.level);
    char number[32];
    std::snprintf(number, sizeof number, "%06ld", sequence);
    const std::string name = std::string(ATTEMPT_PREFIX) + number + "-" + level + "-" +
                             outcome_word(attempt.outcome) + std::string(EXTENSION);
    const bool stored = write_into(folder, name, attempt.bytes);
    if (stored && attempt.outcome == ReplayOutcome::WON) {
        const std::string best = std::string(BEST_PREFIX) + level + "-" + file_word(attempt.slot) +
                                 std::string(EXTENSION);
        // Strictly shorter, so a tie keeps the older run. A failure here does not change the
        // result, which reports the attempt file alone.
        if (attempt.seconds < stored_seconds(fs::path(folder) / best))
            write_into(folder, best, attempt.bytes);
    }
    prune(folder);
    return stored;
}

}  // namespace fw
