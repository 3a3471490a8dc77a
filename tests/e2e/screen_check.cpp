// Helper of the end-to-end test. "grab FILE" saves what the X display shows;
// "title FILE [REFERENCE]" says whether the saved picture shows the main
// menu's title page (the record, which turns, is left out), rendered
// in-process or read from REFERENCE, which "title-reference REFERENCE" saves
// (rendered before the game starts, so that no second window shows beside
// the game's while its screen is polled); "bars
// FILE" says whether the picture shows a letterboxed screen: black bars where
// the logical screen does not reach, a picture inside.
#include <SFML/Graphics.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/scene_table.hpp"
#include "core/engine.hpp"
#include "core/letterbox.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"

// Last: Xlib's macros (None, Status, ...) would clash with SFML's names.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace {

constexpr unsigned COMPARED_WIDTH = 1080;  // left of the record
constexpr int CHANNEL_TOLERANCE = 8;
constexpr double REQUIRED_MATCH = 0.97;

int grab(const std::string& path) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return 2;
    sf::Image out;
    out.create(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            out.setPixel(x, y,
                         sf::Color((p & image->red_mask) >> 16, (p & image->green_mask) >> 8,
                                   p & image->blue_mask));
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    return out.saveToFile(path) ? 0 : 2;
}

sf::Image render_title_page() {
    using namespace fw;
    start_up_windowed(scene_table());
    switch_scene(SCENE_MENU);
    sf::RenderTexture target;
    target.create(WINDOW_WIDTH, WINDOW_HEIGHT);
    target.clear(sf::Color(0, 0, 255, 255));
    draw_render_list(target, nullptr);
    target.display();
    sf::Image image = target.getTexture().copyToImage();
    final_release();
    return image;
}

bool similar(sf::Color a, sf::Color b) {
    return std::abs(a.r - b.r) <= CHANNEL_TOLERANCE && std::abs(a.g - b.g) <= CHANNEL_TOLERANCE &&
           std::abs(a.b - b.b) <= CHANNEL_TOLERANCE;
}

int save_title_page(const std::string& path) {
    return render_title_page().saveToFile(path) ? 0 : 2;
}

int check_title(const std::string& path, const std::string& reference) {
    sf::Image shot;
    if (!shot.loadFromFile(path)) return 2;
    sf::Image expected;
    if (reference.empty())
        expected = render_title_page();
    else if (!expected.loadFromFile(reference))
        return 2;
    if (shot.getSize().x < COMPARED_WIDTH || shot.getSize().y < expected.getSize().y) return 1;
    long matching = 0;
    long total = 0;
    for (unsigned y = 0; y < expected.getSize().y; ++y)
        for (unsigned x = 0; x < COMPARED_WIDTH; ++x) {
            ++total;
            if (similar(shot.getPixel(x, y), expected.getPixel(x, y))) ++matching;
        }
    const double share = static_cast<double>(matching) / static_cast<double>(total);
    std::printf("title page match: %.4f\n", share);
    return share >= REQUIRED_MATCH ? 0 : 1;
}

constexpr double REQUIRED_SHOWING = 0.2;  // of the box's pixels not black

int check_bars(const std::string& path) {
    sf::Image shot;
    if (!shot.loadFromFile(path)) return 2;
    const fw::Letterbox box = fw::letterbox_for(shot.getSize());
    const sf::IntRect inside(box.offset, box.shown);
    long bar_pixels = 0, lit_bar_pixels = 0, box_pixels = 0, showing = 0;
    for (unsigned y = 0; y < shot.getSize().y; y += 2)
        for (unsigned x = 0; x < shot.getSize().x; x += 2) {
            const bool black = shot.getPixel(x, y) == sf::Color::Black;
            if (inside.contains(static_cast<int>(x), static_cast<int>(y))) {
                ++box_pixels;
                showing += black ? 0 : 1;
            } else {
                ++bar_pixels;
                lit_bar_pixels += black ? 0 : 1;
            }
        }
    const double share = box_pixels ? static_cast<double>(showing) / box_pixels : 0;
    std::printf("screen %ux%u, box %dx%d at %d,%d: %ld of %ld bar pixels lit, %.3f of the box\n",
                shot.getSize().x, shot.getSize().y, box.shown.x, box.shown.y, box.offset.x,
                box.offset.y, lit_bar_pixels, bar_pixels, share);
    return lit_bar_pixels == 0 && share >= REQUIRED_SHOWING ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    const std::string mode = argv[1];
    if (mode == "grab") return grab(argv[2]);
    if (mode == "title") return check_title(argv[2], argc == 4 ? argv[3] : "");
    if (mode == "title-reference") return save_title_page(argv[2]);
    if (mode == "bars") return check_bars(argv[2]);
    return 2;
}
