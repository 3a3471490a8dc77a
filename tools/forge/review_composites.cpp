#include "review_composites.hpp"

#include <cmath>

namespace fw::forge {

namespace {

const Canvas* find(const Outputs& out, const std::string& path) {
    for (const Picture& p : out.pictures)
        if (p.path == path) return &p.canvas;
    return nullptr;
}

// Pastes the (fw x fh) frame at (sx, sy) of sheet with its bottom centre at
// (x, y) of dst, mirrored when facing left.
void paste_bc(Canvas& dst, const Canvas& sheet, int sx, int sy, int fw, int fh, int x, int y,
              bool left) {
    Canvas f = crop(sheet, sx, sy, fw, fh);
    if (left) f = flip_x(f);
    paste(dst, f, x - fw / 2, y - fh);
}

// One 40x40 cell per pose: arm, body and railgun as the game layers them,
// facing right in the top row and left in the bottom row.
Canvas player_poses(const Canvas& body, const Canvas& arm, const Canvas& gun) {
    struct Pose {
        int x, y, w;  // body frame (32 tall); the arm uses the same rectangle
        int arm_x, arm_y, arm_w;
    };
    std::vector<Pose> poses;
    for (int k = 0; k < 8; ++k) poses.push_back({32 * k, 0, 32, 32 * k, 0, 32});
    for (int k = 0; k < 4; ++k) poses.push_back({32 * k, 32, 32, 32 * k, 32, 32});
    for (int k = 0; k < 4; ++k) poses.push_back({16 * k, 64, 16, 16 * k, 64, 16});
    poses.push_back({0, 96, 32, 0, 96, 32});
    for (int k = 0; k < 7; ++k)
        poses.push_back({0, 64, 16, 32 * k, 128, 32});  // melee: idle body, punching arm
    // Twelve poses per band; each band has a facing-right and a facing-left row.
    constexpr int PER_BAND = 12;
    const int bands = (int(poses.size()) + PER_BAND - 1) / PER_BAND;
    Canvas c = make_canvas(40 * PER_BAND, 80 * bands);
    for (int row = 0; row < 2; ++row) {
        const bool left = row == 1;
        for (std::size_t i = 0; i < poses.size(); ++i) {
            const Pose& p = poses[i];
            const int band = int(i) / PER_BAND;
            const int px = int(i) % PER_BAND * 40 + 20, py = band * 80 + row * 40 + 38;
            auto draw_arm = [&] { paste_bc(c, arm, p.arm_x, p.arm_y, p.arm_w, 32, px, py, left); };
            auto draw_gun = [&] {
                Canvas g = left ? flip_x(gun) : gun;
                const int ox = left ? gun.width - 1 - 4 : 4;
                paste(c, g, px - ox, int(std::lround(py - 21.5)) - 6);
            };
            if (!left)
                draw_arm();
            else
                draw_gun();
            paste_bc(c, body, p.x, p.y, p.w, 32, px, py, left);
            if (!left)
                draw_gun();
            else
                draw_arm();
        }
    }
    return c;
}

// The hover boss from its parts: (part rect, offset from P), bottom-centre
// origins, drawn back to front by part number (larger depth first).
Canvas hover_boss(const Canvas& sheet) {
    struct Part {
        int x, y, w, h, dx, dy;
    };
    constexpr Part parts[] = {
        {32, 0, 4, 8, 0, -16},    {0, 0, 20, 20, 0, -6},    {16, 32, 80, 32, 0, 0},
        {0, 32, 16, 16, 0, -32},  {64, 0, 18, 2, 0, -48},   {48, 0, 4, 8, 0, -50},
        {48, 18, 28, 7, 0, 7},    {96, 32, 32, 32, -56, 0}, {96, 0, 8, 32, -76, 16},
        {32, 16, 8, 4, -28, -32}, {96, 32, 32, 32, 56, 0},  {96, 0, 8, 32, 0, 16},
        {96, 0, 8, 32, 76, 16},   {32, 16, 8, 4, 32, -32},  {32, 16, 8, 4, -20, 4},
        {32, 16, 8, 4, 20, 4},
    };
    Canvas c = make_canvas(180, 90);
    for (int i = 15; i >= 0; --i) {
        const Part& p = parts[i];
        paste_bc(c, sheet, p.x, p.y, p.w, p.h, 90 + p.dx, 70 + p.dy, false);
    }
    return c;
}

// The steam tank from its parts, cannons laid over the chambers as before
// the fight (drawn upright here).
Canvas steam_tank(const Outputs& out) {
    Canvas c = make_canvas(120, 64);
    const Canvas* track = find(out, "Sprites/tank_track.png");
    const Canvas* carriage = find(out, "Sprites/tank_carriage.png");
    const Canvas* launcher = find(out, "Sprites/tank_missile_launcher.png");
    const Canvas* tank = find(out, "Sprites/tank_steamtank.png");
    const Canvas* chamber = find(out, "Sprites/tank_chamber.png");
    const Canvas* cannon = find(out, "Sprites/tank_cannon.png");
    if (!track || !carriage || !launcher || !tank || !chamber || !cannon) return c;
    const int px = 60, py = 60;
    auto at = [&](const Canvas& s, int x, int y) { paste(c, s, x - s.width / 2, y - s.height); };
    const int ch_dx = chamber->width / 2 + tank->width / 2;
    const int ch_y = py - track->height / 2 - 20;
    at(*chamber, px - ch_dx, ch_y);
    at(*chamber, px + ch_dx, ch_y);
    at(*cannon, px - ch_dx - chamber->width / 2, ch_y - chamber->height / 2);
    at(*cannon, px + ch_dx + chamber->width / 2, ch_y - chamber->height / 2);
    at(*tank, px, py - track->height);
    at(*track, px, py);
    at(*launcher, px, py - track->height / 2 - carriage->height);
    at(*carriage, px, py - track->height / 2);
    return c;
}

}  // namespace

void add_review_composites(Outputs& out) {
    const Canvas* body = find(out, "Sprites/player_sprite_sheet.png");
    const Canvas* arm = find(out, "Sprites/arm.png");
    const Canvas* gun = find(out, "Sprites/raygun.png");
    const Canvas* boss = find(out, "Sprites/Boss_2.png");
    std::vector<Picture> extra;
    if (body && arm && gun)
        extra.push_back(
            {"review/player with arm and railgun", player_poses(*body, *arm, *gun), 40, 40, 4});
    if (boss) extra.push_back({"review/hover boss assembled", hover_boss(*boss), 0, 0, 4});
    extra.push_back({"review/steam tank assembled", steam_tank(out), 0, 0, 4});
    for (Picture& p : extra) out.pictures.push_back(std::move(p));
}

}  // namespace fw::forge
