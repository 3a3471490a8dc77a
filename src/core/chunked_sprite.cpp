#include "core/chunked_sprite.hpp"

#include <algorithm>
#include <cstring>

namespace fw {

namespace {

constexpr unsigned LARGEST_CHUNK = 4096;
unsigned forced_limit = 0;

}  // namespace

unsigned picture_chunk_limit() {
    const unsigned gpu = std::min(sf::Texture::getMaximumSize(), LARGEST_CHUNK);
    return forced_limit ? std::min(forced_limit, gpu) : gpu;
}

void force_picture_chunk_limit(unsigned limit) {
    forced_limit = limit;
}

std::vector<ChunkPixels> cut_into_chunks(const sf::Image& picture, unsigned limit) {
    std::vector<ChunkPixels> chunks;
    const sf::Vector2u size = picture.getSize();
    if (limit == 0) return chunks;
    const std::uint8_t* pixels = picture.getPixelsPtr();
    for (unsigned top = 0; top < size.y; top += limit) {
        for (unsigned left = 0; left < size.x; left += limit) {
            ChunkPixels c{
                {left, top}, {std::min(limit, size.x - left), std::min(limit, size.y - top)}, {}};
            c.rgba.resize(std::size_t(c.size.x) * c.size.y * 4);
            for (unsigned row = 0; row < c.size.y; ++row) {
                const std::uint8_t* from = pixels + (std::size_t(top + row) * size.x + left) * 4;
                std::memcpy(c.rgba.data() + std::size_t(row) * c.size.x * 4, from, c.size.x * 4);
            }
            chunks.push_back(std::move(c));
        }
    }
    return chunks;
}

bool ChunkedTexture::load_from_chunks(const std::vector<ChunkPixels>& pieces, sf::Vector2u size) {
    chunks_.clear();
    size_ = {0, 0};
    std::vector<TextureChunk> made(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ChunkPixels& p = pieces[i];
        if (!made[i].texture.create(p.size.x, p.size.y)) return false;
        made[i].texture.update(p.rgba.data());
        made[i].offset = p.offset;
    }
    chunks_ = std::move(made);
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

void ChunkedSprite::draw(sf::RenderTarget& target, sf::RenderStates states) const {
    if (!texture_) return;
    states.transform *= getTransform();
    for (const TextureChunk& chunk : texture_->chunks()) {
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
        states.texture = &chunk.texture;
        target.draw(quad, 4, sf::TriangleStrip, states);
    }
}

}  // namespace fw
