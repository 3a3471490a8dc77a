/*
 * Runs the store's reading, atomic writing, renaming, removing and listing on real files, pipes
 * and links. The tests name files relative to the current directory, while outside() gives a
 * sibling folder that the store must leave untouched. The fixture empties that sibling before and
 * after a test, so what is found there afterwards came from the test itself. Where the order of
 * system calls or a failing disk matters, a StoreCallRecorder stands between the store and those
 * calls for as long as it is in scope.
 */
#include "core/file_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/settings.hpp"
#include "support/harness.hpp"
#include "support/store_calls.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The two contents differ in length as well as in values, 4 bytes against 5, so a file that was
// cut short, overwritten in place or mixed from both equals neither.
const Bytes OLD_BYTES = {1, 2, 3, 4};
const Bytes NEW_BYTES = {9, 8, 7, 6, 5};

class FileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_program_state();
        // An aborted run may have left this folder behind. Clearing it first keeps the later
        // checks for an empty folder, or for exactly one entry, meaningful.
        fs::remove_all(outside());
        fs::create_directories(outside());
    }
    void TearDown() override { fs::remove_all(outside()); }
    // A folder beside the scratch folder, not inside it.
    static fs::path outside() { return test::work_directory().parent_path() / "outside-store"; }
    // Unpacks a vector into the pointer and length that the store takes, and hands back its fault
    // unchanged.
    static StoreFault write(const std::string& path, const Bytes& bytes) {
        return write_file_atomically(path, bytes.data(), bytes.size());
    }
};

// Each of these under a save file's name is no file: opening a pipe must not
// wait for a writer, and a device must not give its endless bytes.
TEST_F(FileStoreTest, OnlyRegularFilesAreReadAndNothingElseBlocks) {
    // The lambdas capture nothing, so they convert to plain function pointers. The ASSERT in the
    // first one leaves that lambda, not the test.
    const struct {
        const char* what;
        void (*make)(const char* path);
    } cases[] = {
        {"pipe", [](const char* p) { ASSERT_EQ(mkfifo(p, 0644), 0); }},
        {"device", [](const char* p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const char* p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one name, and mkfifo, symlink and directory creation need it free.
        // Removing a symbolic link removes the link itself and not the device it points to.
        fs::remove_all("special");
        c.make("special");
        // A device that was read would give a full buffer of zeros, so an empty result tells a
        // refusal from a read.
        EXPECT_TRUE(read_file_prefix("special", SETTINGS_FILE_SIZE).empty());
    }
    fs::remove_all("special");
}

TEST_F(FileStoreTest, APipeAsTheSettingsFileGivesTheDefaults) {
    // Opening a pipe for reading normally waits for a writer, and there is none here. That
    // load_settings() returns at all is therefore part of the check.
    ASSERT_EQ(mkfifo(SETTINGS_PATH, 0644), 0);
    load_settings();
    EXPECT_EQ(settings.master_volume, DEFAULT_MASTER_VOLUME);
    EXPECT_EQ(settings.key_bindings, DEFAULT_KEY_BINDINGS);
}

TEST_F(FileStoreTest, ALinkToARegularFileIsReadThrough) {
    test::write_bytes(outside() / "real", OLD_BYTES);
    fs::create_symlink(outside() / "real", "linked");
    // Asks for 16 bytes of a 4-byte file: the result has the file's length and is not padded.
    // Unlike the link to a device above, this link's target is a regular file, so it is accepted.
    EXPECT_EQ(read_file_prefix("linked", 16), OLD_BYTES);
}

TEST_F(FileStoreTest, NothingIsWrittenIntoAFolderOutsideTheGamesFolder) {
    // The path "Saves/Mine" looks as if it were inside the game's folder. Its real place shows
    // once the link is resolved.
    fs::create_directory_symlink(outside(), "Saves");
    EXPECT_EQ(write("Saves/Mine", NEW_BYTES), StoreFault::OUTSIDE_FOLDER);
    // An empty folder rules out both the final file and a temporary one made beside it.
    EXPECT_TRUE(fs::is_empty(outside()));
    EXPECT_FALSE(fs::exists(temporary_file_path()));
}

// A "Saves" link planted to a folder elsewhere: renaming, removing or listing
// through it would change or read the player's other files.
TEST_F(FileStoreTest, NothingIsRenamedRemovedOrListedInAFolderOutsideTheGamesFolder) {
    // The file exists, so a rename or removal that followed the link would succeed and be noticed,
    // instead of failing for want of a file.
    test::write_bytes(outside() / "Mine", OLD_BYTES);
    fs::create_directory_symlink(outside(), "Saves");
    // A rename has two ends. The first row goes through the link at both, the second just at the
    // destination.
    const struct {
        const char* step;
        StoreFault (*run)();
    } cases[] = {
        {"rename", [] { return rename_file("Saves/Mine", "Saves/Yours"); }},
        {"rename into", [] { return rename_file(SETTINGS_PATH, "Saves/Mine"); }},
        {"remove", [] { return remove_file("Saves/Mine"); }},
        {"list", [] { return list_regular_files("Saves").fault; }},
    };
    // Gives "rename into" a real source, so that its refusal cannot come from a missing file.
    test::write_bytes(SETTINGS_PATH, NEW_BYTES);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(), StoreFault::OUTSIDE_FOLDER);
        EXPECT_EQ(test::read_bytes(outside() / "Mine"), OLD_BYTES);
        // One entry means that neither "Yours" nor the settings file arrived beside "Mine".
        EXPECT_EQ(std::distance(fs::directory_iterator(outside()), fs::directory_iterator()), 1);
    }
    EXPECT_TRUE(list_regular_files("Saves").files.empty());
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), NEW_BYTES);
}

TEST_F(FileStoreTest, InsideTheGamesFolderALinkedFolderIsRenamedRemovedAndListed) {
    fs::create_directory("Real");
    fs::create_directory_symlink("Real", "Saves");
    test::write_bytes("Real/Mine", OLD_BYTES);
    // The target is relative to the link's own folder, so this resolves to the regular file
    // Real/Mine. The listing must judge the entry itself and not what it leads to, or it would
    // hold two files.
    fs::create_symlink("Mine", "Real/Link");  // a link is no file of the listing
    const FolderListing listing = list_regular_files("Saves");
    EXPECT_EQ(listing.fault, StoreFault::NONE);
    ASSERT_EQ(listing.files.size(), 1u);
    EXPECT_EQ(listing.files[0].path().filename(), "Mine");
    EXPECT_EQ(rename_file("Saves/Mine", "Saves/Yours"), StoreFault::NONE);
    EXPECT_EQ(test::read_bytes("Real/Yours"), OLD_BYTES);
    EXPECT_EQ(remove_file("Saves/Yours"), StoreFault::NONE);
    EXPECT_FALSE(fs::exists("Real/Yours"));
    // A folder that does not exist is no fault for a listing.
    EXPECT_EQ(list_regular_files("Missing").fault, StoreFault::NONE);
}

TEST_F(FileStoreTest, ALinkToAFolderInsideTheGamesFolderIsWrittenThrough) {
    fs::create_directory("Real");
    fs::create_directory_symlink("Real", "Saves");
    // The same kind of link as in the refused case. What differs is that its target lies inside
    // the game's folder.
    EXPECT_EQ(write("Saves/Mine", NEW_BYTES), StoreFault::NONE);
    EXPECT_EQ(test::read_bytes("Real/Mine"), NEW_BYTES);
}

TEST_F(FileStoreTest, ALinkPlantedAsTheTemporaryFileIsNotWrittenThrough) {
    test::write_bytes(outside() / "victim", OLD_BYTES);
    // The link takes the very name that the next write uses for its temporary file. The write must
    // still succeed, so the link has to give way rather than block the save.
    fs::create_symlink(outside() / "victim", temporary_file_path());
    EXPECT_EQ(write(SETTINGS_PATH, NEW_BYTES), StoreFault::NONE);
    EXPECT_EQ(test::read_bytes(outside() / "victim"), OLD_BYTES);
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), NEW_BYTES);
}

TEST_F(FileStoreTest, ALinkAsTheSaveFileIsReplacedNotWrittenThrough) {
    test::write_bytes(outside() / "victim", OLD_BYTES);
    fs::create_symlink(outside() / "victim", SETTINGS_PATH);
    EXPECT_EQ(write(SETTINGS_PATH, NEW_BYTES), StoreFault::NONE);
    EXPECT_EQ(test::read_bytes(outside() / "victim"), OLD_BYTES);
    // A rename replaces the name at its destination, not what a link there points to. The save
    // file thus becomes a regular file and the victim keeps its bytes.
    EXPECT_FALSE(fs::is_symlink(SETTINGS_PATH));
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), NEW_BYTES);
}

// A power cut keeps the old or the new file only when the new bytes are on
// the disk before the rename and the rename itself is flushed after it.
TEST_F(FileStoreTest, TheTemporaryFileIsFlushedBeforeTheRenameAndTheFolderAfter) {
    fs::create_directory("Saves");
    test::StoreCallRecorder recorder;
    ASSERT_EQ(write("Saves/Mine", NEW_BYTES), StoreFault::NONE);
    const std::string temporary = temporary_file_path();
    const int write_at = recorder.first("write", temporary);
    const int flush_at = recorder.first("fsync", temporary);
    const int close_at = recorder.first("close", temporary);
    const int rename_at = recorder.first("rename", "Saves/Mine");
    const int folder_flush_at = recorder.first("fsync", "Saves");
    // This check and the chain below also catch a call that was not recorded: with 0 <= write <
    // flush < close < rename < folder flush, a negative position anywhere breaks one of the
    // comparisons.
    ASSERT_GE(write_at, 0);
    EXPECT_LT(write_at, flush_at);
    EXPECT_LT(flush_at, close_at);
    EXPECT_LT(close_at, rename_at);
    EXPECT_LT(rename_at, folder_flush_at);
    EXPECT_EQ(test::read_bytes("Saves/Mine"), NEW_BYTES);
}

// A write may take fewer bytes than asked, or be interrupted before it takes
// any: the store goes on from where the disk stopped.
TEST_F(FileStoreTest, WritesTakenInPiecesOrInterruptedStoreEveryByteInOrder) {
    // Eleven distinct values make a lost, repeated or swapped piece visible. With at most 4 bytes
    // a write they go as 4 + 4 + 3, with at most 3 as 3 + 3 + 3 + 2.
    const Bytes bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const struct {
        std::size_t most_bytes;
        int interruptions;
    } cases[] = {{1, 0}, {4, 0}, {0, 2}, {3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("at most " + std::to_string(c.most_bytes) + " bytes a write, " +
                     std::to_string(c.interruptions) + " interrupted");
        // Made anew for each case, so the limits and interruptions of one row do not carry over
        // into the next.
        test::StoreCallRecorder recorder;
        recorder.split_writes(c.most_bytes, c.interruptions);
        EXPECT_EQ(write(SETTINGS_PATH, bytes), StoreFault::NONE);
        EXPECT_EQ(test::read_bytes(SETTINGS_PATH), bytes) << "the file holds what was written";
    }
}

TEST_F(FileStoreTest, AFailedStepKeepsTheOldFileAndSaysWhy) {
    // The fault follows from the error number: ENOSPC means a full disk whether the write or the
    // later flush reports it, while EIO from the same flush is a disk error.
    const struct {
        const char* call;
        int error_number;
        StoreFault fault;
    } cases[] = {
        {"open", EROFS, StoreFault::READ_ONLY},   {"open", EACCES, StoreFault::NO_PERMISSION},
        {"write", ENOSPC, StoreFault::DISK_FULL}, {"fsync", ENOSPC, StoreFault::DISK_FULL},
        {"fsync", EIO, StoreFault::DISK_ERROR},   {"rename", ENOTDIR, StoreFault::NOT_A_FOLDER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.error_number));
        // The old file is put in place before the recorder exists, so the failure set up below
        // cannot hit this step.
        test::write_bytes(SETTINGS_PATH, OLD_BYTES);
        test::StoreCallRecorder recorder;
        recorder.fail(c.call, c.error_number);
        EXPECT_EQ(write(SETTINGS_PATH, NEW_BYTES), c.fault);
        EXPECT_EQ(test::read_bytes(SETTINGS_PATH), OLD_BYTES);
        // Holds for every row, from a temporary file that could not be opened to one already
        // written and flushed when the rename failed.
        EXPECT_FALSE(fs::exists(temporary_file_path()));
    }
}

}  // namespace
}  // namespace fw
