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

// Kills go on until this many have landed in the middle of a write, however
// fast or loaded the machine is; the cap only ends a test that never sees one.
constexpr int KILLS_INSIDE_A_WRITE = 10;
constexpr int MOST_ROUNDS = 5000;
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

// Tells the parent through started once the first versions are written, so
// that the kill cannot land before the writer runs, however slowly it starts.
[[noreturn]] void write_versions_until_killed(int started) {
    for (std::int32_t n = 1;; ++n) {
        settings = settings_version(n);
        save_settings();
        write_slot_file("Mine", slot_version(n));
        if (n == 1 && write(started, "1", 1) != 1) _exit(1);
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
    for (int round = 0; round < MOST_ROUNDS && interrupted_writes < KILLS_INSIDE_A_WRITE; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) write_versions_until_killed(started[1]);
        close(started[1]);  // a writer that dies unheard ends the read
        char byte = 0;
        ASSERT_EQ(read(started[0], &byte, 1), 1) << "the writer never wrote";
        close(started[0]);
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
    EXPECT_EQ(interrupted_writes, KILLS_INSIDE_A_WRITE);
    EXPECT_GT(last_settings, 0);
    EXPECT_GT(last_slot, 0);
}

}  // namespace
}  // namespace fw
