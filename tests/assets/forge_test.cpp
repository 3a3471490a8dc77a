// The forge itself: two runs give the same bytes, and the tileset committed
// for the map editor is the one the forge draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "inventory.hpp"
#include "support/harness.hpp"

namespace fw::test {
namespace {

namespace fs = std::filesystem;

// A path set at build time wins; otherwise the forge is expected at its usual place under the
// build directory.
std::string forge_exe() {
#ifdef FORGE_EXE
    return FORGE_EXE;
#else
    return (build_directory() / "tools/forge/forge").string();
#endif
}

// Keys are paths relative to root, so trees written to different folders can be compared entry by
// entry. Folders themselves are left out.
std::map<std::string, std::vector<unsigned char>> tree(const fs::path& root) {
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).string()] = read_bytes(e.path());
    return files;
}

// The process id keeps test programs running side by side apart, and leftovers under the same name
// are removed. The folder is not created here, so the forge gets a path that does not exist yet.
fs::path scratch(const std::string& name) {
    const fs::path p =
        fs::temp_directory_path() / ("forge-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    return p;
}

TEST(Forge, TwoRunsWriteIdenticalBytes) {
    const fs::path a = scratch("a"), b = scratch("b");
    const std::string src = source_dir().string();
    // One run writes over what an older forge left: its stale tiles must go.
    const fs::path stale_tiles[] = {a / "Maps/Level1Front/0_0.png", a / "Maps/Level2Back/9_9.tile"};
    for (const fs::path& stale : stale_tiles) {
        fs::create_directories(stale.parent_path());
        write_bytes(stale, {1, 2, 3});
    }
    // Both runs at once, so the check costs one run's time.
    const std::string cmd = "'" + forge_exe() + "' --source '" + src + "' --out '" + a.string() +
                            "' >/dev/null & '" + forge_exe() + "' --source '" + src + "' --out '" +
                            b.string() + "' >/dev/null; wait";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const fs::path& stale : stale_tiles)
        EXPECT_FALSE(fs::exists(stale)) << stale << ", a tile no stamp names, was left";
    const auto first = tree(a), second = tree(b);
    EXPECT_GE(first.size(), 80u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        ASSERT_TRUE(second.count(path)) << path;
        EXPECT_TRUE(bytes == second.at(path)) << path << " differs between runs";
    }
    // And the build's own Assets/ came from the same sources.
    for (const auto& [path, bytes] : first)
        EXPECT_TRUE(read_bytes(assets_dir() / path) == bytes) << path << " is stale in Assets/";
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(Forge, CommittedTilesetIsTheForgedOne) {
    const fs::path out = scratch("tileset") / "tileset.png";
    const std::string cmd = "'" + forge_exe() + "' --source '" + source_dir().string() +
                            "' --tileset-only '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(read_bytes(out) == read_bytes(source_dir() / "maps/tileset.png"))
        << "run: forge --source assets --tileset-only assets/maps/tileset.png";
    // The scratch folder is the parent of the picture, so removing it clears both.
    fs::remove_all(out.parent_path());
}

TEST(Forge, RejectsAnUnknownOption) {
    const std::string cmd = "'" + forge_exe() + "' --bogus x >/dev/null 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
}  // namespace fw::test
