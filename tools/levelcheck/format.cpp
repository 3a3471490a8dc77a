// Format rules read from the raw JSON: what Tiled wrote and how the reader took it.
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "check.hpp"

namespace fw::check {

namespace {

using Json = nlohmann::json;

constexpr const char* OBJECT_LAYER_NAMES[] = {"Collider", "Trigger", "Move", "Point",
                                              "PassThrough"};

bool is_object_layer_name(const std::string& name) {
    for (const char* n : OBJECT_LAYER_NAMES)
        if (name == n) return true;
    return false;
}

float truncated(const Json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_number() ? static_cast<float>(std::trunc(it->get<double>()))
                                            : 0.0f;
}

std::string text_of(const Json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

std::string where(const std::string& layer, const Json& o) {
    return layer + " object " + std::to_string(o.value("id", 0)) + " \"" + text_of(o, "name") +
           "\"";
}

void check_object_json(const std::string& layer, const Json& o, const MapObject& read,
                       Report& report) {
    const std::string at = where(layer, o);
    for (const char* key : {"x", "y", "width", "height"}) {
        const auto it = o.find(key);
        if (it != o.end() && it->is_number() && it->get<double>() != std::trunc(it->get<double>()))
            report.error(at + ": " + key + " is not a whole number");
    }
    if (o.value("rotation", 0.0) != 0.0) report.error(at + ": rotated");
    if (o.contains("gid")) report.error(at + ": a tile object");
    if (o.contains("polygon") || o.contains("polyline") || o.value("ellipse", false))
        report.error(at + ": not a rectangle or point");
    if (o.contains("class") && !o.contains("type")) report.error(at + ": kind in \"class\"");
    if (o.contains("properties")) report.warn(at + ": custom properties are ignored");
    if (read.x != truncated(o, "x") || read.y != truncated(o, "y") ||
        read.width != truncated(o, "width") || read.height != truncated(o, "height") ||
        read.name != text_of(o, "name") || read.type != text_of(o, "type"))
        report.error(at + ": the reader's fields differ from the JSON");
}

void check_tile_layer(const Json& l, const Json& root, Report& report) {
    const std::string name = text_of(l, "name");
    const auto data = l.find("data");
    if (!data->is_array()) report.error("layer " + name + ": tile data not CSV (encoded)");
    if (l.contains("compression") && !text_of(l, "compression").empty())
        report.error("layer " + name + ": compressed tile data");
    const unsigned w = l.value("width", 0u), h = l.value("height", 0u);
    if (w != root.value("width", 0u) || h != root.value("height", 0u))
        report.error("layer " + name + ": size differs from the map's");
    if (data->is_array() && data->size() != std::size_t(w) * h)
        report.error("layer " + name + ": data does not hold width x height tiles");
}

}  // namespace

void check_format(const std::string& text, const CheckedLevel& level, Report& report) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report.error("not a JSON object");
        return;
    }
    if (root.value("infinite", false)) report.error("map is infinite");
    if (text_of(root, "orientation") != "orthogonal") report.error("map is not orthogonal");
    if (root.value("tilewidth", 0) != TILE_SIZE || root.value("tileheight", 0) != TILE_SIZE)
        report.error("tiles are not 16 x 16");
    if (root.contains("properties")) report.warn("map has custom properties (ignored)");

    const MapDocument& map = level.map;
    bool grid_found = false;
    std::map<std::string, int> seen;
    const Json layers = root.value("layers", Json::array());
    for (std::size_t i = 0; i < layers.size() && i < map.layers.size(); ++i) {
        const Json& l = layers[i];
        const std::string name = text_of(l, "name");
        if (text_of(l, "type") == "group") report.error("group layer " + name + " is not entered");
        if (l.value("offsetx", 0.0) != 0 || l.value("offsety", 0.0) != 0)
            report.error("layer " + name + " has an offset");
        if (l.contains("data")) {
            grid_found = true;
            check_tile_layer(l, root, report);
        }
        if (!is_object_layer_name(name)) continue;
        if (++seen[name] > 1) report.error("layer " + name + " repeats (the last one wins)");
        const Json objects = l.value("objects", Json::array());
        const auto& read = map.layers[i].objects;
        if (objects.size() != read.size()) {
            report.error("layer " + name + ": the reader's object count differs");
            continue;
        }
        for (std::size_t k = 0; k < objects.size(); ++k)
            check_object_json(name, objects[k], read[k], report);
    }
    if (!grid_found) report.error("no top-level tile layer with data");
    for (const char* n : OBJECT_LAYER_NAMES)
        if (!seen.count(n)) report.error(std::string("no top-level layer ") + n);
}

}  // namespace fw::check
