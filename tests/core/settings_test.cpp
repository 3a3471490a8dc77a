/*
 * Pins the byte layout and loading rules of the 32-byte settings file, then how stored key codes
 * match live input and how a save slot is encoded. Tests that need a stored file put raw bytes at
 * SETTINGS_PATH, let load_settings() fill the global settings record, and compare that record, its
 * encoding or the file left by save_settings() with expected bytes. A blank Settings{} is not
 * written, so a save depends on the record having been filled first. The binding tests leave the
 * file alone and set the record and the scripted input directly.
 */
#include "core/settings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

#include "core/file_store.hpp"
#include "core/sounds.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian floats 1.0 (0x3F800000) and 20.0 (0x41A00000) come first, then one byte per key
// binding at offsets 8 to 15. The sixteen zero bytes are windowed, reserved, menu_track and score,
// four bytes each.
const Bytes DEFAULT_FILE = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0xA0, 0x41, 57, 18, 3,
                            16,   101,  102,  5,    6,    0,    0,    0,    0,  0,  0,
                            0,    0,    0,    0,    0,    0,    0,    0,    0,  0};

Bytes float_bytes(float f) {
    Bytes out(4);
    std::memcpy(out.data(), &f, 4);  // the test machine is little-endian, as the file is
    return out;
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::reset_program_state(); }
};

TEST_F(SettingsTest, NoFileGivesDefaultsAndWritesThirtyTwoDefaultBytes) {
    load_settings();
    EXPECT_EQ(settings.windowed, 0);
    EXPECT_EQ(settings.light_level, 1.0f);
    EXPECT_EQ(settings.master_volume, 20.0f);
    EXPECT_FALSE(std::filesystem::exists(SETTINGS_PATH));  // loading never writes
    save_settings();
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), DEFAULT_FILE);
}

// set_master_volume() saves by itself: the file is compared right after it with no save_settings()
// between. Direct writes to the record, as for the binding and the score, reach the disk only
// through the explicit save.
TEST_F(SettingsTest, AChangeRewritesTheWholeFile) {
    load_settings();
    save_settings();
    set_master_volume(80);
    Bytes expected = DEFAULT_FILE;
    const Bytes eighty = float_bytes(80.0f);
    std::copy(eighty.begin(), eighty.end(), expected.begin() + 4);
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), expected);
    settings.key_bindings[BIND_SHOOT] = 103;
    settings.score = 2500;
    save_settings();
    expected[12] = 103;
    // 2500 is 0x09C4, so offset 28 holds 0xC4 and offset 29 holds 0x09; the two upper bytes of the
    // score stay zero.
    expected[28] = 2500 & 0xFF;
    expected[29] = 2500 >> 8;
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), expected);
}

// Values outside 0.25 to 1.0 become 1.0 and are not clamped to the nearer bound: 0.1 loads as 1.0,
// not 0.25. Both bounds are themselves accepted, and NaN needs its own case because every ordered
// comparison with it is false.
TEST_F(SettingsTest, OutOfRangeLightLevelsFallBackToFull) {
    struct Case {
        float stored;
        float loaded;
    };
    const Case cases[] = {{0.1f, 1.0f},
                          {3.0f, 1.0f},
                          {0.25f, 0.25f},
                          {1.0f, 1.0f},
                          {0.6f, 0.6f},
                          {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                          {-std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        Bytes file = DEFAULT_FILE;
        const Bytes light = float_bytes(c.stored);
        std::copy(light.begin(), light.end(), file.begin());
        test::write_bytes(SETTINGS_PATH, file);
        load_settings();
        EXPECT_EQ(settings.light_level, c.loaded) << "stored " << c.stored;
    }
}

// A file that differs from the defaults in every stored field.
const Bytes FULL_FILE = {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x5C, 0x42, 23, 0,    72,
                         71,   103,  105,  35,   93,   1,    0,    0,    0,  0xDE, 0xAD,
                         0xBE, 0xEF, 2,    0,    0,    0,    0xD2, 0x04, 0,  0};

// Offset and size of a field in the encoded file. The rows of STORED_FIELDS run from 0 to 32
// without gaps, so a byte that loads wrongly always belongs to a named field.
struct StoredField {
    const char* name;
    std::size_t offset, size;
};
const StoredField STORED_FIELDS[] = {
    {"light_level", 0, 4}, {"master_volume", 4, 4}, {"jump", 8, 1},      {"down", 9, 1},
    {"right", 10, 1},      {"left", 11, 1},         {"shoot", 12, 1},    {"dash", 13, 1},
    {"melee", 14, 1},      {"second", 15, 1},       {"windowed", 16, 4}, {"reserved", 20, 4},
    {"menu_track", 24, 4}, {"score", 28, 4},
};

// Encodes the record from memory and does not save, so the file keeps the bytes given here. The
// global settings stay loaded afterwards, and several callers ignore the result and read the
// fields from there.
Bytes stored_after_loading(const Bytes& file) {
    test::write_bytes(SETTINGS_PATH, file);
    load_settings();
    const auto stored = encode_settings(settings);
    return Bytes(stored.begin(), stored.end());
}

TEST_F(SettingsTest, AShortFileKeepsTheFieldsItHoldsWholeAndDefaultsTheRest) {
    for (std::size_t length = 0; length <= SETTINGS_FILE_SIZE; ++length) {
        const Bytes loaded =
            stored_after_loading(Bytes(FULL_FILE.begin(), FULL_FILE.begin() + length));
        for (const StoredField& f : STORED_FIELDS) {
            // A field counts as stored only if its last byte is inside the file. With 6 bytes,
            // light_level (0 to 3) comes from the file, but master_volume (4 to 7) is cut and
            // takes its default instead of a mix of both.
            const Bytes& source = f.offset + f.size <= length ? FULL_FILE : DEFAULT_FILE;
            EXPECT_TRUE(std::equal(loaded.begin() + f.offset, loaded.begin() + f.offset + f.size,
                                   source.begin() + f.offset))
                << f.name << " from a file of " << length << " bytes";
        }
    }
}

TEST_F(SettingsTest, AnEmptyFileStartsAsIfThereWereNone) {
    EXPECT_EQ(stored_after_loading({}), DEFAULT_FILE);
    save_settings();
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), DEFAULT_FILE);  // the damage is not kept
}

// The 0xEE padding would show up in the encoding if anything past offset 31 were read. The save
// then shrinks the file from 4096 bytes back to 32.
TEST_F(SettingsTest, AnOversizedFileGivesItsFirstThirtyTwoBytes) {
    Bytes big = FULL_FILE;
    big.resize(4096, 0xEE);
    EXPECT_EQ(stored_after_loading(big), FULL_FILE);
    save_settings();
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), FULL_FILE);
}

// A program part that saves before anything loaded the settings (a scene
// started by a tool) must leave the player's file as it was, not write the
// empty record's 32 zero bytes over it.
TEST_F(SettingsTest, ARecordNeverLoadedIsNeverWritten) {
    test::write_bytes(SETTINGS_PATH, FULL_FILE);
    // Replaces the record filled by earlier code with a blank one, which save_settings() must
    // refuse both when a file exists and when there is none to protect.
    settings = Settings{};
    save_settings();
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), FULL_FILE);
    std::filesystem::remove(SETTINGS_PATH);
    save_settings();
    EXPECT_FALSE(std::filesystem::exists(SETTINGS_PATH));
}

// The accepted range is 0 to 100 with both ends included, so a stored 0 stays silence and is not
// taken for a missing value. Anything else gives 20 rather than the nearest bound.
TEST_F(SettingsTest, UnusableVolumesTakeTheDefault) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored, loaded;
    };
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 20},
                          {inf, 20},
                          {-inf, 20},
                          {-0.5f, 20},
                          {100.5f, 20},
                          {1e30f, 20},
                          {0, 0},
                          {100, 100},
                          {55, 55}};
    for (const Case& c : cases) {
        Bytes file = FULL_FILE;
        const Bytes volume = float_bytes(c.stored);
        std::copy(volume.begin(), volume.end(), file.begin() + 4);
        stored_after_loading(file);
        EXPECT_EQ(settings.master_volume, c.loaded) << "stored " << c.stored;
        EXPECT_EQ(settings.light_level, 0.5f);  // the neighbours keep their values
        EXPECT_EQ(settings.key_bindings[BIND_JUMP], 23);
    }
}

// Loading keeps codes 0 to 99 and 101 to 105 and replaces the others. The fallback is per slot: a
// bad shoot code must leave the dash code 105 beside it alone.
TEST_F(SettingsTest, KeyCodesThatNameNoInputTakeTheirActionsDefault) {
    struct Case {
        std::uint8_t stored, loaded;
    };
    const Case cases[] = {{100, DEFAULT_KEY_BINDINGS[BIND_SHOOT]},
                          {106, DEFAULT_KEY_BINDINGS[BIND_SHOOT]},
                          {200, DEFAULT_KEY_BINDINGS[BIND_SHOOT]},
                          {255, DEFAULT_KEY_BINDINGS[BIND_SHOOT]},
                          {0, 0},
                          {99, 99},
                          {105, 105}};
    for (const Case& c : cases) {
        Bytes file = FULL_FILE;
        file[8 + BIND_SHOOT] = c.stored;
        stored_after_loading(file);
        EXPECT_EQ(settings.key_bindings[BIND_SHOOT], c.loaded) << int(c.stored);
        EXPECT_EQ(settings.key_bindings[BIND_DASH], 105);
    }
    // Every slot falls back to its own default.
    Bytes file = FULL_FILE;
    std::fill(file.begin() + 8, file.begin() + 16, 0xFF);
    stored_after_loading(file);
    for (int slot = 0; slot < BINDING_SLOT_COUNT; ++slot)
        EXPECT_EQ(settings.key_bindings[slot], DEFAULT_KEY_BINDINGS[slot]) << slot;
}

TEST_F(SettingsTest, RandomBytesAlwaysGiveAPlayableRecord) {
    // The fixed seed makes each run use the same 500 files, so a failure can be repeated. Lengths
    // run from 0 to 39 and so include empty, cut, exact and oversized files.
    std::mt19937 bytes_source(2024);
    for (int round = 0; round < 500; ++round) {
        Bytes file(bytes_source() % 40);
        for (auto& b : file) b = static_cast<unsigned char>(bytes_source());
        stored_after_loading(file);
        // These bounds also catch NaN, since a comparison with it is false and fails the
        // expectation.
        EXPECT_GE(settings.light_level, 0.25f);
        EXPECT_LE(settings.light_level, 1.0f);
        EXPECT_GE(settings.master_volume, 0.0f);
        EXPECT_LE(settings.master_volume, 100.0f);
        for (int slot = 0; slot < BINDING_SLOT_COUNT; ++slot) {
            const int code = settings.key_bindings[slot];
            EXPECT_TRUE(code <= 99 || (code >= 101 && code <= 105)) << code;
        }
    }
}

// The reserved field has no meaning to these tests, but dropping it on load would erase it at the
// next save. Its first and last bytes, offsets 20 and 23, are marked to check the whole field
// survives.
TEST_F(SettingsTest, ReservedBytesAreWrittenBackAsRead) {
    Bytes file = DEFAULT_FILE;
    file[20] = 0xDE;
    file[23] = 0xAD;
    test::write_bytes(SETTINGS_PATH, file);
    load_settings();
    save_settings();
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), file);
}

TEST_F(SettingsTest, AFailedWriteLeavesThePreviousFileWhole) {
    load_settings();
    save_settings();
    // A directory holding the temporary name keeps a file from being opened there. Because the
    // save goes through that name first, the failure comes before the real file is touched, and
    // the score of 99 never reaches it.
    std::filesystem::create_directory(temporary_file_path());  // the write cannot start
    settings.score = 99;
    save_settings();
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), DEFAULT_FILE);
}

// No load comes first: the test relies on the reset leaving a record that may be saved. A leftover
// temporary file would appear as a second name in the listing.
TEST_F(SettingsTest, ASuccessfulWriteLeavesOnlyTheFile) {
    save_settings();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename() != "Assets") names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{SETTINGS_PATH});
}

TEST_F(SettingsTest, TemporaryFilesOfKilledRunsAreRemoved) {
    for (const char* name : {".ferrowend-123.tmp", ".ferrowend-9.tmp"})
        test::write_bytes(name, {1, 2, 3});
    // Shares the prefix but lacks the .tmp ending, so a cleanup that matched on the prefix alone
    // would delete it.
    test::write_bytes(".ferrowend-notes", {1});  // not one of ours
    remove_stale_temporary_files();
    EXPECT_FALSE(std::filesystem::exists(".ferrowend-123.tmp"));
    EXPECT_FALSE(std::filesystem::exists(".ferrowend-9.tmp"));
    EXPECT_TRUE(std::filesystem::exists(".ferrowend-notes"));
}

// Codes from 101 on stand for mouse buttons, with button index code minus 101: 102 reads
// buttons[1] and 103 reads buttons[2]. Lower codes index the keys directly, as 57 does. Shoot
// stays up at first because its default, 101, reads buttons[0].
TEST_F(SettingsTest, BindingsFollowKeysAndMouseButtons) {
    auto& in = test::scripted_input();
    in.keys[57] = true;    // Space: Jump
    in.buttons[1] = true;  // right button: Dash
    EXPECT_TRUE(binding_down(BIND_JUMP));
    EXPECT_TRUE(binding_down(BIND_DASH));
    EXPECT_FALSE(binding_down(BIND_SHOOT));
    EXPECT_FALSE(binding_down(BIND_DOWN));
    settings.key_bindings[BIND_SHOOT] = 103;  // middle button
    in.buttons[2] = true;
    EXPECT_TRUE(binding_down(BIND_SHOOT));
}

TEST_F(SettingsTest, FocusLossSilencesEveryBinding) {
    auto& in = test::scripted_input();
    in.keys.fill(true);
    in.buttons.fill(true);
    // Shows that each slot does fire with everything held, so the silence after the focus is lost
    // can come from nothing else.
    for (int slot = 0; slot < BINDING_SLOT_COUNT; ++slot)
        EXPECT_TRUE(binding_down(static_cast<BindingSlot>(slot))) << slot;
    in.focus = false;
    for (int slot = 0; slot < BINDING_SLOT_COUNT; ++slot)
        EXPECT_FALSE(binding_down(static_cast<BindingSlot>(slot))) << slot;
}

// With everything held down, a false result can only mean that the code matches no input. The
// codes are set in the record directly because loading would replace them, 100 included.
TEST_F(SettingsTest, CodesOutsideKeysAndButtonsNeverMatch) {
    auto& in = test::scripted_input();
    in.keys.fill(true);
    in.buttons.fill(true);
    for (int code : {106, 150, 255}) {
        settings.key_bindings[BIND_JUMP] = static_cast<std::uint8_t>(code);
        EXPECT_FALSE(binding_down(BIND_JUMP)) << code;
    }
    settings.key_bindings[BIND_JUMP] = 100;  // Pause is a key
    EXPECT_TRUE(binding_down(BIND_JUMP));
}

// Four single bytes come first, then three 32-bit scores: 1500 is 0x05DC, stored as DC 05 00 00,
// and 70000 is 0x00011170, stored as 70 11 01 00. Decoding only 4 bytes stops just before the
// first score, which therefore reads as zero.
TEST(SlotRecord, SixteenBytesLittleEndianAndShortFilesReadAsZero) {
    SlotProgress p{1, 5, 2, 0, {1500, 0, 70000}};
    const auto bytes = encode_slot(p);
    const std::array<std::uint8_t, 16> expected = {1, 5, 2, 0, 0xDC, 0x05, 0, 0,
                                                   0, 0, 0, 0, 0x70, 0x11, 1, 0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(decode_slot(bytes.data(), bytes.size()), p);
    const SlotProgress shortened = decode_slot(bytes.data(), 4);
    EXPECT_EQ(shortened.main_weapons, 5);
    EXPECT_EQ(shortened.best_scores[0], 0);
}

}  // namespace
}  // namespace fw
