// Where the game's files are. Run from a build folder, it reads Assets/ and
// writes Game.sav and Saves/ in the working directory. Installed (the
// program in <prefix>/games, its assets in <prefix>/share/games/ferrowend),
// it reads the assets beside its own location and keeps the player's data
// in $XDG_DATA_HOME/ferrowend (~/.local/share/ferrowend), the working
// directory of the whole run, so it never writes where it was started.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

inline constexpr std::string_view ASSETS_PREFIX = "Assets/";
inline constexpr const char* INSTALLED_ASSETS = "../share/games/ferrowend/Assets";
inline constexpr const char* DATA_FOLDER_NAME = "ferrowend";

// The assets of an installed program at `program`, when they are there.
std::optional<std::filesystem::path> installed_assets(const std::filesystem::path& program);
// The data folder from XDG_DATA_HOME and HOME (either may be null): a
// relative or empty XDG_DATA_HOME is ignored, as the base directory rules say.
std::filesystem::path data_folder(const char* xdg_data_home, const char* home);

// The file to open for a path of the form "Assets/...": under the installed
// assets once choose_folders found them, else the path itself.
std::string asset_file(std::string_view path);
// Reads the assets from `assets` from now on (empty: Assets/ in the working
// directory).
void use_assets(const std::filesystem::path& assets);

// Makes the data folder (with the folders above it) the working directory.
// When it cannot be made, says so on stderr, works from the assets' folder
// and refuses every write (false).
bool enter_data_folder(const std::filesystem::path& folder, const std::filesystem::path& assets);

// Picks the folders at start-up: the installed assets and the data folder
// (created, and made the working directory), else Assets/ in the working
// directory. False, after one line on stderr, when neither has the assets.
bool choose_folders();

}  // namespace fw
