// Killing the game while it writes its files: "Game.sav" and the slot files
// are always a complete earlier or later version, and the listing never shows
// a half-written file as a slot.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "core/file_store.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/slot_files.hpp"

namespace fw {
namespace {

constexpr int KILL_ROUNDS = 300;
constexpr int LONGEST_WAIT_MICROSECONDS = 3000;

// Version n of each file: every field of it says n, so a file torn between
// two versions, cut short or empty is told apart from a whole one.
Settings settings_version(std::int32_t n) {
    Settings s = settings;
    s.score = n;
    s.menu_track = n;
    s.windowed = n & 1;
    s.reserved = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                  static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
    return s;
}

SlotProgress slot_version(std::int32_t n) {
    return {static_cast<std::uint8_t>(n % 3 + 1), 1, 0, 0, {n, n, n}};
}

std::vector<unsigned char> bytes_of(const auto& encoded) {
    return {encoded.begin(), encoded.end()};
}

[[noreturn]] void write_versions_until_killed() {
    for (std::int32_t n = 1;; ++n) {
        settings = settings_version(n);
        save_settings();
        write_slot_file("Mine", slot_version(n));
    }
}

// The version a whole "Game.sav" holds, or -1 when it is not a whole one.
std::int32_t settings_file_version() {
    const auto bytes = test::read_bytes(SETTINGS_PATH);
    if (bytes.size() != SETTINGS_FILE_SIZE) return -1;
    const std::int32_t n = test::int_at(bytes, 28);
    return bytes == bytes_of(encode_settings(settings_version(n))) ? n : -1;
}

std::int32_t slot_file_version() {
    const auto bytes = test::read_bytes(test::saves() / "Mine");
    if (bytes.size() != SLOT_FILE_SIZE) return -1;
    const std::int32_t n = test::int_at(bytes, 4);
    return bytes == bytes_of(encode_slot(slot_version(n))) ? n : -1;
}

bool temporary_files_left() {
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().starts_with(".ferrowend-")) return true;
    return false;
}

TEST(SaveKillTest, EveryFileIsAlwaysAWholeVersionAndNoTemporaryIsASlot) {
    test::reset_screens_state();
    settings = settings_version(0);
    save_settings();
    list_slots();
    ASSERT_TRUE(stored(write_slot_file("Mine", slot_version(0))));

    std::mt19937 moments(7);
    int interrupted_writes = 0;
    std::int32_t last_settings = 0, last_slot = 0;
    for (int round = 0; round < KILL_ROUNDS; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) write_versions_until_killed();
        usleep(moments() % LONGEST_WAIT_MICROSECONDS);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        const std::int32_t settings_seen = settings_file_version();
        const std::int32_t slot_seen = slot_file_version();
        ASSERT_GE(settings_seen, 0) << "torn Game.sav after round " << round;
        ASSERT_GE(slot_seen, 0) << "torn slot file after round " << round;
        last_settings = std::max(last_settings, settings_seen);
        last_slot = std::max(last_slot, slot_seen);
        list_slots();
        ASSERT_EQ(settings.slot_names, std::vector<std::string>{"Mine"}) << "round " << round;
        if (temporary_files_left()) ++interrupted_writes;
        remove_stale_temporary_files();
        ASSERT_FALSE(temporary_files_left());
    }
    // The kills did land while files were being written.
    EXPECT_GT(interrupted_writes, 0);
    EXPECT_GT(last_settings, 0);
    EXPECT_GT(last_slot, 0);
}

}  // namespace
}  // namespace fw
