/*
 * Draws at a lower resolution into one shared off-screen texture and copies the result back scaled
 * up. begin_pass grows the texture if needed, sets its view and clears it; the caller then draws
 * into it, and finish_pass puts the used texels on the target. Both calls must get the same
 * rectangle and texel count, and a begin that returned false must not be finished.
 */
#include "core/world_pass.hpp"

#include <algorithm>
#include <cmath>

#include "core/engine.hpp"

namespace fw {

bool world_pass_applies(const sf::View& view, sf::Vector2u window_size) {
    const sf::Vector2f size = view.getSize();
    // Both sides must be smaller than the window's; equality on one is enough to decline.
    return view.getRotation() == 0 && size.x > 0 && size.y > 0 &&
           size.x < static_cast<float>(window_size.x) && size.y < static_cast<float>(window_size.y);
}

WorldPassArea world_pass_area(const sf::View& view) {
    const sf::Vector2f size = view.getSize();
    const sf::Vector2f top_left = view.getCenter() - size / 2.0f;
    // Flooring can move the origin left by almost a pixel, which the extra texel makes up for. A
    // left edge of -59.7 and a width of 320 give origin -60 and 321 texels, reaching 261, past the
    // view's right edge at 260.3.
    return {{std::floor(top_left.x), std::floor(top_left.y)},
            {static_cast<unsigned>(std::ceil(size.x)) + 1,
             static_cast<unsigned>(std::ceil(size.y)) + 1}};
}

namespace {

bool ensure_capacity(sf::Vector2u needed) {
    WorldPass& world_pass = engine().world_pass;
    sf::Vector2u& capacity = world_pass.capacity;
    if (needed.x <= capacity.x && needed.y <= capacity.y) return true;
    // Each axis keeps its larger value, so views that are wide and tall by turns do not recreate
    // the texture: 320x200 asked for 200x300 becomes 320x300.
    const sf::Vector2u grown{std::max(needed.x, capacity.x), std::max(needed.y, capacity.y)};
    if (!world_pass.texture.create(grown.x, grown.y)) {
        // Zero capacity makes the next pass try to create the texture again.
        capacity = {0, 0};
        return false;
    }
    capacity = grown;
    return true;
}

}  // namespace

bool begin_pass(const sf::FloatRect& shown, sf::Vector2u texels, sf::Color clear_colour) {
    if (!ensure_capacity(texels)) return false;
    WorldPass& world_pass = engine().world_pass;
    sf::View view(shown);
    // The viewport is a fraction of the whole texture: 320 texels of a 640 wide one give 0.5, so
    // shown fills just the top-left part.
    view.setViewport(sf::FloatRect(
        0, 0, static_cast<float>(texels.x) / static_cast<float>(world_pass.capacity.x),
        static_cast<float>(texels.y) / static_cast<float>(world_pass.capacity.y)));
    world_pass.texture.setView(view);
    world_pass.texture.clear(clear_colour);
    return true;
}

void finish_pass(sf::RenderTarget& target, const sf::FloatRect& shown, sf::Vector2u texels) {
    WorldPass& world_pass = engine().world_pass;
    // Must come before the texture is read, as SFML completes the drawing here.
    world_pass.texture.display();
    sf::Sprite blit(world_pass.texture.getTexture(),
                    sf::IntRect(0, 0, static_cast<int>(texels.x), static_cast<int>(texels.y)));
    blit.setPosition(shown.left, shown.top);
    blit.setScale(shown.width / static_cast<float>(texels.x),
                  shown.height / static_cast<float>(texels.y));
    // The pass is opaque where the clear colour shows, so it replaces what
    // the window held.
    target.draw(blit, sf::RenderStates(sf::BlendNone));
}

namespace {

// One world pixel per texel.
sf::FloatRect world_shown(const WorldPassArea& area) {
    return {area.origin,
            sf::Vector2f(static_cast<float>(area.size.x), static_cast<float>(area.size.y))};
}

}  // namespace

bool begin_world_pass(const WorldPassArea& area, sf::Color clear_colour) {
    return begin_pass(world_shown(area), area.size, clear_colour);
}

void finish_world_pass(sf::RenderTarget& target, const WorldPassArea& area) {
    finish_pass(target, world_shown(area), area.size);
}

}  // namespace fw
