#include "core/picture_decode.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

#include "core/cell_tile_format.hpp"
#include "core/folders.hpp"

namespace fw {

namespace {

static_assert(std::uint8_t(CellFill::EMPTY) == CELL_EMPTY &&
                  std::uint8_t(CellFill::PARTIAL) == CELL_PARTIAL &&
                  std::uint8_t(CellFill::OPAQUE) == CELL_OPAQUE && FILL_CELL == TILE_CELL,
              "a tile file's cell kinds are the drawing's");

// In one read of the size the file has, not a byte at a time.
std::optional<std::vector<char>> read_file(const std::string& path) {
    std::ifstream file(asset_file(path), std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0 || !file.seekg(0)) return std::nullopt;
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (!file.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

// A file that cannot be opened, or whose bytes are not the stamped ones, is
// not handed to a decoder (the PNG one would log from a worker thread).
std::optional<std::vector<char>> read_checked(const std::string& path,
                                              std::optional<std::uint64_t> stamped_hash) {
    std::optional<std::vector<char>> bytes = read_file(path);
    if (!bytes || bytes->empty()) return std::nullopt;
    if (stamped_hash && content_hash(bytes->data(), bytes->size()) != *stamped_hash)
        return std::nullopt;
    return bytes;
}

// The tiles of a picture and the hash each file must have, when a whole
// stamp lies beside them, names the whole file (if there is one) and every
// tile exists.
struct StampedTiles {
    sf::Vector2u size;
    std::vector<std::string> paths;
    std::vector<std::uint64_t> hashes;
};

std::optional<StampedTiles> stamped_tiles(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::optional<std::vector<char>> text =
        read_file(path.substr(0, dot) + "/" + PICTURE_STAMP_FILE);
    const std::optional<PictureStamp> stamp =
        text ? parse_stamp(std::string(text->begin(), text->end())) : std::nullopt;
    if (!stamp) return std::nullopt;
    if (std::filesystem::exists(asset_file(path))) {
        const std::optional<std::vector<char>> whole = read_file(path);
        if (!whole || content_hash(whole->data(), whole->size()) != stamp->picture_hash)
            return std::nullopt;
    }
    const sf::Vector2u size(stamp->width, stamp->height);
    std::vector<std::string> paths = picture_tile_paths(path, size);
    if (paths.empty()) return std::nullopt;
    return StampedTiles{size, std::move(paths), stamp->tile_hashes};
}

// One file to decode: a whole picture or one tile of it.
struct DecodeJob {
    std::size_t request;
    std::string path;
    sf::Vector2u origin;                        // where the file's pixels go in the picture
    sf::Vector2u expected;                      // a tile's size; (0, 0) for a whole picture
    std::optional<std::uint64_t> stamped_hash;  // a tile's
    bool ok = false;
    sf::Vector2u decoded_size;
    sf::Image whole;
    std::vector<ChunkPixels> chunks;
};

// A tile decodes straight into the one chunk that uploads it, its cells'
// kinds read rather than worked out from the pixels. The chunk holds only the
// part the tile's filled cells span: the empty air around them is neither
// decoded nor uploaded, and a tile of air gives no chunk at all.
bool decode_tile(DecodeJob& job, unsigned limit) {
    const std::optional<std::vector<char>> bytes = read_checked(job.path, job.stamped_hash);
    if (!bytes) return false;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const std::optional<CellTileSize> size = cell_tile_size(data, bytes->size());
    if (!size || sf::Vector2u(size->width, size->height) != job.expected) return false;
    const std::optional<CellWindow> window = filled_window(data, bytes->size());
    if (!window) return false;
    ChunkPixels tile{job.origin + sf::Vector2u(window->left, window->top),
                     {window->width, window->height},
                     {},
                     {}};
    tile.rgba.resize(std::size_t(tile.size.x) * tile.size.y * 4);
    const sf::Vector2u grid = cell_grid(tile.size);
    tile.cells.resize(std::size_t(grid.x) * grid.y);
    if (!decode_cell_tile(data, bytes->size(), *window, tile.rgba.data(),
                          reinterpret_cast<std::uint8_t*>(tile.cells.data())))
        return false;
    job.decoded_size = job.expected;
    if (tile.rgba.empty()) return true;
    if (tile.size.x <= limit && tile.size.y <= limit) {
        job.chunks.push_back(std::move(tile));
        return true;
    }
    sf::Image image;  // a GPU that takes less than a tile: cut it further
    image.create(tile.size.x, tile.size.y, tile.rgba.data());
    job.chunks = cut_into_chunks(image, limit);
    for (ChunkPixels& c : job.chunks) c.offset += tile.offset;
    return true;
}

bool decode_whole(DecodeJob& job, bool chunked, unsigned limit) {
    const std::optional<std::vector<char>> bytes = read_checked(job.path, std::nullopt);
    sf::Image image;
    if (!bytes || !image.loadFromMemory(bytes->data(), bytes->size())) return false;
    job.decoded_size = image.getSize();
    if (!chunked) {
        job.whole = std::move(image);
        return true;
    }
    job.chunks = cut_into_chunks(image, limit);
    return true;
}

void run(DecodeJob& job, bool chunked, unsigned limit) {
    const bool tile = job.expected != sf::Vector2u(0, 0);
    job.ok = tile ? decode_tile(job, limit) : decode_whole(job, chunked, limit);
    if (!job.ok) job.chunks.clear();
}

// Each decoding thread holds about 10 MB of buffers at once (the decoder's,
// the picture's, its chunk): past four threads the level start gains little
// on a busy machine while the memory peak keeps rising.
constexpr unsigned DECODE_THREADS_MOST = 4;

// The processors this process may run on (a machine's count overstates it
// under taskset or a container's share): more threads than these only queue.
unsigned usable_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

// Decodes on worker threads while the calling thread hands each finished
// file to hand_over at once: its pixels go to the GPU and are freed while the
// others decode, so a level's pictures never sit in memory all at once.
void run_all(std::vector<DecodeJob>& jobs, const std::vector<DecodeRequest>& requests,
             unsigned limit, const std::function<void(DecodeJob&)>& hand_over) {
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::condition_variable finished;
    std::vector<std::size_t> ready;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            run(jobs[i], requests[jobs[i].request].chunked, limit);
            const std::lock_guard<std::mutex> hold(lock);
            ready.push_back(i);
            finished.notify_one();
        }
    };
    const std::size_t threads = std::min<std::size_t>(
        jobs.size(), std::clamp(usable_processors(), 1u, DECODE_THREADS_MOST));
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::size_t handed = 0; handed < jobs.size();) {
        std::vector<std::size_t> batch;
        {
            std::unique_lock<std::mutex> hold(lock);
            finished.wait(hold, [&] { return !ready.empty(); });
            batch.swap(ready);
        }
        for (std::size_t i : batch) hand_over(jobs[i]);
        handed += batch.size();
    }
    for (std::thread& t : pool) t.join();
}

void plan_tile_jobs(std::size_t request, const StampedTiles& tiles, std::vector<DecodeJob>& jobs) {
    const sf::Vector2u size = tiles.size;
    const unsigned columns = tile_columns(size.x);
    for (std::size_t t = 0; t < tiles.paths.size(); ++t) {
        const sf::Vector2u origin(static_cast<unsigned>(t % columns) * PICTURE_TILE_SIZE,
                                  static_cast<unsigned>(t / columns) * PICTURE_TILE_SIZE);
        const sf::Vector2u expected(std::min(PICTURE_TILE_SIZE, size.x - origin.x),
                                    std::min(PICTURE_TILE_SIZE, size.y - origin.y));
        jobs.push_back(DecodeJob{
            request, tiles.paths[t], origin, expected, tiles.hashes[t], false, {}, {}, {}});
    }
}

// sizes: the picture's size as its tiles' stamp gives it, for each request
// decoded from tiles.
std::vector<DecodeJob> plan_jobs(const std::vector<DecodeRequest>& requests,
                                 std::vector<std::optional<sf::Vector2u>>& sizes) {
    std::vector<DecodeJob> jobs;
    for (std::size_t r = 0; r < requests.size(); ++r) {
        const DecodeRequest& q = requests[r];
        const std::optional<StampedTiles> tiles =
            q.chunked && q.tiles ? stamped_tiles(q.path) : std::nullopt;
        sizes.push_back(tiles ? std::optional(tiles->size) : std::nullopt);
        if (tiles)
            plan_tile_jobs(r, *tiles, jobs);
        else
            jobs.push_back(DecodeJob{r, q.path, {0, 0}, {0, 0}, {}, false, {}, {}, {}});
    }
    return jobs;
}

}  // namespace

std::optional<sf::Vector2u> png_size(const std::string& path) {
    std::ifstream file(asset_file(path), std::ios::binary);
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
    const std::size_t count = std::size_t(tile_columns(size.x)) * tile_rows(size.y);
    for (std::size_t t = 0; t < count; ++t) {
        tiles.push_back(folder + "/" + tile_file_name(size.x, t));
        if (!std::filesystem::exists(asset_file(tiles.back()))) return {};
    }
    return tiles;
}

std::vector<std::optional<sf::Vector2u>> decode_pictures_into(
    const std::vector<DecodeRequest>& requests, unsigned limit, const DecodeSink& sink) {
    std::vector<std::optional<sf::Vector2u>> sizes;
    std::vector<DecodeJob> jobs = plan_jobs(requests, sizes);
    std::vector<bool> failed(requests.size(), false), handed(requests.size(), false);
    run_all(jobs, requests, limit, [&](DecodeJob& job) {
        const std::size_t r = job.request;
        if (!job.ok && !failed[r] && handed[r]) sink.drop(r);
        failed[r] = failed[r] || !job.ok;
        if (failed[r]) return;
        const bool whole_file = job.expected == sf::Vector2u(0, 0);
        if (whole_file) sizes[r] = job.decoded_size;
        DecodedPicture part{*sizes[r], std::move(job.whole), std::move(job.chunks)};
        sink.part(r, part);
        handed[r] = true;
    });
    for (std::size_t r = 0; r < requests.size(); ++r) {
        if (!failed[r]) continue;
        sizes[r].reset();
        // A damaged tile or one not stamped: the whole file, if there is one.
        if (!requests[r].chunked || !requests[r].tiles) continue;
        const DecodeSink as_r{[&](std::size_t, DecodedPicture& part) { sink.part(r, part); },
                              [&](std::size_t) { sink.drop(r); }};
        sizes[r] = decode_pictures_into({{requests[r].path, true, false}}, limit, as_r)[0];
    }
    return sizes;
}

std::vector<std::optional<DecodedPicture>> decode_pictures(
    const std::vector<DecodeRequest>& requests, unsigned limit) {
    std::vector<std::optional<DecodedPicture>> out(requests.size(), DecodedPicture{});
    const DecodeSink gather{[&](std::size_t r, DecodedPicture& part) {
                                DecodedPicture& picture = *out[r];
                                picture.size = part.size;
                                picture.whole = std::move(part.whole);
                                std::move(part.chunks.begin(), part.chunks.end(),
                                          std::back_inserter(picture.chunks));
                            },
                            [&](std::size_t r) { out[r] = DecodedPicture{}; }};
    const std::vector<std::optional<sf::Vector2u>> sizes =
        decode_pictures_into(requests, limit, gather);
    for (std::size_t r = 0; r < requests.size(); ++r)
        if (!sizes[r]) out[r].reset();
    return out;
}

}  // namespace fw
