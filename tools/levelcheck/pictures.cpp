// The level pictures: present and exactly the map's size.
#include <SFML/Graphics/Image.hpp>
#include <filesystem>

#include "check.hpp"

namespace fw::check {

// Loads the pictures LEVEL_FILES lists for this level from dir and reports an error for each that
// can't be loaded or differs from the map by even one pixel. Levels outside the table are passed
// over silently.
void check_pictures(const CheckedLevel& level, const std::string& dir, Report& report) {
    if (level.level_index < 0 || level.level_index >= LEVEL_COUNT) return;
    const LevelFiles& files = LEVEL_FILES[level.level_index];
    for (const char* path : {files.front, files.back}) {
        if (!path) continue;
        // Only the file name is kept, so dir replaces the folder in the table.
        const std::string file = dir + "/" + std::filesystem::path(path).filename().string();
        sf::Image image;
        if (!std::filesystem::exists(file) || !image.loadFromFile(file)) {
            report.error("picture " + file + " missing");
            continue;
        }
        const sf::Vector2u size = image.getSize();
        if (size.x != level.width || size.y != level.height)
            report.error("picture " + file + " is " + std::to_string(size.x) + " x " +
                         std::to_string(size.y) + ", not the map's size");
    }
}

}  // namespace fw::check
