/*
 * Locates the built assets and their sources; a defined FORGE_SOURCE_DIR overrides the default
 * source path.
 */
#include "inventory.hpp"

#include "support/harness.hpp"

namespace fw::test {

std::filesystem::path assets_dir() {
    return build_directory() / "Assets";
}

std::filesystem::path source_dir() {
#ifdef FORGE_SOURCE_DIR
    return FORGE_SOURCE_DIR;
#else
    return build_directory() / ".." / "assets";
#endif
}

}  // namespace fw::test
