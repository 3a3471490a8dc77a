#include "core/settings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "core/sounds.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

using Bytes = std::vector<unsigned char>;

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
    expected[28] = 2500 & 0xFF;
    expected[29] = 2500 >> 8;
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), expected);
}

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

TEST_F(SettingsTest, ShortEmptyAndOversizedFilesKeepWhatTheyHold) {
    Bytes ten(DEFAULT_FILE.begin(), DEFAULT_FILE.begin() + 10);
    test::write_bytes(SETTINGS_PATH, ten);
    load_settings();
    EXPECT_EQ(settings.light_level, 1.0f);
    EXPECT_EQ(settings.master_volume, 20.0f);
    EXPECT_EQ(settings.key_bindings[0], 57);
    EXPECT_EQ(settings.key_bindings[1], 18);
    EXPECT_EQ(settings.key_bindings[2], 0);
    EXPECT_EQ(settings.windowed, 0);
    EXPECT_EQ(settings.score, 0);

    test::write_bytes(SETTINGS_PATH, {});
    load_settings();
    EXPECT_EQ(settings.light_level, 1.0f);  // zero is out of range
    EXPECT_EQ(settings.master_volume, 0.0f);
    EXPECT_EQ(settings.key_bindings[BIND_JUMP], 0);

    Bytes big = DEFAULT_FILE;
    big[28] = 7;
    big.resize(4096, 0xEE);
    test::write_bytes(SETTINGS_PATH, big);
    load_settings();
    EXPECT_EQ(settings.score, 7);
    save_settings();
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH).size(), 32u);
}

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
    std::filesystem::create_directory(std::string(SETTINGS_PATH) + ".tmp");
    settings.score = 99;
    save_settings();
    EXPECT_EQ(test::read_bytes(SETTINGS_PATH), DEFAULT_FILE);
}

TEST_F(SettingsTest, ASuccessfulWriteLeavesNoTemporaryFile) {
    save_settings();
    EXPECT_TRUE(std::filesystem::exists(SETTINGS_PATH));
    EXPECT_FALSE(std::filesystem::exists(std::string(SETTINGS_PATH) + ".tmp"));
}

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
    for (int slot = 0; slot < BINDING_SLOT_COUNT; ++slot)
        EXPECT_TRUE(binding_down(static_cast<BindingSlot>(slot))) << slot;
    in.focus = false;
    for (int slot = 0; slot < BINDING_SLOT_COUNT; ++slot)
        EXPECT_FALSE(binding_down(static_cast<BindingSlot>(slot))) << slot;
}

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
