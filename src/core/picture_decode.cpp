#include "core/picture_decode.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fw {

namespace {

// A file that cannot be opened is not handed to the decoder, which would log
// from a worker thread.
std::optional<sf::Image> decode_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    sf::Image image;
    if (bytes.empty() || !image.loadFromMemory(bytes.data(), bytes.size())) return std::nullopt;
    return image;
}

// One file to decode: a whole picture or one tile of it.
struct DecodeJob {
    std::size_t request;
    std::string path;
    sf::Vector2u origin;    // where the file's pixels go in the picture
    sf::Vector2u expected;  // a tile's size; (0, 0) for a whole picture
    bool ok = false;
    sf::Vector2u decoded_size;
    sf::Image whole;
    std::vector<ChunkPixels> chunks;
};

void run(DecodeJob& job, bool chunked, unsigned limit) {
    std::optional<sf::Image> image = decode_file(job.path);
    if (!image) return;
    if (job.expected != sf::Vector2u(0, 0) && image->getSize() != job.expected) return;
    job.ok = true;
    job.decoded_size = image->getSize();
    if (!chunked) {
        job.whole = std::move(*image);
        return;
    }
    job.chunks = cut_into_chunks(*image, limit);
    for (ChunkPixels& c : job.chunks) c.offset += job.origin;
}

void run_all(std::vector<DecodeJob>& jobs, const std::vector<DecodeRequest>& requests,
             unsigned limit) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            run(jobs[i], requests[jobs[i].request].chunked, limit);
    };
    const std::size_t threads =
        std::min<std::size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

std::vector<DecodeJob> plan_jobs(const std::vector<DecodeRequest>& requests,
                                 std::vector<std::optional<sf::Vector2u>>& sizes) {
    std::vector<DecodeJob> jobs;
    for (std::size_t r = 0; r < requests.size(); ++r) {
        const DecodeRequest& q = requests[r];
        sizes.push_back(png_size(q.path));
        const std::vector<std::string> tiles = q.chunked && q.tiles && sizes.back()
                                                   ? picture_tile_paths(q.path, *sizes.back())
                                                   : std::vector<std::string>{};
        if (tiles.empty()) {
            jobs.push_back(DecodeJob{r, q.path, {0, 0}, {0, 0}, false, {}, {}, {}});
            continue;
        }
        const sf::Vector2u size = *sizes.back();
        const unsigned columns = (size.x + PICTURE_TILE_SIZE - 1) / PICTURE_TILE_SIZE;
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            const sf::Vector2u origin(static_cast<unsigned>(t % columns) * PICTURE_TILE_SIZE,
                                      static_cast<unsigned>(t / columns) * PICTURE_TILE_SIZE);
            const sf::Vector2u expected(std::min(PICTURE_TILE_SIZE, size.x - origin.x),
                                        std::min(PICTURE_TILE_SIZE, size.y - origin.y));
            jobs.push_back(DecodeJob{r, tiles[t], origin, expected, false, {}, {}, {}});
        }
    }
    return jobs;
}

}  // namespace

std::optional<sf::Vector2u> png_size(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), header)) return std::nullopt;
    auto big_endian = [&](int at) {
        return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 |
               unsigned(header[at + 2]) << 8 | unsigned(header[at + 3]);
    };
    return sf::Vector2u(big_endian(16), big_endian(20));
}

std::vector<std::string> picture_tile_paths(const std::string& path, sf::Vector2u size) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || size.x == 0 || size.y == 0) return {};
    const std::string folder = path.substr(0, dot);
    std::vector<std::string> tiles;
    for (unsigned row = 0; row * PICTURE_TILE_SIZE < size.y; ++row)
        for (unsigned column = 0; column * PICTURE_TILE_SIZE < size.x; ++column) {
            tiles.push_back(folder + "/" + std::to_string(column) + "_" + std::to_string(row) +
                            ".png");
            if (!std::filesystem::exists(tiles.back())) return {};
        }
    return tiles;
}

std::vector<std::optional<DecodedPicture>> decode_pictures(
    const std::vector<DecodeRequest>& requests, unsigned limit) {
    std::vector<std::optional<sf::Vector2u>> sizes;
    std::vector<DecodeJob> jobs = plan_jobs(requests, sizes);
    run_all(jobs, requests, limit);
    std::vector<std::optional<DecodedPicture>> out(requests.size(), DecodedPicture{});
    std::vector<bool> failed(requests.size(), false);
    for (DecodeJob& job : jobs) {
        if (!job.ok) {
            failed[job.request] = true;
            continue;
        }
        DecodedPicture& picture = *out[job.request];
        const bool whole_file = job.expected == sf::Vector2u(0, 0);
        picture.size = whole_file ? job.decoded_size : *sizes[job.request];
        if (whole_file) picture.whole = std::move(job.whole);
        std::move(job.chunks.begin(), job.chunks.end(), std::back_inserter(picture.chunks));
    }
    for (std::size_t r = 0; r < requests.size(); ++r) {
        if (!failed[r]) continue;
        out[r].reset();
        // A damaged or stale tile: the whole file still holds the picture.
        if (requests[r].chunked && requests[r].tiles)
            out[r] = std::move(decode_pictures({{requests[r].path, true, false}}, limit)[0]);
    }
    return out;
}

}  // namespace fw
