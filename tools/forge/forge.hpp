// The whole forge run: every output of the game's Assets/ folder.
#pragma once

#include <string>

namespace fw::forge {

struct ForgeReport {
    int written = 0;
    int unchanged = 0;
};

// Builds every asset from source_dir (the repository's assets/) into
// out_dir (the Assets/ folder); writes the review sheet when a path is given.
ForgeReport run_forge(const std::string& source_dir, const std::string& out_dir,
                      const std::string& contact_sheet_path);

}  // namespace fw::forge
