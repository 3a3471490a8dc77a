// A picture larger than the GPU takes in one texture (level pictures are
// 10496 px wide; many drivers stop at 8192 or 4096): held as a grid of
// textures no larger than the limit and drawn together as one sprite.
#pragma once

#include <SFML/Graphics.hpp>
#include <cstdint>
#include <deque>
#include <vector>

namespace fw {

// What a square of FILL_CELL pixels of a chunk holds. Level pictures are
// mostly empty air (the front) or solid wall (the back): drawing skips the
// empty squares, and the opaque ones hide whatever lies behind them.
enum class CellFill : std::uint8_t { EMPTY, PARTIAL, OPAQUE };
constexpr unsigned FILL_CELL = 32;  // the maps' tile size

// The cells of a chunk of the given size, row by row (edge cells are smaller).
sf::Vector2u cell_grid(sf::Vector2u chunk_size);

// Calls visit(start, end) for every run of cells in [first, end) that are not
// `skipped`: drawing walks the runs of non-empty cells, covering the runs of
// cells that are not opaque.
template <typename Visit>
void for_each_cell_run(const CellFill* cells, unsigned first, unsigned end, CellFill skipped,
                       Visit visit) {
    for (unsigned c = first; c < end;) {
        if (cells[c] == skipped) {
            ++c;
            continue;
        }
        const unsigned start = c;
        while (c < end && cells[c] != skipped) ++c;
        visit(start, c);
    }
}
std::vector<CellFill> classify_cells(const std::uint8_t* rgba, sf::Vector2u size);

// One piece of a decoded picture, still in main memory.
struct ChunkPixels {
    sf::Vector2u offset;  // top-left corner in the whole picture
    sf::Vector2u size;
    std::vector<std::uint8_t> rgba;
    std::vector<CellFill> cells;  // by cell_grid(size)
};

// The largest side a chunk may have: the GPU's limit, at most 4096.
unsigned picture_chunk_limit();
// Tests force a smaller limit to see the seams; 0 gives the real limit back.
void force_picture_chunk_limit(unsigned limit);

// Cuts a picture into chunks of at most limit x limit, row by row.
std::vector<ChunkPixels> cut_into_chunks(const sf::Image& picture, unsigned limit);

struct TextureChunk {
    sf::Texture texture;
    sf::Vector2u offset;
    std::vector<CellFill> cells;  // by cell_grid; empty when not known
};

class ChunkedTexture {
  public:
    // False (and empty) when a chunk's texture cannot be made.
    bool load_from_chunks(const std::vector<ChunkPixels>& chunks, sf::Vector2u size);
    bool load_from_image(const sf::Image& picture);
    // Builds the picture piece by piece while the rest decodes: false when a
    // chunk's texture cannot be made. The size is set once all are in.
    bool add_chunks(const std::vector<ChunkPixels>& chunks);
    void set_size(sf::Vector2u size) { size_ = size; }
    sf::Vector2u getSize() const { return size_; }
    // A deque: adding a chunk never moves (and so never copies) the others.
    const std::deque<TextureChunk>& chunks() const { return chunks_; }

  private:
    std::deque<TextureChunk> chunks_;
    sf::Vector2u size_{0, 0};
};

// Off: every chunk is drawn whole, empty cells and all, the layers behind an
// opaque picture are drawn under it too, and every node is drawn, seen or not,
// as before cells were known (the benchmarks' and pixel tests' reference
// drawing).
extern bool draw_only_what_shows;

// Sprite-like: position, scale, origin and colour apply to the whole picture.
// Draws only the cells that are not empty and lie in the target's view.
class ChunkedSprite : public sf::Drawable, public sf::Transformable {
  public:
    void setTexture(const ChunkedTexture& texture) { texture_ = &texture; }
    const ChunkedTexture* getTexture() const { return texture_; }
    void setColor(sf::Color colour) { colour_ = colour; }
    sf::Color getColor() const { return colour_; }
    sf::FloatRect getLocalBounds() const;
    sf::FloatRect getGlobalBounds() const;

  private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    void draw_cells(sf::RenderTarget& target, const sf::RenderStates& states,
                    const TextureChunk& chunk, sf::FloatRect shown) const;

    const ChunkedTexture* texture_ = nullptr;
    sf::Color colour_ = sf::Color::White;
    mutable std::vector<sf::Vertex> cell_quads_;  // reused from frame to frame
};

}  // namespace fw
