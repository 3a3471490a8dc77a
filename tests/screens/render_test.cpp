// Draws each screen into the real window and checks that its texts come out
// on top of the pictures. With FERROWEND_SCREENSHOTS set to a folder, the
// frames are also saved there for a person to look at.
#include <cstdlib>

#include "screens/screen_shots.hpp"
#include "screens/screens_fixture.hpp"

namespace fw {
namespace {

// The frame is returned whether or not it is saved, so the checks do not depend on the variable.
sf::Image draw_and_keep(const char* name) {
    const sf::Image frame = test::render_frame();
    if (const char* folder = std::getenv("FERROWEND_SCREENSHOTS"))
        frame.saveToFile(std::string(folder) + "/" + name + ".png");
    return frame;
}

// Pixels inside the text's bounds that show its colour (light level 1).
int pixels_in_colour(const sf::Image& frame, const sf::Text& text) {
    // The bounds are used as pixel positions, which needs a frame of the logical size 1920 by 1080
    // and a text lying wholly inside it: getPixel() does not check its coordinates.
    const sf::FloatRect b = text.getGlobalBounds();
    const sf::Color c = text.getFillColor();
    int count = 0;
    for (int y = static_cast<int>(b.top); y < b.top + b.height; ++y)
        for (int x = static_cast<int>(b.left); x < b.left + b.width; ++x) {
            const sf::Color p = frame.getPixel(x, y);
            // The channels are widened to int before the subtraction, so a negative difference
            // does not wrap. A channel may be off by up to 7; the blended edges of letters are
            // mostly further off and are not counted.
            if (std::abs(p.r - c.r) < 8 && std::abs(p.g - c.g) < 8 && std::abs(p.b - c.b) < 8)
                ++count;
        }
    return count;
}

// Opaque blue is what the window is cleared with, so finding it means that nothing was drawn over
// that point. The samples are the centre and three spots 2 pixels in from corners.
bool clear_colour_shows(const sf::Image& frame) {
    for (const sf::Vector2u p : {sf::Vector2u(2, 2), sf::Vector2u(1917, 1077),
                                 sf::Vector2u(960, 540), sf::Vector2u(2, 1077)}) {
        if (frame.getPixel(p.x, p.y) == sf::Color(0, 0, 255, 255)) return true;
    }
    return false;
}

TEST(ScreensRender, TextsStandOutOnEveryScreen) {
    for (const test::Shot& shot : test::screen_shots()) {
        test::reset_screens_state();
        shot.open();
        const sf::Image frame = draw_and_keep(shot.name);
        EXPECT_FALSE(clear_colour_shows(frame)) << shot.name << ": the background leaves gaps";
        for (TextHandle text : shot.texts())
            EXPECT_GT(pixels_in_colour(frame, *text), 20)
                << shot.name << ": \"" << test::shown(*text) << "\" is not visible";
    }
}

}  // namespace
}  // namespace fw
