#include "core/folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/file_store.hpp"

namespace fw {

namespace {

namespace fs = std::filesystem;

fs::path& assets_root() {
    static fs::path root;
    return root;
}

const char* home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* entry = getpwuid(getuid());
    return entry ? entry->pw_dir : nullptr;
}

}  // namespace

// The data folder becomes the working directory, so every file the game
// writes (settings, slots, the temporary file of each write) lands in it.
// Where it cannot be made, the game still plays but writes nothing at all,
// from the assets' folder: as root it could write there, into the package's
// files.
bool enter_data_folder(const fs::path& folder, const fs::path& assets) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) fs::current_path(folder, error);
    refuse_file_writes(static_cast<bool>(error));
    if (!error) return true;
    std::fprintf(stderr, "Ferrowend cannot keep its data in %s (%s): it plays without saving.\n",
                 folder.c_str(), error.message().c_str());
    fs::current_path(assets.parent_path(), error);
    return false;
}

std::optional<fs::path> installed_assets(const fs::path& program) {
    const fs::path assets = (program.parent_path() / INSTALLED_ASSETS).lexically_normal();
    std::error_code error;
    if (!fs::is_directory(assets, error)) return std::nullopt;
    return assets;
}

fs::path data_folder(const char* xdg_data_home, const char* home) {
    if (xdg_data_home && fs::path(xdg_data_home).is_absolute())
        return fs::path(xdg_data_home) / DATA_FOLDER_NAME;
    return fs::path(home ? home : "") / ".local/share" / DATA_FOLDER_NAME;
}

std::string asset_file(std::string_view path) {
    const fs::path& root = assets_root();
    if (root.empty() || !path.starts_with(ASSETS_PREFIX)) return std::string(path);
    return (root / path.substr(ASSETS_PREFIX.size())).string();
}

void use_assets(const fs::path& assets) {
    assets_root() = assets;
}

bool choose_folders() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const auto installed = error ? std::nullopt : installed_assets(program);
    if (installed) {
        use_assets(*installed);
        enter_data_folder(data_folder(std::getenv("XDG_DATA_HOME"), home_folder()), *installed);
        return true;
    }
    if (fs::is_directory("Assets", error)) return true;
    const fs::path here = fs::current_path(error);
    std::fprintf(stderr, "Ferrowend cannot find its assets: no %s nor %s/Assets.\n",
                 (program.parent_path() / INSTALLED_ASSETS).lexically_normal().c_str(),
                 here.c_str());
    return false;
}

}  // namespace fw
