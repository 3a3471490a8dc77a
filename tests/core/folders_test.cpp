/*
 * Checks how the program finds its folders: where saved data goes, where installed assets lie
 * relative to the program file, and how asset paths map onto the assets in use. The first takes
 * the environment values as arguments, so no test has to change the real environment.
 */
#include "core/folders.hpp"

#include <gtest/gtest.h>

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
