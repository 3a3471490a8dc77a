/*
 * Finds which rectangles of an area a picture leaves open, and draws other sprites only inside
 * them. hides_what_is_behind comes first: uncovered_parts relies on the texture and the known
 * cells it checks for. uncovered_parts works in the picture's own pixels, subtracting the chunks
 * and walking their cells, and hands back world rectangles, which draw_sprite_within takes as its
 * parts.
 */
#include "core/covered_layers.hpp"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// Rectangles that only touch along an edge do not count, so out has a real area whenever this
// returns true.
bool overlap(const sf::FloatRect& a, const sf::FloatRect& b, sf::FloatRect& out) {
    return a.intersects(b, out) && out.width > 0 && out.height > 0;
}

// The runs of cells in one cell row of a chunk that are not opaque, cut to
// within (chunk pixels), added to out in picture pixels.
void open_runs_in_row(const TextureChunk& chunk, sf::Vector2u grid, unsigned row,
                      const sf::FloatRect& within, std::vector<sf::FloatRect>& out) {
    const float top = std::max(within.top, float(row * FILL_CELL));
    const float bottom = std::min(within.top + within.height, float((row + 1) * FILL_CELL));
    // Truncation rounds down because within is already cut to the chunk and never negative. With
    // left 40 and width 50, first is 1 and end is ceil(90 / 32) = 3: cells 1 and 2.
    const unsigned first = unsigned(within.left) / FILL_CELL;
    const unsigned end =
        std::min(grid.x, unsigned(std::ceil((within.left + within.width) / float(FILL_CELL))));
    const CellFill* cells = chunk.cells.data() + std::size_t(row) * grid.x;
    const sf::Vector2f offset(chunk.offset);
    // Empty and partial cells both count as open, and neighbours merge into one rectangle.
    for_each_cell_run(cells, first, end, CellFill::OPAQUE, [&](unsigned start, unsigned c) {
        const float left = std::max(within.left, float(start * FILL_CELL));
        const float right = std::min(within.left + within.width, float(c * FILL_CELL));
        out.push_back({offset.x + left, offset.y + top, right - left, bottom - top});
    });
}

// The parts of a chunk's own pixels in within that its opaque cells leave open.
void open_parts_of_chunk(const TextureChunk& chunk, const sf::FloatRect& within,
                         std::vector<sf::FloatRect>& out) {
    const sf::Vector2u grid = cell_grid(chunk.texture.getSize());
    const unsigned first = unsigned(within.top) / FILL_CELL;
    const unsigned end =
        std::min(grid.y, unsigned(std::ceil((within.top + within.height) / float(FILL_CELL))));
    for (unsigned row = first; row < end; ++row) open_runs_in_row(chunk, grid, row, within, out);
}

// What of area lies outside bounds: up to four bands around it.
void parts_outside(const sf::FloatRect& area, const sf::FloatRect& bounds,
                   std::vector<sf::FloatRect>& out) {
    sf::FloatRect inside;
    if (!overlap(area, bounds, inside)) {
        out.push_back(area);
        return;
    }
    const float area_right = area.left + area.width, area_bottom = area.top + area.height;
    const float in_right = inside.left + inside.width, in_bottom = inside.top + inside.height;
    // Above and below take the full width, left and right only the height of inside, so no corner
    // is listed twice. An area of 100 x 100 at 0,0 around bounds of 40 x 50 at 20,30 gives 100 x
    // 30, 100 x 20, 20 x 50 and 40 x 50.
    const sf::FloatRect bands[] = {
        {area.left, area.top, area.width, inside.top - area.top},
        {area.left, in_bottom, area.width, area_bottom - in_bottom},
        {area.left, inside.top, inside.left - area.left, inside.height},
        {in_right, inside.top, area_right - in_right, inside.height},
    };
    for (const sf::FloatRect& band : bands)
        if (band.width > 0 && band.height > 0) out.push_back(band);
}

}  // namespace

bool hides_what_is_behind(const ChunkedSprite& picture) {
    const ChunkedTexture* texture = picture.getTexture();
    if (!texture || texture->chunks().empty() || picture.getColor().a != 255) return false;
    // Turned, a rectangle would map to its larger bounding box and the parts would no longer be
    // exact.
    if (std::fmod(picture.getRotation(), 360.0f) != 0) return false;
    // One chunk with unknown cells rules out the whole picture, as open_runs_in_row indexes the
    // cells unchecked.
    return std::all_of(texture->chunks().begin(), texture->chunks().end(),
                       [](const TextureChunk& c) { return !c.cells.empty(); });
}

void uncovered_parts(const ChunkedSprite& picture, sf::FloatRect area,
                     std::vector<sf::FloatRect>& out) {
    out.clear();
    const sf::Transform& to_world = picture.getTransform();
    // In picture pixels the cells lie on a plain grid, whatever the picture's position and scale.
    const sf::FloatRect local = picture.getInverseTransform().transformRect(area);
    std::vector<sf::FloatRect> open, gaps, rest;
    parts_outside(local, picture.getLocalBounds(), open);
    // A picture's chunks leave out the empty air of its tiles: what of the
    // area no chunk covers is open too.
    sf::FloatRect within_picture;
    if (overlap(local, picture.getLocalBounds(), within_picture)) gaps.push_back(within_picture);
    for (const TextureChunk& chunk : picture.getTexture()->chunks()) {
        const sf::FloatRect bounds(sf::Vector2f(chunk.offset),
                                   sf::Vector2f(chunk.texture.getSize()));
        sf::FloatRect inside;
        if (!overlap(local, bounds, inside)) continue;
        rest.clear();
        // Each chunk cuts its bounds out of the gaps left so far; what survives the last chunk is
        // covered by none.
        for (const sf::FloatRect& gap : gaps) parts_outside(gap, bounds, rest);
        gaps.swap(rest);
        // From picture pixels to chunk pixels; open_runs_in_row adds the offset back.
        inside.left -= bounds.left;
        inside.top -= bounds.top;
        open_parts_of_chunk(chunk, inside, open);
    }
    for (const sf::FloatRect& part : open) out.push_back(to_world.transformRect(part));
    for (const sf::FloatRect& part : gaps) out.push_back(to_world.transformRect(part));
}

void draw_sprite_within(sf::RenderTarget& target, const sf::Sprite& sprite, sf::Color colour,
                        const std::vector<sf::FloatRect>& parts) {
    if (!sprite.getTexture()) return;
    const sf::IntRect rect = sprite.getTextureRect();
    const sf::FloatRect local_bounds = sprite.getLocalBounds();
    const sf::FloatRect bounds = sprite.getGlobalBounds();
    const sf::Transform& to_local = sprite.getInverseTransform();
    // Texture coordinates follow the sprite's own mapping, flips included.
    auto texel = [&](sf::Vector2f world) {
        const sf::Vector2f p = to_local.transformPoint(world);
        // A flipped rect has a negative width while the local bounds stay positive: with left 64
        // and width -64, p.x = 16 gives 64 - 16 = 48, so the texture runs backwards.
        return sf::Vector2f(float(rect.left) + p.x / local_bounds.width * float(rect.width),
                            float(rect.top) + p.y / local_bounds.height * float(rect.height));
    };
    static std::vector<sf::Vertex> quads;  // reused from frame to frame
    quads.clear();
    for (const sf::FloatRect& part : parts) {
        sf::FloatRect r;
        // Cutting to the sprite's bounds keeps the texture coordinates inside its texture rect.
        if (!overlap(part, bounds, r)) continue;
        const sf::Vector2f a{r.left, r.top}, b{r.left + r.width, r.top + r.height};
        const sf::Vector2f ab{a.x, b.y}, ba{b.x, a.y};
        // Two triangles sharing the diagonal from ab to ba.
        for (const sf::Vector2f& p : {a, ab, ba, ba, ab, b})
            quads.emplace_back(p, colour, texel(p));
    }
    if (quads.empty()) return;
    sf::RenderStates states;
    // The corners are already in world coordinates, so the sprite's transform is left out of the
    // states; it would apply twice.
    states.texture = sprite.getTexture();
    target.draw(quads.data(), quads.size(), sf::Triangles, states);
}

}  // namespace fw
