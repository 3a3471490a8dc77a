// Every mechanic shows in the level's pictures: its painted mark keeps enough
// signal-lamp pixels in view, on the back picture where the front is clear
// (or on the only picture of a level without a back).
#include <SFML/Graphics/Image.hpp>
#include <filesystem>

#include "check.hpp"
#include "marks/mechanic_marks.hpp"

namespace fw::check {

namespace {

std::vector<marks::MapObject> objects_of(const std::vector<LevelRect>& rects) {
    std::vector<marks::MapObject> out;
    for (const LevelRect& r : rects) out.push_back({r.x, r.y, r.width, r.height, r.type});
    return out;
}

bool is_signal(const sf::Color& c) {
    auto same = [&](const marks::SignalInk& s) {
        return c.a == 255 && c.r == s.r && c.g == s.g && c.b == s.b;
    };
    return same(marks::SIGNAL_LAMP) || same(marks::SIGNAL_GLASS);
}

bool load_picture(const std::string& dir, const char* path, sf::Image& image) {
    if (!path) return false;
    const std::string file = dir + "/" + std::filesystem::path(path).filename().string();
    return std::filesystem::exists(file) && image.loadFromFile(file);
}

// Signal pixels of the mark that the player can see.
int visible_signal(const marks::Area& a, const sf::Image& painted, const sf::Image* front) {
    const sf::Vector2u size = painted.getSize();
    int count = 0;
    for (int y = std::max(0, int(a.y)); y < std::min(int(size.y), int(a.y + a.h)); ++y) {
        for (int x = std::max(0, int(a.x)); x < std::min(int(size.x), int(a.x + a.w)); ++x) {
            const bool covered = front && front->getPixel(x, y).a != 0;
            if (!covered && is_signal(painted.getPixel(x, y))) ++count;
        }
    }
    return count;
}

std::vector<marks::Mark> marks_of(const CheckedLevel& level) {
    const LevelState& s = level.state;
    return marks::mechanic_marks({objects_of(s.level_moves), objects_of(s.level_triggers),
                                  objects_of(s.level_colliders), objects_of(s.level_points),
                                  level.level_index});
}

}  // namespace

void check_marks(const CheckedLevel& level, const std::string& dir, Report& report) {
    if (level.level_index < 0 || level.level_index >= LEVEL_COUNT) return;
    const LevelFiles& files = LEVEL_FILES[level.level_index];
    sf::Image front, back;
    if (!load_picture(dir, files.front, front)) return;  // reported with the pictures
    const bool has_back = load_picture(dir, files.back, back);
    const sf::Image& painted = has_back ? back : front;
    for (const marks::Mark& m : marks_of(level)) {
        if (visible_signal(m.area, painted, has_back ? &front : nullptr) <
            marks::VISIBLE_SIGNAL_PIXELS)
            report.warn("mark: the " + m.what + " shows no marking in the pictures");
    }
}

}  // namespace fw::check
