/*
 * Checks which menu music plays and how the vinyl record turns and takes clicks, starting each
 * test from a reset state with the menu open. Most tests pick a track by writing
 * settings.menu_track and entering the menu again, then step frames or click. The outcome is read
 * from the one playing music, and often also from the setting and the integer at byte 24 of
 * Game.sav.
 */
#include "screens/jukebox.hpp"

#include "core/sounds.hpp"
#include "screens/main_menu.hpp"
#include "screens/screens_fixture.hpp"
#include "screens/selection.hpp"

namespace fw {
namespace {

class JukeboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_screens_state();
        switch_scene(SCENE_MENU);
        // music() dereferences these pointers unchecked, so a track that did not load ends the
        // test here.
        for (sf::Music* m : main_menu->menu_musics) ASSERT_NE(m, nullptr) << "menu music missing";
    }
    sf::Music& music(int i) { return *main_menu->menu_musics[i]; }
    static bool playing(const sf::Music& m) { return m.getStatus() == sf::SoundSource::Playing; }
    // The index of the one music that plays, or -1.
    int playing_index() {
        int found = -1;
        for (int i = 0; i < MENU_TRACK_COUNT; ++i) {
            if (!playing(music(i))) continue;
            // A second playing track fails the test, yet the loop goes on and returns the highest
            // index.
            EXPECT_EQ(found, -1) << "two menu musics play at once";
            found = i;
        }
        return found;
    }
    // The setting is written first because the menu picks its track while the scene starts.
    void restart_menu_with_track(int track) {
        settings.menu_track = track;
        switch_scene(SCENE_MENU);
    }
};

TEST_F(JukeboxTest, StartsTheStoredTrack) {
    for (int track = 0; track < MENU_TRACK_COUNT; ++track) {
        restart_menu_with_track(track);
        EXPECT_EQ(playing_index(), track);
    }
}

TEST_F(JukeboxTest, RecordTurnsFiveDegreesASecond) {
    // Twenty frames of 0.05 s make the one second that turns the record by 5 degrees.
    test::step_frames(20, 0.05f);
    EXPECT_NEAR(main_menu->vinyl->getRotation(), 5.0f, 1e-3f);
}

TEST_F(JukeboxTest, ClickNearTheRecordSkipsToTheNextTrack) {
    struct Case {
        int x, y;
        bool skips;
    };
    // Around the centre (1504, 552) the reach ends just short of 400 pixels: 282 on both axes is
    // 398.8 away and skips, 283 is 400.2 away and does not.
    const Case cases[] = {
        {1504, 552, true},        {1504 + 399, 552, true},        {1504 - 282, 552 + 282, true},
        {1504 - 400, 552, false}, {1504 + 283, 552 + 283, false}, {200, 900, false},
    };
    for (const Case& c : cases) {
        restart_menu_with_track(0);
        // Half a second turns the record by 2.5 degrees, so a rotation of 0 below can only come
        // from a skip.
        test::step_frames(10, 0.05f);
        test::click_at({c.x, c.y});
        EXPECT_EQ(playing_index(), c.skips ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(settings.menu_track, c.skips ? 1 : 0);
        EXPECT_EQ(test::int_at(test::game_sav(), 24), c.skips ? 1 : 0);
        EXPECT_EQ(main_menu->vinyl->getRotation() == 0, c.skips);
    }
}

TEST_F(JukeboxTest, LastSecondOfAMusicStartsTheNext) {
    struct Case {
        int track;
        float seconds_left;
        int next;
    };
    // Less than a second left moves on, with track 2 wrapping to 0; 1.5 seconds left keeps track
    // 0.
    const Case cases[] = {{0, 0.5f, 1}, {1, 0.9f, 2}, {2, 0.5f, 0}, {0, 1.5f, 0}};
    for (const Case& c : cases) {
        restart_menu_with_track(c.track);
        sf::Music& m = music(c.track);
        m.setPlayingOffset(m.getDuration() - sf::seconds(c.seconds_left));
        test::step_frames(1, 0.016f);
        EXPECT_EQ(playing_index(), c.next) << c.track << " with " << c.seconds_left;
        EXPECT_EQ(test::int_at(test::game_sav(), 24), c.next);
    }
}

// Game.sav is taken as it is read, so its track number may be anything.
TEST_F(JukeboxTest, StrayTrackNumberStartsTheFirstMusic) {
    for (const int track : {3, 7, -1}) {
        std::vector<unsigned char> bytes = test::game_sav();
        ASSERT_EQ(bytes.size(), 32u);
        // The number is stored low byte first with the sign filling the rest: 7 becomes 07 00 00
        // 00, -1 becomes FF FF FF FF.
        bytes[24] = static_cast<unsigned char>(track);
        bytes[25] = bytes[26] = bytes[27] = track < 0 ? 0xFF : 0;
        test::write_bytes(test::work_directory() / "Game.sav", bytes);
        load_settings();
        settings.windowed = 1;
        ASSERT_EQ(settings.menu_track, track);
        switch_scene(SCENE_MENU);
        EXPECT_EQ(playing_index(), 0) << track;
        test::step_frames(3, 0.05f);
        EXPECT_EQ(playing_index(), 0) << track;
        // The selection screen plays none then.
        switch_scene(SCENE_SELECTION);
        EXPECT_TRUE(sound_registry.entries.empty()) << track;
        // The next skip brings the number back into range.
        switch_scene(SCENE_MENU);
        // The skip counts from the first music, which is playing; adding one to the stray number
        // would give 4, 8 or 0.
        next_menu_track();
        EXPECT_EQ(settings.menu_track, 1);
    }
}

}  // namespace
}  // namespace fw
