#include "level_pictures.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "core/cell_tile_format.hpp"
#include "core/picture_stamp.hpp"
#include "files.hpp"
#include "generators.hpp"
#include "mechanic_art.hpp"
#include "tiles.hpp"

namespace fw::forge {

namespace {

constexpr int PICTURE_TILE = int(PICTURE_TILE_SIZE);
constexpr std::uint32_t GID_MASK = 0x1FFFFFFF;  // Tiled keeps flip flags in the top bits

struct MapPictures {
    const char* map;    // file under assets/maps/
    const char* front;  // picture path under Assets/
    const char* back;   // nullptr: the map has no back picture
};

// In the game's level order: the index picks the level's elevators.
constexpr std::array<MapPictures, 4> MAPS = {{
    {"Level1.json", "Maps/Level1Front.png", "Maps/Level1Back.png"},
    {"Level2.json", "Maps/Level2Front.png", "Maps/Level2Back.png"},
    {"Level3.json", "Maps/Level3Front.png", "Maps/Level3Back.png"},
    {"LevelTest.json", "Maps/LevelTest.png", nullptr},
}};

Near near_kind(const TileLayer& l, int x, int y, int index) {
    // Beyond the map edge counts as more of the same: no rims on the border.
    if (x < 0 || y < 0 || x >= l.width || y >= l.height) return Near::SAME;
    const int other = l.tiles[std::size_t(y) * l.width + x];
    return other < 0 ? Near::EMPTY : other == index ? Near::SAME : Near::OTHER;
}

// A screen-sized piece of the level as the game composes it (back layer
// darkened to 169/255 over the blue clear colour, front on top), taken
// around the first painted front cell near the bottom, for the review sheet.
Canvas review_crop(const Canvas& front, const Canvas& back) {
    constexpr int W = 480, H = 270;
    // Start a little into the map and put the ground found below the middle
    // of the view in its lower third.
    const int x0 = std::max(0, std::min(front.width / 8, front.width - W));
    int ground = front.height - 1;
    while (ground > 0 && get(front, x0 + W / 2, ground - 1).a) --ground;
    while (ground > 0 && !get(front, x0 + W / 2, ground).a) --ground;
    for (int y = 0; y < front.height; ++y)
        if (get(front, x0 + W / 2, y).a && !get(front, x0 + W / 2, y - 1).a && y > H / 2) {
            ground = y;
            break;
        }
    const int y0 = std::max(0, std::min(ground - H * 2 / 3, front.height - H));
    Canvas c = make_canvas(W, H, Rgba{58, 86, 128, 255});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            blend(c, x, y, shade(get(back, x0 + x, y0 + y), 169 / 255.0));
            blend(c, x, y, get(front, x0 + x, y0 + y));
        }
    return c;
}

std::string tile_folder(const std::string& path) {
    return path.substr(0, path.rfind('.'));
}

std::size_t tile_count(const Canvas& picture) {
    return std::size_t(tile_columns(unsigned(picture.width))) * tile_rows(unsigned(picture.height));
}

// The game decodes a level picture from these tiles, all at once on as many
// threads, instead of the whole file on one: "Maps/Level1Front.png" is also
// written as "Maps/Level1Front/COLUMN_ROW.tile", tiles of PICTURE_TILE pixels
// in the game's own quick format.
void add_picture_tiles(Outputs& o, const std::string& path, const Canvas& picture) {
    static_assert(sizeof(Rgba) == 4, "a canvas is RGBA bytes");
    const int columns = int(tile_columns(unsigned(picture.width)));
    const auto* rgba = reinterpret_cast<const std::uint8_t*>(picture.pixels.data());
    for (std::size_t t = 0; t < tile_count(picture); ++t) {
        const int x = int(t) % columns * PICTURE_TILE, y = int(t) / columns * PICTURE_TILE;
        const std::uint8_t* corner = rgba + (std::size_t(y) * picture.width + x) * 4;
        o.add_file(tile_folder(path) + "/" + tile_file_name(unsigned(picture.width), t),
                   encode_cell_tile(corner, unsigned(std::min(PICTURE_TILE, picture.width - x)),
                                    unsigned(std::min(PICTURE_TILE, picture.height - y)),
                                    unsigned(picture.width)));
    }
}

const std::vector<std::uint8_t>& bytes_of(const Outputs& o, const std::string& path) {
    for (const FileOut& f : o.files)
        if (f.path == path) return f.bytes;
    throw std::runtime_error("no file written for " + path);
}

// The stamp that ties a picture's tiles to its file, once both are encoded.
void add_tile_stamp(Outputs& o, const Picture& picture) {
    const std::vector<std::uint8_t>& whole = bytes_of(o, picture.path);
    PictureStamp stamp{unsigned(picture.canvas.width),
                       unsigned(picture.canvas.height),
                       content_hash(whole.data(), whole.size()),
                       {}};
    const std::string folder = tile_folder(picture.path);
    for (std::size_t t = 0; t < tile_count(picture.canvas); ++t) {
        const auto& tile = bytes_of(o, folder + "/" + tile_file_name(stamp.width, t));
        stamp.tile_hashes.push_back(content_hash(tile.data(), tile.size()));
    }
    const std::string text = format_stamp(stamp);
    o.add_file(folder + "/" + PICTURE_STAMP_FILE,
               std::vector<std::uint8_t>(text.begin(), text.end()));
}

const TileLayer* find_layer(const std::vector<TileLayer>& layers, const std::string& name) {
    for (const TileLayer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

void forge_map(Outputs& o, const std::string& dir, const MapPictures& m, int level_index) {
    const std::string text = read_text(dir + "/" + m.map);
    o.add_file(std::string("Maps/") + m.map, std::vector<std::uint8_t>(text.begin(), text.end()));
    const auto layers = read_tile_layers(text);
    if (layers.empty()) return;
    // Every picture takes the size of the first tile layer, as the game does.
    auto sized = [&](const TileLayer* l) {
        TileLayer out = l ? *l : TileLayer{};
        out.width = layers.front().width, out.height = layers.front().height;
        out.tiles.resize(std::size_t(out.width) * out.height, -1);
        return out;
    };
    Canvas front = render_layer(sized(find_layer(layers, "Front")));
    Canvas back = m.back ? render_layer(sized(find_layer(layers, "Back"))) : Canvas{};
    // The mechanics go on the back picture, behind the elevators and the
    // front; a level with no back picture shows them on its only one.
    paint_marks(m.back ? back : front, marks::mechanic_marks(read_map_objects(text, level_index)));
    o.add_picture({"review/" + std::string(m.map), review_crop(front, back), 0, 0, 2});
    add_picture_tiles(o, m.front, front);
    o.add_picture({m.front, std::move(front), 0, 0, 0});
    if (m.back) {
        add_picture_tiles(o, m.back, back);
        o.add_picture({m.back, std::move(back), 0, 0, 0});
    }
}

}  // namespace

std::vector<TileLayer> read_tile_layers(const std::string& json_text) {
    const auto doc = nlohmann::json::parse(json_text);
    std::vector<TileLayer> out;
    for (const auto& layer : doc.value("layers", nlohmann::json::array())) {
        if (!layer.contains("data") || !layer["data"].is_array()) continue;
        TileLayer l;
        l.name = layer.value("name", "");
        l.width = layer.value("width", 0);
        l.height = layer.value("height", 0);
        for (const auto& gid : layer["data"]) {
            const std::uint32_t g = gid.get<std::uint32_t>() & GID_MASK;
            l.tiles.push_back(g == 0 ? -1 : int((g - 1) % TILE_COUNT));
        }
        l.tiles.resize(std::size_t(l.width) * l.height, -1);
        out.push_back(std::move(l));
    }
    return out;
}

Canvas render_layer(const TileLayer& l) {
    Canvas c = make_canvas(l.width * TILE, l.height * TILE);
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            const int index = l.tiles[std::size_t(y) * l.width + x];
            if (index < 0) continue;
            TileCell cell{index, x, y};
            cell.up = near_kind(l, x, y - 1, index);
            cell.down = near_kind(l, x, y + 1, index);
            cell.left = near_kind(l, x - 1, y, index);
            cell.right = near_kind(l, x + 1, y, index);
            draw_tile(c, x * TILE, y * TILE, cell);
        }
    return c;
}

void add_tile_stamps(Outputs& o) {
    std::vector<const Picture*> tiled;
    for (const MapPictures& m : MAPS)
        for (const char* path : {m.front, m.back})
            for (const Picture& p : o.pictures)
                if (path && p.path == path) tiled.push_back(&p);
    for (const Picture* p : tiled) add_tile_stamp(o, *p);
}

void remove_stale_tiles(const Outputs& o, const std::string& out_dir) {
    namespace fs = std::filesystem;
    std::set<std::string> written;
    for (const FileOut& f : o.files) written.insert(f.path);
    for (const MapPictures& m : MAPS)
        for (const char* path : {m.front, m.back}) {
            if (!path) continue;
            const std::string folder = tile_folder(path);
            if (!fs::is_directory(fs::path(out_dir) / folder)) continue;
            for (const fs::directory_entry& e : fs::directory_iterator(fs::path(out_dir) / folder))
                if (e.is_regular_file() &&
                    !written.count(folder + "/" + e.path().filename().string()))
                    fs::remove(e.path());
        }
}

void add_level_picture_jobs(std::vector<Job>& jobs, const std::string& source_dir) {
    // A map not written yet simply has no pictures until it lands.
    for (std::size_t i = 0; i < MAPS.size(); ++i)
        if (file_exists(source_dir + "/maps/" + MAPS[i].map))
            jobs.push_back([dir = source_dir + "/maps", m = MAPS[i], i](Outputs& o) {
                forge_map(o, dir, m, int(i));
            });
}

}  // namespace fw::forge
