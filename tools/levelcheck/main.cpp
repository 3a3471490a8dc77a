// levelcheck MAP.json: what the game builds from a map and which level rules it breaks.
// levelcheck --dump MAP.json: what the reader and the loader's layer rules take.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "check.hpp"

namespace {

int level_from_name(const std::string& path) {
    const std::string stem = std::filesystem::path(path).stem().string();
    for (int i = 0; i < fw::LEVEL_COUNT; ++i)
        if (stem == fw::check::level_rules(i).name) return i;
    return -1;
}

// The enemy pictures beside the level pictures, else where the game or the
// build keeps them.
std::string sprites_folder(const std::string& pictures) {
    std::vector<std::string> candidates;
    if (!pictures.empty()) candidates.push_back(pictures + "/../Sprites");
    candidates.push_back("Assets/Sprites");
    candidates.push_back("build/Assets/Sprites");
    for (const std::string& c : candidates) {
        if (std::filesystem::is_directory(c)) return c;
    }
    return candidates.front();
}

int usage() {
    std::fprintf(stderr,
                 "usage: levelcheck [--level N] [--pictures DIR] MAP.json\n"
                 "       levelcheck --dump MAP.json\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool dump = false;
    int level_index = -2;
    std::string pictures;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--dump"))
            dump = true;
        else if (!std::strcmp(argv[i], "--level") && i + 1 < argc)
            level_index = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--pictures") && i + 1 < argc)
            pictures = argv[++i];
        else if (path.empty())
            path = argv[i];
        else
            return usage();
    }
    if (path.empty()) return usage();
    // One pass gives the map and the JSON's form the format rules read.
    fw::MapShape shape;
    const auto map = fw::read_map(path, &shape);
    if (!map) {
        std::fprintf(stderr, "%s: cannot be read as a map\n", path.c_str());
        return 1;
    }
    if (dump) {
        fw::check::print_dump(*map);
        return 0;
    }
    if (level_index == -2) level_index = level_from_name(path);

    const auto level = fw::check::make_checked_level(*map, level_index);
    fw::check::print_summary(level);
    const fw::check::Report report =
        fw::check::check_level(shape, level, pictures, sprites_folder(pictures));
    for (const auto& w : report.warnings) std::printf("warning: %s\n", w.c_str());
    for (const auto& e : report.errors) std::printf("error: %s\n", e.c_str());
    std::printf("%zu errors, %zu warnings\n", report.errors.size(), report.warnings.size());
    return report.errors.empty() ? 0 : 1;
}
