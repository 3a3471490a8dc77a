// Finished attempts in Replays/: the last twenty, the best won run of each
// level and slot, and a failed write that costs only the replay.
#include "app/replay_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;

// A won or lost attempt of `seconds` of play in 50 ms frames.
FinishedAttempt attempt(ReplayOutcome outcome, float seconds, int level = 0,
                        const std::string& slot = "Ada") {
    // Builds a replay whose parts agree with each other: one second gives 20 frames, and the
    // checks are one per REPLAY_CHECK_EVERY frames, rounded down.
    Replay r;
    r.start.level = static_cast<std::uint8_t>(level);
    r.start.slot = slot;
    r.start.random.back() = 624;
    r.frames.resize(static_cast<std::size_t>(seconds / 0.05f));
    for (ReplayFrame& f : r.frames) f.dt = 0.05f;
    r.checks.resize(r.frames.size() / REPLAY_CHECK_EVERY);
    r.outcome = outcome;
    // The length is worked out again from the frame count, so it matches the encoded frames even
    // if the division above dropped a fraction.
    return {encode_replay(r), outcome, level, slot, 0.05f * static_cast<float>(r.frames.size())};
}

// Directory iteration has no set order, so the names are sorted before tests compare them or take
// the first and last.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class ReplayFolder : public ::testing::Test {
  protected:
    void SetUp() override { test::reset_program_state(); }
    // Computed when the fixture is constructed, which is before SetUp resets the program state.
    const std::string folder = (test::work_directory() / REPLAYS_FOLDER).string();
};

// Numbers start at 1 and are padded with zeros, so name order is age order. Of 25 attempts, 1 to 5
// are dropped and 6 to 25 remain. All are losses, so no best-run file adds to the count.
TEST_F(ReplayFolder, KeepsTheLastTwentyAttempts) {
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(store_attempt(attempt(ReplayOutcome::DIED, 1), folder));
    const std::vector<std::string> names = names_in(folder);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(KEPT_ATTEMPTS));
    EXPECT_EQ(names.front(), "attempt-000006-Level1-died.replay");
    EXPECT_EQ(names.back(), "attempt-000025-Level1-died.replay");
}

// The storing order matters: 6 seconds must replace 10, and the 12 that follows must not replace
// 6. The 20-second win survives because it belongs to another slot.
TEST_F(ReplayFolder, KeepsTheShortestWinOfEachLevelAndSlot) {
    const FinishedAttempt slow = attempt(ReplayOutcome::WON, 10);
    const FinishedAttempt fast = attempt(ReplayOutcome::WON, 6);
    const FinishedAttempt slower = attempt(ReplayOutcome::WON, 12);
    const FinishedAttempt other_slot = attempt(ReplayOutcome::WON, 20, 0, "Bo b");
    for (const FinishedAttempt* a : {&slow, &fast, &slower, &other_slot})
        ASSERT_TRUE(store_attempt(*a, folder));
    EXPECT_EQ(test::read_bytes(fs::path(folder) / "best-Level1-Ada.replay"),
              std::vector<unsigned char>(fast.bytes.begin(), fast.bytes.end()));
    // The space in the slot name becomes an underscore in the file name.
    EXPECT_EQ(test::read_bytes(fs::path(folder) / "best-Level1-Bo_b.replay"),
              std::vector<unsigned char>(other_slot.bytes.begin(), other_slot.bytes.end()));
    // A lost attempt is kept among the attempts but is never a best run.
    ASSERT_TRUE(store_attempt(attempt(ReplayOutcome::DIED, 1, 2), folder));
    // Levels count from 0 in the code and from 1 in file names, so level 2 would give Level3.
    EXPECT_FALSE(fs::exists(fs::path(folder) / "best-Level3-Ada.replay"));
}

TEST_F(ReplayFolder, AFailedWriteLosesOnlyTheReplay) {
    settings.light_level = 0.5f;
    save_settings();
    // The settings bytes are taken before the failure, as the baseline that must still match
    // afterwards.
    const std::vector<unsigned char> saved =
        test::read_bytes(test::work_directory() / SETTINGS_PATH);
    // With a plain file at this path the folder cannot be created, so storing has to fail.
    test::write_bytes(folder, {'x'});  // a file where the folder should be
    EXPECT_FALSE(store_attempt(attempt(ReplayOutcome::WON, 1), folder));
    EXPECT_EQ(test::read_bytes(folder), std::vector<unsigned char>{'x'});
    EXPECT_EQ(test::read_bytes(test::work_directory() / SETTINGS_PATH), saved);
    // The whole working directory is listed, so a stray partial file would show up too. Assets is
    // taken out because it is not the replay code's doing. The expected names are in sorted order,
    // as names_in returns them.
    std::vector<std::string> left = names_in(test::work_directory());
    std::erase(left, "Assets");
    EXPECT_EQ(left, (std::vector<std::string>{SETTINGS_PATH, REPLAYS_FOLDER}));
}

// A "Replays" link planted to a folder elsewhere: the count of kept attempts
// would prune the oldest files there.
TEST_F(ReplayFolder, NothingIsWrittenOrPrunedThroughALinkLeadingOutOfTheGamesFolder) {
    const fs::path outside = test::work_directory().parent_path() / "outside-replays";
    fs::remove_all(outside);
    fs::create_directories(outside);
    std::vector<std::string> planted;
    for (int i = 1; i <= KEPT_ATTEMPTS + 1; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "attempt-%06d-Level1-died.replay", i);
        test::write_bytes(outside / name, {'r'});
        planted.push_back(name);
    }
    fs::create_directory_symlink(outside, folder);
    EXPECT_FALSE(store_attempt(attempt(ReplayOutcome::WON, 1), folder));
    EXPECT_EQ(names_in(outside), planted);
    fs::remove_all(outside);
}

}  // namespace
}  // namespace fw
