#include "core/folders.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/file_store.hpp"
#include "core/settings.hpp"  // SETTINGS_PATH
#include "support/harness.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char *xdg, *home, *expected;
    };
    // An empty or relative first value counts as unset and falls back to the home folder.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/ferrowend"},
        {nullptr, "/home/p", "/home/p/.local/share/ferrowend"},
        {"", "/home/p", "/home/p/.local/share/ferrowend"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/ferrowend"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data_folder(c.xdg, c.home), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
}

// An installed game whose data folder cannot be made (a file on its path)
// plays from its assets' folder; were it to write there, a game run as root
// would change the package's files. It writes nothing anywhere, and each
// save says why.
TEST(DataFolder, OneThatCannotBeMadeLeavesEveryFileAsItWas) {
    const fs::path home = test::work_directory() / "home";
    const fs::path assets = test::work_directory() / "share/Assets";
    const struct {
        const char* file;  // what is a file where a folder is needed
        const char* data;  // the data folder asked for
    } cases[] = {
        {".local/share", ".local/share/ferrowend"},
        {".local/share/ferrowend", ".local/share/ferrowend"},
        {".local", ".local/share/ferrowend"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::create_directories(assets);
        fs::create_directories((home / c.file).parent_path());
        test::write_bytes(home / c.file, {7});
        test::write_bytes(assets.parent_path() / ".ferrowend-99.tmp", {8});  // as if left behind
        EXPECT_FALSE(enter_data_folder(home / c.data, assets));
        const std::uint8_t bytes[] = {1, 2, 3};
        EXPECT_EQ(write_file_atomically(SETTINGS_PATH, bytes, sizeof bytes),
                  StoreFault::NO_DATA_FOLDER);
        EXPECT_EQ(make_folder("Saves"), StoreFault::NO_DATA_FOLDER);
        EXPECT_EQ(rename_file("Assets", "Moved"), StoreFault::NO_DATA_FOLDER);
        EXPECT_EQ(remove_file("Assets"), StoreFault::NO_DATA_FOLDER);
        remove_stale_temporary_files();
        fs::current_path(test::work_directory());
        EXPECT_EQ(test::read_bytes(home / c.file), std::vector<unsigned char>{7});
        std::set<fs::path> in_share;
        for (const auto& e : fs::recursive_directory_iterator(assets.parent_path()))
            in_share.insert(e.path());
        EXPECT_EQ(in_share,
                  (std::set<fs::path>{assets, assets.parent_path() / ".ferrowend-99.tmp"}));
        fs::remove_all(home);
        fs::remove_all(assets.parent_path());
    }
    // A data folder that can be made lifts the refusal.
    EXPECT_TRUE(enter_data_folder(home / ".local/share/ferrowend", assets));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), home / ".local/share/ferrowend"));
    EXPECT_EQ(make_folder("Saves"), StoreFault::NONE);
    EXPECT_TRUE(fs::is_directory(home / ".local/share/ferrowend/Saves"));
    fs::current_path(test::work_directory());
    fs::remove_all(home);
}

// An unpacked package in any folder: <root>/usr/games/ferrowend finds
// <root>/usr/share/games/ferrowend/Assets; a program with no such folder
// beside it (the build folder's) finds none.
TEST(InstalledAssets, AreFoundFromTheProgramsOwnFolder) {
    const fs::path root = test::work_directory() / "unpacked";
    fs::create_directories(root / "usr/games");
    // The same call is made before and after the assets folder exists, so only the folder's
    // presence can change the answer.
    EXPECT_EQ(installed_assets(root / "usr/games/ferrowend"), std::nullopt);
    fs::create_directories(root / "usr/share/games/ferrowend/Assets");
    EXPECT_EQ(installed_assets(root / "usr/games/ferrowend"),
              root / "usr/share/games/ferrowend/Assets");
    fs::remove_all(root);
}

TEST(AssetFile, MapsAssetPathsUnderTheChosenAssets) {
    use_assets("/opt/share/games/ferrowend/Assets");
    EXPECT_EQ(asset_file("Assets/Sprites/Box.png"),
              "/opt/share/games/ferrowend/Assets/Sprites/Box.png");
    EXPECT_EQ(asset_file("/tmp/map.json"), "/tmp/map.json");  // not an asset: as given
    // The choice is global; an empty path undoes it, so paths are relative again for whatever runs
    // next.
    use_assets({});
    EXPECT_EQ(asset_file("Assets/Sprites/Box.png"), "Assets/Sprites/Box.png");
}

}  // namespace
}  // namespace fw
