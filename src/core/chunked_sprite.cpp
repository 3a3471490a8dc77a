/*
 * Shows a picture of any size by cutting it into textures the graphics card can hold. Cutting
 * copies each chunk's pixels and sorts its cells by alpha into empty, opaque or partial; loading
 * then uploads the chunks and keeps their offsets and cells. Drawing maps the view back into the
 * sprite's own coordinates, and for each chunk emits quads only for cells that are in view and not
 * empty. Chunks without cell data are drawn whole.
 */
#include "core/chunked_sprite.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace fw {

namespace {

constexpr unsigned LARGEST_CHUNK = 4096;
// 0 means that no limit is forced.
unsigned forced_limit = 0;

}  // namespace

unsigned picture_chunk_limit() {
    const unsigned gpu = std::min(sf::Texture::getMaximumSize(), LARGEST_CHUNK);
    // A forced limit can only lower the result: where the card allows 16384, forcing 256 gives
    // 256, but forcing 9000 still gives 4096.
    return forced_limit ? std::min(forced_limit, gpu) : gpu;
}

void force_picture_chunk_limit(unsigned limit) {
    forced_limit = limit;
}

sf::Vector2u cell_grid(sf::Vector2u chunk_size) {
    // Rounds up, so a partly filled last column or row still gets a cell: with cells of 32, a
    // width of 100 would need 4.
    return {(chunk_size.x + FILL_CELL - 1) / FILL_CELL, (chunk_size.y + FILL_CELL - 1) / FILL_CELL};
}

std::vector<CellFill> classify_cells(const std::uint8_t* rgba, sf::Vector2u size) {
    const sf::Vector2u grid = cell_grid(size);
    std::vector<CellFill> cells(std::size_t(grid.x) * grid.y);
    // One running minimum and maximum of alpha per cell column, reset for each cell row, so the
    // pixels are read once in memory order.
    std::vector<std::uint8_t> least(grid.x), most(grid.x);
    for (unsigned cell_row = 0; cell_row < grid.y; ++cell_row) {
        std::fill(least.begin(), least.end(), 255);
        std::fill(most.begin(), most.end(), 0);
        const unsigned last = std::min(size.y, (cell_row + 1) * FILL_CELL);
        for (unsigned y = cell_row * FILL_CELL; y < last; ++y) {
            // Four bytes per pixel, with alpha as the fourth, hence the + 3.
            const std::uint8_t* alpha = rgba + std::size_t(y) * size.x * 4 + 3;
            for (unsigned x = 0; x < size.x; ++x, alpha += 4) {
                least[x / FILL_CELL] = std::min(least[x / FILL_CELL], *alpha);
                most[x / FILL_CELL] = std::max(most[x / FILL_CELL], *alpha);
            }
        }
        for (unsigned c = 0; c < grid.x; ++c)
            cells[std::size_t(cell_row) * grid.x + c] = most[c] == 0      ? CellFill::EMPTY
                                                        : least[c] == 255 ? CellFill::OPAQUE
                                                                          : CellFill::PARTIAL;
    }
    return cells;
}

std::vector<ChunkPixels> cut_into_chunks(const sf::Image& picture, unsigned limit) {
    std::vector<ChunkPixels> chunks;
    const sf::Vector2u size = picture.getSize();
    // With a limit of 0 the loops below would never advance.
    if (limit == 0) return chunks;
    const std::uint8_t* pixels = picture.getPixelsPtr();
    for (unsigned top = 0; top < size.y; top += limit) {
        for (unsigned left = 0; left < size.x; left += limit) {
            // Chunks on the right and bottom edges take what is left: a 5000 x 3000 picture at
            // limit 4096 gives widths 4096 and 904, both 3000 high.
            ChunkPixels c{{left, top},
                          {std::min(limit, size.x - left), std::min(limit, size.y - top)},
                          {},
                          {}};
            c.rgba.resize(std::size_t(c.size.x) * c.size.y * 4);
            for (unsigned row = 0; row < c.size.y; ++row) {
                // Copied row by row because source rows are as long as the whole picture, while
                // the chunk's rows are packed.
                const std::uint8_t* from = pixels + (std::size_t(top + row) * size.x + left) * 4;
                std::memcpy(c.rgba.data() + std::size_t(row) * c.size.x * 4, from, c.size.x * 4);
            }
            c.cells = classify_cells(c.rgba.data(), c.size);
            chunks.push_back(std::move(c));
        }
    }
    return chunks;
}

bool ChunkedTexture::add_chunks(const std::vector<ChunkPixels>& pieces) {
    for (const ChunkPixels& p : pieces) {
        TextureChunk& made = chunks_.emplace_back();
        if (!made.texture.create(p.size.x, p.size.y)) {
            // One failure discards the chunks already made too, so a partly loaded picture is
            // never kept.
            chunks_.clear();
            return false;
        }
        made.texture.update(p.rgba.data());
        made.offset = p.offset;
        made.cells = p.cells;
    }
    return true;
}

bool ChunkedTexture::load_from_chunks(const std::vector<ChunkPixels>& pieces, sf::Vector2u size) {
    chunks_.clear();
    // The size is set again only on success, so a failed load leaves an empty texture of size 0
    // rather than the previous picture.
    size_ = {0, 0};
    if (!add_chunks(pieces)) return false;
    size_ = size;
    return true;
}

bool ChunkedTexture::load_from_image(const sf::Image& picture) {
    return load_from_chunks(cut_into_chunks(picture, picture_chunk_limit()), picture.getSize());
}

sf::FloatRect ChunkedSprite::getLocalBounds() const {
    const sf::Vector2u size = texture_ ? texture_->getSize() : sf::Vector2u(0, 0);
    return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
}

sf::FloatRect ChunkedSprite::getGlobalBounds() const {
    return getTransform().transformRect(getLocalBounds());
}

bool draw_only_what_shows = true;

namespace {

// The part of the sprite's own coordinates the target's view shows.
sf::FloatRect shown_area(const sf::RenderTarget& target, const sf::Transform& transform) {
    const sf::View& view = target.getView();
    const sf::FloatRect world(view.getCenter() - view.getSize() / 2.0f, view.getSize());
    // For a turned sprite this is the box around the turned view, so it may cover more than is
    // shown.
    return transform.getInverse().transformRect(world);
}

// Cell i's span [first, last) along one side of a chunk, in the chunk's pixels.
std::pair<unsigned, unsigned> cells_within(float from, float to, unsigned cells) {
    // Rounds outwards to whole cells: with cells of 32, 40 to 100 would give [1, 4). Clamping
    // comes before the cast because a negative float has no valid unsigned value; a span wholly
    // outside the chunk comes out empty.
    const float first = std::floor(from / float(FILL_CELL));
    const float last = std::ceil(to / float(FILL_CELL));
    return {unsigned(std::clamp(first, 0.0f, float(cells))),
            unsigned(std::clamp(last, 0.0f, float(cells)))};
}

// Two triangles sharing a diagonal. The texture area has the same size as r, so the picture is not
// scaled here.
void add_quad(std::vector<sf::Vertex>& out, sf::FloatRect r, sf::Vector2f texel, sf::Color c) {
    const sf::Vector2f a{r.left, r.top}, b{r.left + r.width, r.top + r.height};
    const sf::Vector2f ta = texel, tb = texel + sf::Vector2f(r.width, r.height);
    for (const sf::Vertex& v :
         {sf::Vertex(a, c, ta), sf::Vertex({a.x, b.y}, c, {ta.x, tb.y}),
          sf::Vertex({b.x, a.y}, c, {tb.x, ta.y}), sf::Vertex({b.x, a.y}, c, {tb.x, ta.y}),
          sf::Vertex({a.x, b.y}, c, {ta.x, tb.y}), sf::Vertex(b, c, tb)})
        out.push_back(v);
}

}  // namespace

// One quad per run of non-empty cells along each cell row the view shows.
void ChunkedSprite::draw_cells(sf::RenderTarget& target, const sf::RenderStates& states,
                               const TextureChunk& chunk, sf::FloatRect shown) const {
    const sf::Vector2u size = chunk.texture.getSize();
    const sf::Vector2u grid = cell_grid(size);
    const sf::Vector2f offset(chunk.offset);
    // The shown area is in picture coordinates and the cells count from the chunk's corner, so the
    // offset is taken off first.
    const auto [first_column, end_column] =
        cells_within(shown.left - offset.x, shown.left + shown.width - offset.x, grid.x);
    const auto [first_row, end_row] =
        cells_within(shown.top - offset.y, shown.top + shown.height - offset.y, grid.y);
    // The buffer is shared by all chunks of the sprite; quads left from the previous one would be
    // drawn with this chunk's texture.
    cell_quads_.clear();
    for (unsigned row = first_row; row < end_row; ++row) {
        const CellFill* cells = chunk.cells.data() + std::size_t(row) * grid.x;
        const auto add_run = [&](unsigned start, unsigned end) {
            const float left = float(start * FILL_CELL), top = float(row * FILL_CELL);
            // The last cell may reach past the texture, so the quad is cut at its edge.
            const float right = float(std::min(end * FILL_CELL, size.x));
            const float bottom = float(std::min((row + 1) * FILL_CELL, size.y));
            // The position includes the chunk's offset, but the texture coordinates do not, as
            // each chunk has its own texture starting at 0.
            add_quad(cell_quads_, {offset.x + left, offset.y + top, right - left, bottom - top},
                     {left, top}, colour_);
        };
        for_each_cell_run(cells, first_column, end_column, CellFill::EMPTY, add_run);
    }
    if (!cell_quads_.empty())
        target.draw(cell_quads_.data(), cell_quads_.size(), sf::Triangles, states);
}

void ChunkedSprite::draw(sf::RenderTarget& target, sf::RenderStates states) const {
    if (!texture_) return;
    // The sprite's transform has to be combined in before shown_area inverts it; states is a copy,
    // so the caller's stays unchanged.
    states.transform *= getTransform();
    const sf::FloatRect shown = shown_area(target, states.transform);
    for (const TextureChunk& chunk : texture_->chunks()) {
        states.texture = &chunk.texture;
        if (draw_only_what_shows && !chunk.cells.empty()) {
            draw_cells(target, states, chunk, shown);
            continue;
        }
        const float x = static_cast<float>(chunk.offset.x);
        const float y = static_cast<float>(chunk.offset.y);
        const sf::Vector2u size = chunk.texture.getSize();
        const float w = static_cast<float>(size.x);
        const float h = static_cast<float>(size.y);
        // The same strip a sprite draws, so each chunk rasterises as one would.
        const sf::Vertex quad[4] = {{{x, y}, colour_, {0, 0}},
                                    {{x, y + h}, colour_, {0, h}},
                                    {{x + w, y}, colour_, {w, 0}},
                                    {{x + w, y + h}, colour_, {w, h}}};
        target.draw(quad, 4, sf::TriangleStrip, states);
    }
}

}  // namespace fw
