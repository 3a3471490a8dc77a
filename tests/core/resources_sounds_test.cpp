/*
 * Checks the two stores behind a scene's assets: the resource cache, which loads a path once and
 * drops scene resources on a switch, and the sound registry, which owns playing sounds and music.
 * Tests write their own small image and tone files first and load those. Sounds pass from the
 * registry to a limited list of spares when removed, and can be reused for the same buffer. A
 * scene switch empties both. Expected volumes rest on the master volume of 20 that the reset
 * leaves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/engine.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"
#include "core/sounds.hpp"
#include "support/harness.hpp"

namespace fw {
namespace {

// Small files of our own, so these rules do not depend on the art.
class ResourceTest : public ::testing::Test {
  protected:
    // The two copies hold valid PNG data under other extensions, so a refusal must come from the
    // path and not the contents. copy_file fails when its target exists, so each test has to start
    // without these files. The tone is 4410 samples at 44100 a second, a tenth of a second long.
    void SetUp() override {
        test::reset_program_state();
        switch_scene(SCENE_COUNT);
        sf::Image image;
        image.create(4, 4, sf::Color::Yellow);
        image.saveToFile("probe.png");
        std::filesystem::copy_file("probe.png", "probe.PNG");
        std::filesystem::copy_file("probe.png", "probe.jpg");
        std::vector<sf::Int16> samples(4410, 1000);
        sf::SoundBuffer tone;
        tone.loadFromSamples(samples.data(), samples.size(), 1, 44100);
        tone.saveToFile("probe.wav");
    }
};

TEST_F(ResourceTest, SamePathGivesSameObjectAndLoadsOnce) {
    const std::size_t before = resource_cache.entries.size();
    const sf::Texture* first = load_texture("probe.png");
    // Without this a failed load could pass the next check, as null equals null.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(load_texture("probe.png"), first);
    EXPECT_EQ(resource_cache.entries.size(), before + 1);
}

TEST_F(ResourceTest, UnknownMissingOrMistypedPathsGiveNullAndLeaveTheCache) {
    const std::size_t before = resource_cache.entries.size();
    for (const char* path : {"probe.PNG", "probe.jpg", "missing.png", "probe", "Assets/x.png.bak"})
        EXPECT_EQ(load_resource(path), nullptr) << path;
    // The file does load, as a sound buffer, so it takes a cache entry although the caller gets
    // null. That is the one entry added in this test; the refused paths add none.
    EXPECT_EQ(load_texture("probe.wav"), nullptr);  // a sound buffer, not a texture
    EXPECT_EQ(resource_cache.entries.size(), before + 1);
}

TEST_F(ResourceTest, TheFontSurvivesSwitchesAndSceneResourcesDoNot) {
    ASSERT_EQ(resource_cache.mark, 1u);
    const Resource* font = load_resource(FONT_PATH);
    ASSERT_NE(font, nullptr) << "the forge writes the font";
    load_texture("probe.png");
    EXPECT_EQ(resource_cache.entries.size(), 2u);
    // Two entries shrink to one. The font must come back at the same address, as pointers to it
    // may be held across scenes, while pointers to scene textures end here.
    switch_scene(SCENE_COUNT);
    EXPECT_EQ(resource_cache.entries.size(), 1u);
    EXPECT_EQ(load_resource(FONT_PATH), font);
    EXPECT_NE(load_texture("probe.png"), nullptr);  // loaded anew
    EXPECT_EQ(resource_cache.entries.size(), 2u);
}

class SoundTest : public ResourceTest {};

// An entry holds either a sound or a music stream, and the visitor works for both because SFML
// gives them the same getVolume.
float volume_of(const SoundEntry& e) {
    return std::visit([](const auto& p) { return p->getVolume(); }, e.handle);
}

TEST_F(SoundTest, EffectiveVolumeIsMasterTimesBaseAndFollowsTheMaster) {
    sf::Sound* sound = add_sound(load_sound_buffer("probe.wav"), 0.5f, false);
    ASSERT_NE(sound, nullptr);
    // Master 20 times base 0.5 gives 10. Raising the master to 80 must change this existing sound
    // to 40, not only sounds added later.
    EXPECT_FLOAT_EQ(sound->getVolume(), 10);
    set_master_volume(80);
    EXPECT_FLOAT_EQ(sound->getVolume(), 40);
    EXPECT_EQ(settings.master_volume, 80);
    // Changing the volume also writes the settings file at once. The master volume is the float in
    // bytes 4 to 7, copied out with memcpy because a byte buffer cannot be read as a float
    // directly.
    const auto file = test::read_bytes(SETTINGS_PATH);
    ASSERT_EQ(file.size(), 32u);
    float stored;
    std::memcpy(&stored, file.data() + 4, 4);
    EXPECT_EQ(stored, 80.0f);
}

TEST_F(SoundTest, SoundsPlayOnlyWhenAsked) {
    sf::Sound* quiet = add_sound(load_sound_buffer("probe.wav"), 1, false);
    sf::Sound* loud = add_sound(load_sound_buffer("probe.wav"), 1, true);
    EXPECT_EQ(quiet->getStatus(), sf::Sound::Stopped);
    EXPECT_EQ(loud->getStatus(), sf::Sound::Playing);
    sf::Sound* silent = add_sound(nullptr, 1, true);  // registered even without a buffer
    EXPECT_NE(silent, nullptr);
    EXPECT_EQ(sound_registry.entries.size(), 3u);
}

// Removal fills the gap with the last entry instead of shifting the rest, so [a, b, c] without a
// becomes [c, b]. Positions in the registry are therefore not stable and sounds must be found by
// address.
TEST_F(SoundTest, RemovalMovesTheLastEntryIntoTheHole) {
    sf::Sound* a = add_sound(nullptr, 1, false);
    sf::Sound* b = add_sound(nullptr, 2, false);
    sf::Sound* c = add_sound(nullptr, 3, false);
    int stranger = 0;
    // An address that was never registered is ignored.
    remove_sound(&stranger);
    EXPECT_EQ(sound_registry.entries.size(), 3u);
    remove_sound(a);
    ASSERT_EQ(sound_registry.entries.size(), 2u);
    EXPECT_EQ(sound_registry.entries[0].address(), c);
    EXPECT_EQ(sound_registry.entries[1].address(), b);
    remove_sound(b);
    remove_sound(c);
    EXPECT_TRUE(sound_registry.entries.empty());
    EXPECT_NE(add_sound(nullptr, 1, false), nullptr);  // still usable
    EXPECT_FLOAT_EQ(volume_of(sound_registry.entries[0]), 20);
}

TEST_F(SoundTest, MusicThatCannotOpenRegistersNothing) {
    // Opening comes before registering, so a failed file leaves no entry behind and the caller
    // must expect null.
    EXPECT_EQ(add_music("missing.ogg", 0.5f, true), nullptr);
    EXPECT_TRUE(sound_registry.entries.empty());
    sf::Music* music = add_music("probe.wav", 0.5f, true);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->getStatus(), sf::Music::Playing);
    EXPECT_EQ(sound_registry.entries[0].kind(), SOUND_MUSIC);
}

TEST_F(SoundTest, NothingPlaysAfterASceneSwitch) {
    add_sound(load_sound_buffer("probe.wav"), 1, true);
    // Adding and removing at once leaves a spare, so the switch has spares to clear as well as
    // live entries.
    remove_sound(add_sound(load_sound_buffer("probe.wav"), 1, true));
    add_music("probe.wav", 1, true);
    switch_scene(SCENE_COUNT);
    EXPECT_TRUE(sound_registry.entries.empty());
    EXPECT_TRUE(sound_registry.spare_sounds.empty());
}

TEST_F(SoundTest, ARemovedSoundComesBackSilentAndFresh) {
    const sf::SoundBuffer* buffer = load_sound_buffer("probe.wav");
    sf::Sound* first = add_sound(buffer, 1, true);
    // Loop and pitch are changed and the sound is playing when removed, so reuse has to reset all
    // three.
    first->setLoop(true);
    first->setPitch(2);
    remove_sound(first);
    EXPECT_TRUE(sound_registry.entries.empty());
    sf::Sound* other = add_sound(nullptr, 1, false);
    EXPECT_NE(other, first);  // a spare is only reused for its own buffer
    // Asked for without playing, so a status of Stopped shows that the removal ended the earlier
    // playback. The new volume is 20 * 0.25 = 5.
    sf::Sound* again = add_sound(buffer, 0.25f, false);
    EXPECT_EQ(again, first);  // reused rather than allocated
    EXPECT_EQ(again->getBuffer(), buffer);
    EXPECT_EQ(again->getStatus(), sf::Sound::Stopped);
    EXPECT_FALSE(again->getLoop());
    EXPECT_EQ(again->getPitch(), 1);
    EXPECT_FLOAT_EQ(again->getVolume(), 5);
}

// OpenAL hands out a fixed number of sources (256 by default) and every
// sound object holds one, so spares kept for many different buffers must not
// starve the sounds that are playing now.
TEST_F(SoundTest, ManyOverlappingOneShotsOfManyKindsKeepNewSoundsAudible) {
    std::vector<sf::SoundBuffer> buffers(6);
    std::vector<sf::Int16> samples(44100, 1000);
    for (auto& b : buffers) b.loadFromSamples(samples.data(), samples.size(), 1, 44100);
    // Six buffers with 100 sounds each make 600 in all, well over 256, so the test fails unless
    // removed sounds are reused or destroyed. Each burst is fully started before any of it is
    // removed, which keeps reuse within a burst from hiding the problem.
    constexpr int OVERLAPPING = 100;
    for (const sf::SoundBuffer& b : buffers) {
        std::vector<sf::Sound*> burst;
        for (int i = 0; i < OVERLAPPING; ++i) burst.push_back(add_sound(&b, 1, true));
        for (sf::Sound* s : burst) remove_sound(s);
        // The limit holds for all buffers together, checked after each burst, so spares of earlier
        // buffers cannot add up.
        EXPECT_LE(sound_registry.spare_sounds.size(), static_cast<std::size_t>(MAX_SPARE_SOUNDS));
    }
    std::vector<sf::Sound*> live;
    // These use one-second tones, long enough to be still playing when checked. The extra sound
    // uses another buffer, so it cannot take a spare of theirs and needs a source of its own.
    for (int i = 0; i < OVERLAPPING; ++i) live.push_back(add_sound(&buffers[0], 1, true));
    sf::Sound* fresh = add_sound(load_sound_buffer("probe.wav"), 1, true);
    EXPECT_EQ(fresh->getStatus(), sf::Sound::Playing);
    for (sf::Sound* s : live) EXPECT_EQ(s->getStatus(), sf::Sound::Playing);
}

}  // namespace
}  // namespace fw
