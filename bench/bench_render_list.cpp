// Cost of drawing a scene-sized render list and of inserting into it.
#include <benchmark/benchmark.h>

#include "core/engine.hpp"
#include "core/render_list.hpp"
#include "core/resources.hpp"
#include "core/settings.hpp"

namespace {

using namespace fw;

// With i % 5 choosing the kind in fill_list, 500 gives 300 sprites, 100 texts and 100 rectangles;
// the view is added on top of these.
constexpr int NODE_COUNT = 500;

struct Fixture {
    sf::RenderTexture target;
    sf::Texture texture;
    sf::Font font;
    Fixture() {
        target.create(1920, 1080);
        sf::Image image;
        image.create(16, 16, sf::Color(200, 150, 80));
        texture.loadFromImage(image);
        font.loadFromFile(FONT_PATH);
        settings.light_level = 0.8f;
    }
};

// Built on the first call, which fill_list makes before either timed loop, so creating the target
// and loading the font are not measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// A mixed list like a busy level: sprites in the world, HUD texts and shapes.
void fill_list(int count) {
    release_render_list();
    set_background(&fixture().texture, 8);
    add_drawable(std::make_unique<sf::View>(sf::FloatRect(0, 0, 384, 216)), 0);
    for (int i = 0; i < count; ++i) {
        // 37 and 120 share no factor, so 120 successive i give 120 different depths from -10 to
        // 109, out of order: i = 0, 1, 4 give -10, 27, 18.
        const float depth = static_cast<float>((i * 37) % 120) - 10;
        switch (i % 5) {
            case 0:
            case 1:
            case 2:
                make_sprite(&fixture().texture, {float(i % 384), float(i % 216)}, 1, depth);
                break;
            case 3: {
                auto text = std::make_unique<sf::Text>("Score", fixture().font, 45);
                // Only i ending in 3 or 8 gets here, so every text sits at depth -3 or -8.
                add_drawable(std::move(text), -static_cast<float>(i % 10));
                break;
            }
            default: {
                auto rect = std::make_unique<sf::RectangleShape>(sf::Vector2f(16, 16));
                rect->setOutlineThickness(1);
                add_drawable(std::move(rect), depth);
            }
        }
    }
}

void BM_DrawRenderList(benchmark::State& state) {
    fill_list(NODE_COUNT);
    for (auto _ : state) {
        fixture().target.clear();
        draw_render_list(fixture().target, nullptr);
        fixture().target.display();
    }
    release_render_list();
}
BENCHMARK(BM_DrawRenderList)->Unit(benchmark::kMicrosecond);

void BM_AddDrawable(benchmark::State& state) {
    fill_list(NODE_COUNT);
    int i = 0;
    for (auto _ : state) {
        SpriteHandle s = make_sprite(&fixture().texture, {0, 0}, 1, float(i++ % 120) - 10);
        state.PauseTiming();
        // Taking the sprite out again, off the clock, keeps the list at its filled length, so each
        // timed insertion meets the same nodes however many iterations run.
        remove_drawable(s);
        state.ResumeTiming();
    }
    release_render_list();
}
BENCHMARK(BM_AddDrawable)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
