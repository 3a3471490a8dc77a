// Reads Tiled JSON maps into MapDocument records on top of nlohmann/json.
#include "level/map_reader.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace fw {

namespace {

using Json = nlohmann::json;

struct TooDeep {};

// Refuses nesting deeper than MAX_MAP_NESTING while the document is built,
// so a hostile file cannot make the parse or the records unbounded.
bool depth_guard(int depth, Json::parse_event_t, Json&) {
    if (depth > MAX_MAP_NESTING) throw TooDeep{};
    return true;
}

const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Numbers reach the game as whole values: truncated toward zero and held
// inside the field's range, so a hostile value cannot overflow a conversion.
double whole_number(const Json& value) {
    if (value.is_number_unsigned()) return static_cast<double>(value.get<std::uint64_t>());
    if (value.is_number_integer()) return static_cast<double>(value.get<std::int64_t>());
    return std::trunc(value.get<double>());
}

std::uint32_t u32_of(const Json& value) {
    if (!value.is_number()) return 0;
    const double v = whole_number(value);
    if (v <= 0) return 0;
    constexpr double top = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(v >= top ? top : v);
}

std::uint32_t read_u32(const Json& object, const char* key) {
    const Json* value = member(object, key);
    return value ? u32_of(*value) : 0;
}

float read_f32(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || !value->is_number()) return 0;
    constexpr double top = std::numeric_limits<float>::max();
    const double v = whole_number(*value);
    return static_cast<float>(v > top ? top : (v < -top ? -top : v));
}

bool read_bool(const Json& object, const char* key) {
    const Json* value = member(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

std::string read_text(const Json& object, const char* key) {
    const Json* value = member(object, key);
    return value && value->is_string() ? value->get<std::string>() : std::string{};
}

std::vector<std::uint32_t> read_u32_array(const Json& object, const char* key) {
    std::vector<std::uint32_t> out;
    const Json* value = member(object, key);
    if (!value || !value->is_array()) return out;
    out.reserve(value->size());
    for (const Json& entry : *value) out.push_back(u32_of(entry));
    return out;
}

// Applies read_record to every element of the array under key that is a
// JSON object; anything else in the array is skipped.
template <class Record, class ReadRecord>
std::vector<Record> read_records(const Json& object, const char* key, ReadRecord read_record) {
    std::vector<Record> out;
    const Json* value = member(object, key);
    if (!value || !value->is_array()) return out;
    out.reserve(value->size());
    for (const Json& element : *value) {
        if (element.is_object()) out.push_back(read_record(element));
    }
    return out;
}

MapPoint read_point(const Json& j) {
    return {read_f32(j, "x"), read_f32(j, "y")};
}

MapObject read_object(const Json& j) {
    MapObject o;
    o.point = read_bool(j, "point");
    o.visible = read_bool(j, "visible");
    o.ellipse = read_bool(j, "ellipse");
    o.id = read_u32(j, "id");
    o.x = read_f32(j, "x");
    o.y = read_f32(j, "y");
    o.width = read_f32(j, "width");
    o.height = read_f32(j, "height");
    o.rotation = read_f32(j, "rotation");
    o.opacity = read_f32(j, "opacity");
    o.name = read_text(j, "name");
    o.type = read_text(j, "type");
    o.polygon = read_records<MapPoint>(j, "polygon", read_point);
    o.polyline = read_records<MapPoint>(j, "polyline", read_point);
    return o;
}

MapLayer read_layer(const Json& j) {
    MapLayer l;
    l.visible = read_bool(j, "visible");
    l.locked = read_bool(j, "locked");
    l.id = read_u32(j, "id");
    l.width = read_u32(j, "width");
    l.height = read_u32(j, "height");
    l.imageheight = read_u32(j, "imageheight");
    l.imagewidth = read_u32(j, "imagewidth");
    l.offsetx = read_f32(j, "offsetx");
    l.offsety = read_f32(j, "offsety");
    l.x = read_f32(j, "x");
    l.y = read_f32(j, "y");
    l.opacity = read_f32(j, "opacity");
    l.name = read_text(j, "name");
    l.type = read_text(j, "type");
    l.draworder = read_text(j, "draworder");
    l.image = read_text(j, "image");
    l.tintcolor = read_text(j, "tintcolor");
    l.has_data = member(j, "data") != nullptr;
    l.data = read_u32_array(j, "data");
    l.objects = read_records<MapObject>(j, "objects", read_object);
    // Group layers nest; the depth probe has already bounded the recursion.
    l.layers = read_records<MapLayer>(j, "layers", read_layer);
    return l;
}

MapWangColor read_wang_color(const Json& j) {
    return {read_u32(j, "tile"), read_f32(j, "probability"), read_text(j, "color"),
            read_text(j, "name")};
}

MapWangTile read_wang_tile(const Json& j) {
    return {read_u32(j, "tileid"), read_u32_array(j, "wangid")};
}

MapWangSet read_wang_set(const Json& j) {
    return {read_u32(j, "tile"), read_text(j, "name"), read_text(j, "type"),
            read_records<MapWangColor>(j, "colors", read_wang_color),
            read_records<MapWangTile>(j, "wangtiles", read_wang_tile)};
}

MapTileset read_tileset(const Json& j) {
    MapTileset t;
    t.columns = read_u32(j, "columns");
    t.firstgid = read_u32(j, "firstgid");
    t.imagewidth = read_u32(j, "imagewidth");
    t.imageheight = read_f32(j, "imageheight");
    t.margin = read_f32(j, "margin");
    t.spacing = read_f32(j, "spacing");
    t.tilecount = read_u32(j, "tilecount");
    t.tilewidth = read_u32(j, "tilewidth");
    t.tileheight = read_u32(j, "tileheight");
    t.image = read_text(j, "image");
    t.name = read_text(j, "name");
    t.source = read_text(j, "source");
    t.wangsets = read_records<MapWangSet>(j, "wangsets", read_wang_set);
    return t;
}

MapDocument read_document(const Json& j) {
    MapDocument d;
    d.infinite = read_bool(j, "infinite");
    d.width = read_u32(j, "width");
    d.height = read_u32(j, "height");
    d.tilewidth = read_u32(j, "tilewidth");
    d.tileheight = read_u32(j, "tileheight");
    d.nextlayerid = read_u32(j, "nextlayerid");
    d.nextobjectid = read_u32(j, "nextobjectid");
    d.compressionlevel = read_f32(j, "compressionlevel");
    d.orientation = read_text(j, "orientation");
    d.renderorder = read_text(j, "renderorder");
    d.tiledversion = read_text(j, "tiledversion");
    d.type = read_text(j, "type");
    d.version = read_text(j, "version");
    d.layers = read_records<MapLayer>(j, "layers", read_layer);
    d.tilesets = read_records<MapTileset>(j, "tilesets", read_tileset);
    return d;
}

}  // namespace

std::optional<MapDocument> parse_map(std::string_view text) {
    if (text.size() > MAX_MAP_FILE_SIZE) return std::nullopt;
    Json root;
    try {
        root = Json::parse(text.begin(), text.end(), depth_guard, false);
    } catch (const TooDeep&) {
        return std::nullopt;
    }
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    return read_document(root);
}

std::optional<MapDocument> read_map(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > MAX_MAP_FILE_SIZE) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // Read at most one byte past the limit: a file that grew since it was
    // measured is still refused without reading it all.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return parse_map(text);
}

}  // namespace fw
