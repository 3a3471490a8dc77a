// The sounds, musics and the font: they open in SFML, with one format, the
// lengths the game expects, and the levels and seams the mix relies on.
#include <gtest/gtest.h>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bosses/boss.hpp"
#include "combat/effects.hpp"
#include "combat/game_sounds.hpp"
#include "game/game_scene.hpp"
#include "inventory.hpp"

namespace fw::test {
namespace {

std::string full(std::string_view path) {
    return (assets_dir() / path).string();
}

double peak(const sf::SoundBuffer& b, std::size_t from = 0) {
    int p = 0;
    for (std::size_t i = from; i < b.getSampleCount(); ++i)
        p = std::max(p, std::abs(int(b.getSamples()[i])));
    return p / 32768.0;
}

TEST(Audio, EverySoundAndMusicOpensWithOneFormatAndALengthInRange) {
    for (const AudioRule& r : AUDIO) {
        SCOPED_TRACE(std::string(r.path));
        sf::Music music;
        ASSERT_TRUE(music.openFromFile(full(r.path)));
        EXPECT_EQ(music.getSampleRate(), 44100u);
        EXPECT_EQ(music.getChannelCount(), 1u);
        const double seconds = music.getDuration().asSeconds();
        EXPECT_GE(seconds, r.min_seconds);
        EXPECT_LE(seconds, r.max_seconds);
    }
}

TEST(Audio, SoundEffectsLoadAsBuffersAndAreAudible) {
    for (const AudioRule& r : AUDIO) {
        if (r.path.rfind("Sounds/", 0) != 0) continue;
        sf::SoundBuffer b;
        ASSERT_TRUE(b.loadFromFile(full(r.path))) << r.path;
        EXPECT_GT(peak(b), 0.005) << r.path;
        EXPECT_LT(peak(b), 1.0) << r.path;
    }
}

TEST(Audio, FootstepIsAVeryQuietFrontLoadedSource) {
    sf::SoundBuffer b;
    ASSERT_TRUE(b.loadFromFile(full("Sounds/walk.ogg")));
    EXPECT_LE(20 * std::log10(peak(b)), -30.0);
    // Nearly all of it in the first 60 ms.
    EXPECT_LT(peak(b, std::size_t(0.06 * b.getSampleRate())), peak(b) * 0.3);
}

TEST(Audio, ExplosionIsFarLouderThanTheFootstep) {
    sf::SoundBuffer boom, step;
    ASSERT_TRUE(boom.loadFromFile(full("Sounds/explosion.ogg")));
    ASSERT_TRUE(step.loadFromFile(full("Sounds/walk.ogg")));
    EXPECT_GT(peak(boom), 20 * peak(step));
}

// The largest jump between neighbouring samples anywhere inside.
int largest_step(const sf::SoundBuffer& b) {
    int m = 0;
    for (std::size_t i = 1; i < b.getSampleCount(); ++i)
        m = std::max(m, std::abs(int(b.getSamples()[i]) - int(b.getSamples()[i - 1])));
    return m;
}

TEST(Audio, LoopsJoinWithoutAClick) {
    for (std::string_view path :
         {"Musics/Niveau_1_Cog.wav", "Musics/Niveau_2_Cog.wav", "Sounds/tracks_move.ogg"}) {
        sf::SoundBuffer b;
        ASSERT_TRUE(b.loadFromFile(full(path))) << path;
        const sf::Int16* s = b.getSamples();
        const int seam = std::abs(int(s[0]) - int(s[b.getSampleCount() - 1]));
        EXPECT_LE(seam, largest_step(b)) << path;
        EXPECT_LE(seam, 3000) << path;
    }
}

TEST(Audio, JukeboxPiecesFadeOutBeforeTheirLastSecond) {
    for (const AudioRule& r : AUDIO) {
        if (r.path.find("vorlaine") == std::string_view::npos) continue;
        sf::SoundBuffer b;
        ASSERT_TRUE(b.loadFromFile(full(r.path))) << r.path;
        const std::size_t last_second = b.getSampleCount() - b.getSampleRate();
        EXPECT_LT(peak(b, last_second), 0.003) << r.path;
        EXPECT_GT(peak(b), 0.5) << r.path;
    }
}

// How loud a source sounds in the mix: the loudest 50 ms of its file (the
// mean square over any 50 ms) raised by the volume the game plays it at,
// in dB against full scale. A click's peak says little; its body does.
double heard_level(const std::string& game_path, float base_volume) {
    sf::SoundBuffer b;
    const std::string file = (assets_dir().parent_path() / game_path).string();
    if (!b.loadFromFile(file)) {
        ADD_FAILURE() << "cannot open " << file;
        return -1000;
    }
    const std::size_t window = b.getSampleRate() / 20 * b.getChannelCount();
    const sf::Int16* s = b.getSamples();
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < b.getSampleCount(); ++i) {
        sum += double(s[i]) * s[i];
        if (i >= window) sum -= double(s[i - window]) * s[i - window];
        loudest = std::max(loudest, sum);
    }
    const double mean_square = loudest / double(window) / (32768.0 * 32768.0);
    return 10 * std::log10(std::max(mean_square, 1e-30)) + 20 * std::log10(base_volume);
}

// Every effect is heard against every level's music: none so quiet that the
// music buries it, none so loud that it drowns the music.
TEST(Audio, EveryEffectStandsNearTheLevelMusic) {
    constexpr double MOST_BELOW = 6, MOST_ABOVE = 24;
    struct Source {
        std::string path;
        float base_volume;
    };
    std::vector<Source> effects;
    for (const SoundFile& f : GAME_SOUND_FILES)
        effects.push_back({std::string(f.path), f.base_volume});
    effects.push_back({TRACKS_SOUND, TRACKS_SOUND_VOLUME});
    effects.push_back({DRONE_SOUND, DRONE_SOUND_VOLUME});
    for (const LevelScene& level : LEVEL_SCENES) {
        const double music = heard_level(level.music, LEVEL_MUSIC_VOLUME);
        for (const Source& e : effects) {
            const double heard = heard_level(e.path, e.base_volume);
            EXPECT_GE(heard, music - MOST_BELOW) << e.path << " under " << level.music;
            EXPECT_LE(heard, music + MOST_ABOVE) << e.path << " over " << level.music;
        }
    }
}

TEST(Audio, FontCoversEveryCharacterTheMenusDraw) {
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(full(FONT)));
    EXPECT_TRUE(std::filesystem::exists(assets_dir() / "Fonts/GallaeciaForte-LICENSE.txt"));
    std::string needed = "'!\",-.:=";
    for (char c = 'A'; c <= 'Z'; ++c) needed += c;
    for (char c = 'a'; c <= 'z'; ++c) needed += c;
    for (char c = '0'; c <= '9'; ++c) needed += c;
    for (char c : needed) EXPECT_GT(font.getGlyph(sf::Uint32(c), 50, false).bounds.width, 0) << c;
    EXPECT_GT(font.getGlyph(' ', 50, false).advance, 0);
}

}  // namespace
}  // namespace fw::test
