// Text-drawn sprites: every assets/art/sprites/NAME.txt becomes
// Sprites/NAME.png, outlined on the review sheet by its frame size.
#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "generators.hpp"
#include "textart.hpp"

namespace fw::forge {

namespace {

// One row of the table below. The name is matched against the file's stem without its extension,
// and frame sizes are in pixels.
struct FrameInfo {
    std::string_view name;
    int frame_w, frame_h, review_scale;
};

// Animated sheets, so the review sheet shows their frames apart.
constexpr std::array<FrameInfo, 8> FRAMED = {{
    {"player_sprite_sheet", 32, 32, 3},
    {"arm", 32, 32, 3},
    {"drone_medium", 22, 11, 4},
    {"drone_large", 28, 18, 4},
    {"conveyor", 16, 16, 4},
    {"selection_menu_sprites", 56, 18, 2},
    {"selection_menu_buttons", 18, 18, 3},
    {"selection_menu_icons", 16, 16, 3},
}};

Picture sheet_picture(const std::filesystem::path& file) {
    Picture p;
    const std::string stem = file.stem().string();
    p.path = "Sprites/" + stem + ".png";
    p.canvas = load_sheet(file.string());
    // Sheets over 40000 pixels are shown at 1:1, so 200x200 still gets scale 3 while 256x160
    // (40960) gets 1. A match in FRAMED then replaces this guess along with the frame size.
    p.review_scale = p.canvas.width * p.canvas.height > 40000 ? 1 : 3;
    for (const FrameInfo& f : FRAMED)
        if (f.name == stem)
            p.frame_w = f.frame_w, p.frame_h = f.frame_h, p.review_scale = f.review_scale;
    return p;
}

}  // namespace

void add_sprite_sheet_jobs(std::vector<Job>& jobs, const std::string& source_dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(source_dir + "/art/sprites"))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    // Directory order is unspecified, so sorting keeps the job order the same on each run and
    // machine.
    std::sort(files.begin(), files.end());
    // The path is captured by value because the job may run after this function's list is gone.
    for (const auto& f : files)
        jobs.push_back([f](Outputs& o) { o.add_picture(sheet_picture(f)); });
}

}  // namespace fw::forge
