// The asset inventory the game loads, with the geometry each file must have.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace fw::test {

// A picture's required size: exact when w/h are set, else at least min_w/min_h
// and at most max_side per side (0 = no bound).
struct PictureRule {
    // Relative to the Assets folder, with its subfolder, in the same form as the audio paths.
    std::string_view path;
    // Both are set or both are 0. An exact entry such as fondNoir.png, 240 by 135, leaves the
    // minimums and max_side at 0.
    int w, h;
    // Some minimums follow from how the game cuts a picture. The splash screen cuts the logo after
    // row 500 and the studio picture after row 45, so they need at least 501 and 46 rows to leave
    // something for the bottom piece. A changed cut row there needs a changed minimum here.
    int min_w, min_h;
    // Works together with the minimums: the crosshair may be anything from 1 to 16 pixels per
    // side.
    int max_side;
    bool opaque;  // drawn full screen over the clear colour
};

// Entries are filled by position, in the order of the fields above. The count is part of the type:
// one entry too many does not compile, but one too few leaves a blank rule with an empty path at
// the end, so change the number along with the list.
inline constexpr std::array<PictureRule, 55> PICTURES = {{
    {"Sprites/crosshair.png", 0, 0, 1, 1, 16, false},
    {"Sprites/title.png", 0, 0, 1, 1, 104, false},
    {"Sprites/fondNoir.png", 240, 135, 0, 0, 0, true},
    {"Sprites/LOGO_QUIRNEL_negatif_RVB.png", 0, 0, 1, 501, 1000, false},
    {"Sprites/studio.png", 0, 0, 1, 46, 180, false},
    {"Sprites/menu_background.png", 240, 135, 0, 0, 0, true},
    {"Sprites/starting_menu_overlay.png", 240, 135, 0, 0, 0, false},
    {"Sprites/starting_menu_text1.png", 0, 0, 112, 136, 0, false},
    {"Sprites/vinyl.png", 0, 0, 1, 1, 0, false},
    {"Sprites/selection_menu_overlay.png", 240, 135, 0, 0, 0, false},
    {"Sprites/selection_menu_buttons.png", 0, 0, 54, 18, 0, false},
    {"Sprites/selection_menu_icons.png", 0, 0, 48, 16, 0, false},
    {"Sprites/selection_menu_sprites.png", 168, 72, 0, 0, 0, false},
    {"Sprites/game_over_win.png", 240, 135, 0, 0, 0, true},
    {"Sprites/game_over_loose.png", 240, 2700, 0, 0, 0, true},
    {"Sprites/gauge.png", 32, 544, 0, 0, 0, false},
    {"Sprites/health_cog.png", 32, 32, 0, 0, 0, false},
    {"Sprites/boss_lifebar.png", 0, 0, 1, 1, 0, false},
    {"Sprites/boss_life.png", 0, 0, 113, 8, 0, false},
    {"Sprites/player_sprite_sheet.png", 256, 160, 0, 0, 0, false},
    {"Sprites/arm.png", 256, 160, 0, 0, 0, false},
    {"Sprites/raygun.png", 0, 0, 15, 14, 0, false},
    {"Sprites/Axe.png", 0, 0, 1, 1, 0, false},
    {"Sprites/mi-steel_launcher.png", 0, 0, 16, 6, 0, false},
    {"Sprites/mi-steel_ammo.png", 0, 0, 13, 3, 0, false},
    {"Sprites/bullet.png", 0, 0, 1, 1, 0, false},
    {"Sprites/bullet_boss.png", 0, 0, 1, 1, 0, false},
    {"Sprites/Grenade_Boss.png", 0, 0, 1, 1, 0, false},
    {"Sprites/explosion.png", 64, 16, 0, 0, 0, false},
    {"Sprites/drone.png", 0, 0, 1, 1, 16, false},
    {"Sprites/cold_breath.png", 0, 0, 1, 1, 0, false},
    {"Sprites/tank_ballistic_missile.png", 0, 0, 1, 1, 0, false},
    {"Sprites/danger_zone.png", 0, 0, 1, 1, 0, false},
    {"Sprites/UnlocatingBomb_boss.png", 0, 0, 1, 1, 0, false},
    {"Sprites/Box.png", 16, 16, 0, 0, 0, false},
    {"Sprites/conveyor.png", 64, 16, 0, 0, 0, false},
    {"Sprites/BluePrint.png", 0, 0, 1, 1, 0, false},
    {"Sprites/press.png", 0, 0, 13, 2, 0, false},
    {"Sprites/jetStream.png", 64, 32, 0, 0, 0, false},
    {"Sprites/Elevator.png", 64, 40, 0, 0, 0, false},
    {"Sprites/spider_small.png", 0, 0, 1, 1, 0, false},
    {"Sprites/spider_medium.png", 0, 0, 1, 1, 0, false},
    {"Sprites/spider_large.png", 0, 0, 1, 1, 0, false},
    {"Sprites/drone_medium.png", 176, 11, 0, 0, 0, false},
    {"Sprites/drone_large.png", 224, 18, 0, 0, 0, false},
    {"Sprites/tank_track.png", 0, 0, 1, 1, 0, false},
    {"Sprites/tank_carriage.png", 0, 0, 1, 1, 0, false},
    {"Sprites/tank_missile_launcher.png", 0, 0, 1, 1, 0, false},
    {"Sprites/tank_steamtank.png", 0, 0, 1, 1, 0, false},
    {"Sprites/tank_chamber.png", 0, 0, 1, 1, 0, false},
    {"Sprites/tank_cannon.png", 0, 0, 1, 1, 0, false},
    {"Sprites/Boss_2.png", 0, 0, 128, 64, 0, false},
    {"Maps/game_background.png", 0, 0, 1, 1, 0, true},
    {"Maps/parallax_lv1_la1.png", 0, 0, 1, 1, 8192, false},
    {"Maps/parallax_lv2_la1.png", 0, 0, 1200, 768, 8192, false},
}};

struct AudioRule {
    // The audio tests also choose files by this text. Paths starting with Sounds/ are loaded as
    // buffers and checked for loudness, and those containing "vorlaine" must fade out before their
    // last second. Renaming or moving a file can therefore change which checks it gets.
    std::string_view path;
    // Both ends are allowed: walk.ogg may last from 0.02 up to and including 0.1 seconds.
    double min_seconds, max_seconds;
};

// Holds 17 sounds and 7 musics. Each must open at 44100 Hz with one channel, so a stereo file
// fails even when its length fits. A blank rule left by a wrong count would fail too, as its path
// names no audio file.
inline constexpr std::array<AudioRule, 24> AUDIO = {{
    {"Sounds/dash.ogg", 0.1, 0.5},
    {"Sounds/jump.ogg", 0.1, 0.4},
    {"Sounds/walk.ogg", 0.02, 0.1},
    {"Sounds/medium_armor.ogg", 0.1, 0.4},
    {"Sounds/high_armor_hit.ogg", 0.1, 0.4},
    {"Sounds/missile_launch.ogg", 0.4, 1.2},
    {"Sounds/raygun_shoot.ogg", 0.15, 0.45},
    {"Sounds/mi-steel_no_ammo.ogg", 0.05, 0.3},
    {"Sounds/mi-steel_reload.ogg", 0.2, 0.6},
    {"Sounds/axe_miss.ogg", 0.1, 0.4},
    {"Sounds/axe_hit.ogg", 0.15, 0.5},
    {"Sounds/Freeze.wav", 0.25, 0.8},
    {"Sounds/explosion.ogg", 0.4, 1.2},
    {"Sounds/BreakBox.wav", 0.2, 0.6},
    {"Sounds/JetSteam.wav", 0.2, 0.6},
    {"Sounds/tracks_move.ogg", 1.0, 2.0},
    {"Sounds/drone_sound.ogg", 1.6, 4.0},
    {"Musics/Niveau_1_Cog.wav", 60, 90},
    {"Musics/Niveau_2_Cog.wav", 60, 90},
    {"Musics/1914_Its_A_Long_Way_To_Tipperary.ogg", 120, 180},
    {"Musics/1917_Oh_Johnny,_Oh_Johnny,_Oh.ogg", 60, 120},
    {"Musics/vorlaine-clockwork-adventure-steampunk-music-no-melody-288522.wav", 60, 120},
    {"Musics/vorlaine-against-the-clock-steampunk-victorian-music-292800_1.wav", 60, 120},
    {"Musics/vorlaine-steampunk-victorian-orchestra-183196_1.wav", 60, 120},
}};

// The font test loads this file and also looks for its licence under a path written out there, so
// a renamed font needs both places changed.
inline constexpr std::string_view FONT = "Fonts/GallaeciaForte.ttf";

// The maps and the pictures drawn from them: checked only once the map
// exists in the sources.
struct MapRule {
    // A bare file name, without a folder.
    std::string_view map;
    // Also bare names, unlike the paths in PICTURES, which include Maps/. Code that walks the pair
    // has to skip an empty entry.
    std::array<std::string_view, 2> pictures;  // empty entry = none
};

// The three numbered levels have a front and a back picture each, while LevelTest has a single one
// and fills its second place with the empty entry.
inline constexpr std::array<MapRule, 4> MAPS = {{
    {"Level1.json", {"Level1Front.png", "Level1Back.png"}},
    {"Level2.json", {"Level2Front.png", "Level2Back.png"}},
    {"Level3.json", {"Level3Front.png", "Level3Back.png"}},
    {"LevelTest.json", {"LevelTest.png", ""}},
}};

// Lies under the build directory, so tests read the files made for this build and not the sources
// they came from.
std::filesystem::path assets_dir();
// Follows FORGE_SOURCE_DIR when that is defined, and otherwise expects assets/ beside the build
// directory.
std::filesystem::path source_dir();  // the repository's assets/

}  // namespace fw::test
