/*
 * Plays the menu's musics in turn and spins the record. No current track is stored: playing_track
 * asks the musics themselves, and the number in the settings only picks the first one when the
 * menu opens. The record sprite must exist before update_jukebox or next_menu_track runs.
 */
#include "screens/jukebox.hpp"

#include "core/settings.hpp"
#include "core/sounds.hpp"

namespace fw {

const std::array<const char*, MENU_TRACK_COUNT> MENU_MUSIC_PATHS = {
    "Assets/Musics/vorlaine-clockwork-adventure-steampunk-music-no-melody-288522.wav",
    "Assets/Musics/vorlaine-against-the-clock-steampunk-victorian-music-292800_1.wav",
    "Assets/Musics/vorlaine-steampunk-victorian-orchestra-183196_1.wav"};

namespace {

constexpr float RECORD_SPEED = 5;  // degrees per second
constexpr float FULL_TURN = 360;
// The centre has to match RECORD_CENTRE in the main menu, or clicks miss the picture.
constexpr int RECORD_X = 1504;
constexpr int RECORD_Y = 552;
constexpr int RECORD_RADIUS_SQUARED = 400 * 400;
const sf::Time TRACK_LEAD_OUT = sf::seconds(1);

bool playing(const sf::Music* music) {
    return music && music->getStatus() == sf::SoundSource::Playing;
}

// The first playing music, or -1 when none plays.
int playing_track() {
    const MainMenuState& m = main_menu.get();
    for (int i = 0; i < MENU_TRACK_COUNT; ++i)
        if (playing(m.menu_musics[i])) return i;
    return -1;
}

}  // namespace

void open_menu_musics() {
    MainMenuState& m = main_menu.get();
    for (int i = 0; i < MENU_TRACK_COUNT; ++i)
        m.menu_musics[i] = add_music(MENU_MUSIC_PATHS[i], MENU_MUSIC_VOLUME, false);
    // Game.sav is not checked on reading, so a stray track number must not
    // pick a music that does not exist.
    const int track = settings.menu_track;
    const int first = track >= 0 && track < MENU_TRACK_COUNT ? track : 0;
    if (m.menu_musics[first]) m.menu_musics[first]->play();
}

void next_menu_track() {
    MainMenuState& m = main_menu.get();
    const int current = playing_track();
    if (current >= 0) m.menu_musics[current]->stop();
    // Track 2 wraps round to 0, and with nothing playing current is -1, which also gives 0.
    const int next = (current + 1) % MENU_TRACK_COUNT;
    if (m.menu_musics[next]) m.menu_musics[next]->play();
    settings.menu_track = next;
    save_settings();
    m.vinyl->setRotation(0);
}

void update_jukebox(float dt) {
    MainMenuState& m = main_menu.get();
    float rotation = m.vinyl->getRotation();
    if (rotation > FULL_TURN) rotation -= FULL_TURN;
    m.vinyl->setRotation(rotation + RECORD_SPEED * dt);

    const int current = playing_track();
    // With nothing playing, track 0 stands in; its offset is zero when stopped, so a music longer
    // than a second does not trigger a change.
    const sf::Music* music = m.menu_musics[current >= 0 ? current : 0];
    // The change comes before the end, at 179 seconds of a 180 second music, while playing_track
    // can still tell which one is current.
    if (music && music->getPlayingOffset() > music->getDuration() - TRACK_LEAD_OUT)
        next_menu_track();
}

bool on_record(int x, int y) {
    const int dx = x - RECORD_X;
    const int dy = y - RECORD_Y;
    // Comparing squares avoids a root: a click 300 right and 300 below gives 180000 against 160000
    // and misses.
    return dx * dx + dy * dy < RECORD_RADIUS_SQUARED;
}

}  // namespace fw
