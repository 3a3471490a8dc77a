// Every screen drawn through the screen pass (its 240 x 135 art at its own
// resolution and scaled up once, the rest over it at the window's
// resolution) must show exactly the frame drawn the old way, every node at
// the window's resolution, on a 16:9 window and on letterboxed ones. With
// FERROWEND_SCREENSHOTS set to a folder, both frames are saved there.
#include "core/screen_pass.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/letterbox.hpp"
#include "core/render_list.hpp"
#include "screens/screen_shots.hpp"
#include "screens/screens_fixture.hpp"

namespace fw {
namespace {

// What a frame leaves undrawn shows as magenta, not as the frame before.
sf::Image frame_drawn(bool through_pass) {
    engine().window.clear(sf::Color::Magenta);
    draw_screen_art_in_pass = through_pass;
    draw_letterboxed(engine().window);
    draw_screen_art_in_pass = true;
    return test::grab_window();
}

void keep(const sf::Image& frame, const std::string& name) {
    if (const char* folder = std::getenv("FERROWEND_SCREENSHOTS"))
        frame.saveToFile(std::string(folder) + "/" + name + ".png");
}

// The rule: exact on a window of a whole scale (the 16:9 one, 8 window
// pixels per art pixel, and 1440 x 1080, 6), where each window pixel's centre
// lies well inside one art pixel. At a fractional scale (1000 x 750, 4.17) a
// centre can fall exactly on the edge between two art pixels; there the old
// drawing itself takes the texel on either side, as each layer's own quad
// rounds, so such a pixel is not compared, and a blend beside it may round
// one step apart: every other pixel within 1 per channel.
struct ArtGrid {
    float offset_x, offset_y;  // window position of the art's top-left corner
    float pixel_x, pixel_y;    // window pixels per pixel of the art

    static ArtGrid of(sf::Vector2u window) {
        const Letterbox box = letterbox_for(window);
        return {static_cast<float>(box.offset.x), static_cast<float>(box.offset.y),
                static_cast<float>(box.shown.x) / static_cast<float>(SCREEN_PASS_SIZE.x),
                static_cast<float>(box.shown.y) / static_cast<float>(SCREEN_PASS_SIZE.y)};
    }
    bool whole_scale() const { return whole(pixel_x) && whole(pixel_y); }
    bool on_an_edge(unsigned x, unsigned y) const {
        return on_edge(x + 0.5f, offset_x, pixel_x) || on_edge(y + 0.5f, offset_y, pixel_y);
    }

  private:
    static bool whole(float v) { return v == std::round(v); }
    static bool on_edge(float centre, float offset, float pixel) {
        const float at = (centre - offset) / pixel;
        return std::abs(at - std::round(at)) * pixel < 1.0f / 64;
    }
};

bool within_one_step(sf::Color a, sf::Color b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// The window pixels where the pass's frame breaks the rule, and the first.
struct Difference {
    int pixels = 0;
    sf::Vector2u first;
};

Difference difference(const sf::Image& through_pass, const sf::Image& old_way) {
    const ArtGrid grid = ArtGrid::of(old_way.getSize());
    const bool exact = grid.whole_scale();
    Difference d;
    for (unsigned y = 0; y < old_way.getSize().y; ++y)
        for (unsigned x = 0; x < old_way.getSize().x; ++x) {
            const sf::Color shown = through_pass.getPixel(x, y), old = old_way.getPixel(x, y);
            if (shown == old) continue;
            if (!exact && (grid.on_an_edge(x, y) || within_one_step(shown, old))) continue;
            if (d.pixels++ == 0) d.first = {x, y};
        }
    return d;
}

int nodes_in_pass() {
    std::vector<char> in_pass;
    choose_screen_pass_nodes(render_list, in_pass);
    int count = 0;
    for (char c : in_pass) count += c;
    return count;
}

class ScreenPassAtSize : public ::testing::TestWithParam<sf::Vector2u> {
  protected:
    void SetUp() override {
        engine().window.setSize(GetParam());
        ASSERT_EQ(engine().window.getSize(), GetParam());
    }
    void TearDown() override { engine().window.setSize({1920, 1080}); }
};

TEST_P(ScreenPassAtSize, EveryScreenShowsTheFrameDrawnTheOldWay) {
    const sf::Vector2u size = GetParam();
    const std::string suffix = "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
    for (const test::Shot& shot : test::screen_shots()) {
        test::reset_screens_state();
        shot.open();
        ASSERT_TRUE(screen_pass_applies(render_list)) << shot.name << ": its art skips the pass";
        EXPECT_GT(nodes_in_pass(), 0) << shot.name;
        const sf::Image old_way = frame_drawn(false);
        const sf::Image through_pass = frame_drawn(true);
        keep(old_way, std::string(shot.name) + suffix + "_old");
        keep(through_pass, std::string(shot.name) + suffix + "_pass");
        const Difference d = difference(through_pass, old_way);
        EXPECT_EQ(d.pixels, 0) << shot.name << suffix << ": the pass changes pixels, first at "
                               << d.first.x << "," << d.first.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenPassAtSize,
                         ::testing::Values(sf::Vector2u(1920, 1080), sf::Vector2u(1440, 1080),
                                           sf::Vector2u(1000, 750)));

}  // namespace
}  // namespace fw
