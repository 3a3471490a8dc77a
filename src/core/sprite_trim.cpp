#include "core/sprite_trim.hpp"

#include <SFML/OpenGL.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace fw {

namespace {

struct TexturePixels {
    sf::Vector2u size;
    std::vector<std::uint8_t> holds;  // 1 where the texel's alpha is not 0, row by row
    std::map<std::array<int, 4>, sf::IntRect> parts;  // shown parts found so far
};

std::unordered_map<const sf::Texture*, TexturePixels>& known() {
    static std::unordered_map<const sf::Texture*, TexturePixels> table;
    return table;
}

// The rectangle with positive width and height covering the same texels.
sf::IntRect normalised(const sf::IntRect& r) {
    return {r.width < 0 ? r.left + r.width : r.left, r.height < 0 ? r.top + r.height : r.top,
            std::abs(r.width), std::abs(r.height)};
}

// The smallest rectangle within r holding every texel that holds something,
// widened by one texel on each side within r; empty when there is none.
sf::IntRect holding_part(const TexturePixels& p, const sf::IntRect& r) {
    int left = r.left + r.width, right = r.left - 1, top = r.top + r.height, bottom = r.top - 1;
    for (int y = r.top; y < r.top + r.height; ++y) {
        const std::uint8_t* row = p.holds.data() + std::size_t(y) * p.size.x;
        for (int x = r.left; x < r.left + r.width; ++x) {
            if (!row[x]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return {r.left, r.top, 0, 0};
    left = std::max(r.left, left - 1);
    top = std::max(r.top, top - 1);
    right = std::min(r.left + r.width - 1, right + 1);
    bottom = std::min(r.top + r.height - 1, bottom + 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

bool within(const sf::IntRect& r, sf::Vector2u size) {
    return r.left >= 0 && r.top >= 0 && r.left + r.width <= int(size.x) &&
           r.top + r.height <= int(size.y);
}

// Where the sprite puts a texel of its rectangle, in its own coordinates:
// its rectangle's first corner at (0, 0), a flipped side run backwards.
float local_of(int texel, int first, int size) {
    return float(size >= 0 ? texel - first : first - texel);
}

// The target's pixels around where the sprite shows part, a pixel wider on
// each side than its corners reach, within the target; none when it misses.
std::optional<sf::IntRect> pixels_around(const sf::RenderTarget& target, const sf::Sprite& sprite,
                                         const sf::IntRect& part) {
    const sf::IntRect rect = sprite.getTextureRect();
    const sf::View& view = target.getView();
    const sf::FloatRect viewport(target.getViewport(view));
    const sf::Transform to_view = view.getTransform() * sprite.getTransform();
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (int u : {part.left, part.left + part.width})
        for (int v : {part.top, part.top + part.height}) {
            const sf::Vector2f n = to_view.transformPoint(local_of(u, rect.left, rect.width),
                                                          local_of(v, rect.top, rect.height));
            const float x = (n.x + 1) / 2 * viewport.width + viewport.left;
            const float y = (1 - n.y) / 2 * viewport.height + viewport.top;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    const sf::Vector2u size = target.getSize();
    const int x0 = std::max(0, int(std::floor(left)) - 1);
    const int y0 = std::max(0, int(std::floor(top)) - 1);
    const int x1 = std::min(int(size.x), int(std::ceil(right)) + 1);
    const int y1 = std::min(int(size.y), int(std::ceil(bottom)) + 1);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return sf::IntRect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

void note_texture_pixels(const sf::Texture& texture, const sf::Image& pixels) {
    const sf::Vector2u size = pixels.getSize();
    if (size.x > TRIM_LARGEST_SIDE || size.y > TRIM_LARGEST_SIDE || size != texture.getSize())
        return;
    TexturePixels& p = known()[&texture];
    p = TexturePixels{size, std::vector<std::uint8_t>(std::size_t(size.x) * size.y), {}};
    const std::uint8_t* rgba = pixels.getPixelsPtr();
    for (std::size_t i = 0; i < p.holds.size(); ++i) p.holds[i] = rgba[i * 4 + 3] != 0;
}

void forget_texture_pixels(const sf::Texture& texture) {
    known().erase(&texture);
}

sf::IntRect shown_part(const sf::Texture& texture, const sf::IntRect& rect) {
    const sf::IntRect whole = normalised(rect);
    const auto found = known().find(&texture);
    if (found == known().end() || texture.isSmooth() || !within(whole, found->second.size))
        return whole;
    TexturePixels& p = found->second;
    const std::array<int, 4> key{whole.left, whole.top, whole.width, whole.height};
    const auto memo = p.parts.find(key);
    if (memo != p.parts.end()) return memo->second;
    return p.parts[key] = holding_part(p, whole);
}

void draw_sprite_trimmed(sf::RenderTarget& target, const sf::Sprite& sprite) {
    const sf::Texture* texture = sprite.getTexture();
    if (!texture) return;
    const sf::IntRect rect = sprite.getTextureRect();
    const sf::IntRect part = shown_part(*texture, rect);
    if (part.width == 0 || part.height == 0) return;
    if (part == normalised(rect)) {
        target.draw(sprite);
        return;
    }
    const std::optional<sf::IntRect> box = pixels_around(target, sprite, part);
    if (!box) return;  // the part lies off the target
    target.setActive(true);
    glEnable(GL_SCISSOR_TEST);
    // The scissor counts rows from the bottom.
    glScissor(box->left, int(target.getSize().y) - box->top - box->height, box->width, box->height);
    target.draw(sprite);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace fw
