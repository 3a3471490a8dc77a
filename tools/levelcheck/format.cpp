// Format rules read from the raw JSON: what Tiled wrote and how the reader took it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <span>

#include "check.hpp"

namespace fw::check {

namespace {

using Json = nlohmann::json;

bool is_object_layer_name(const std::string& name) {
    for (const char* n : OBJECT_LAYER_NAMES)
        if (name == n) return true;
    return false;
}

// Typed reads with fallbacks: a map maker's file may hold any JSON value
// under any key, and a wrong type is a finding, never a crash.
const Json* member(const Json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

double number_of(const Json& o, const char* key) {
    const Json* v = member(o, key);
    return v && v->is_number() ? v->get<double>() : 0.0;
}

bool flag_of(const Json& o, const char* key) {
    const Json* v = member(o, key);
    return v && v->is_boolean() && v->get<bool>();
}

std::string text_of(const Json& o, const char* key) {
    const Json* v = member(o, key);
    return v && v->is_string() ? v->get<std::string>() : std::string{};
}

// The elements of the array under key that are JSON objects: the reader
// skips every other element, so this keeps both in step.
std::vector<const Json*> records_of(const Json& o, const char* key) {
    std::vector<const Json*> out;
    const Json* v = member(o, key);
    if (!v || !v->is_array()) return out;
    for (const Json& e : *v)
        if (e.is_object()) out.push_back(&e);
    return out;
}

// A number as the reader takes it: whole, and held within the float range.
float truncated(const Json& o, const char* key) {
    constexpr double top = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(std::trunc(number_of(o, key)), -top, top));
}

// An id as a whole number, whatever its size.
std::string id_of(const Json& o) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", std::trunc(number_of(o, "id")));
    return text;
}

// The value types the game reads under the keys it uses; any other type
// reads as the fallback, which is rarely what the map maker meant.
enum class Expect { NUMBER, TEXT, FLAG, LIST };

struct TypedKey {
    const char* key;
    Expect type;
};

constexpr TypedKey MAP_KEYS[] = {{"infinite", Expect::FLAG},     {"width", Expect::NUMBER},
                                 {"height", Expect::NUMBER},     {"tilewidth", Expect::NUMBER},
                                 {"tileheight", Expect::NUMBER}, {"layers", Expect::LIST}};
constexpr TypedKey LAYER_KEYS[] = {{"name", Expect::TEXT},
                                   {"width", Expect::NUMBER},
                                   {"height", Expect::NUMBER},
                                   {"objects", Expect::LIST},
                                   {"layers", Expect::LIST}};
constexpr TypedKey OBJECT_KEYS[] = {{"x", Expect::NUMBER},     {"y", Expect::NUMBER},
                                    {"width", Expect::NUMBER}, {"height", Expect::NUMBER},
                                    {"name", Expect::TEXT},    {"type", Expect::TEXT}};

bool has_type(const Json& v, Expect type) {
    switch (type) {
        case Expect::NUMBER:
            return v.is_number();
        case Expect::TEXT:
            return v.is_string();
        case Expect::FLAG:
            return v.is_boolean();
        case Expect::LIST:
            return v.is_array();
    }
    return false;
}

const char* type_rule(Expect type) {
    switch (type) {
        case Expect::NUMBER:
            return "is not a number (read as 0)";
        case Expect::TEXT:
            return "is not a text (read as empty)";
        case Expect::FLAG:
            return "is not true or false (read as false)";
        case Expect::LIST:
            return "is not an array (read as empty)";
    }
    return "";
}

void check_types(const std::string& at, const Json& o, std::span<const TypedKey> keys,
                 Report& report) {
    for (const TypedKey& k : keys) {
        const Json* v = member(o, k.key);
        if (v && !has_type(*v, k.type))
            report.error(at + ": \"" + k.key + "\" " + type_rule(k.type));
    }
}

// The object's type as Tiled wrote it: under "class" in Tiled 1.9.
std::string kind_of(const Json& o) {
    return text_of(o, o.contains("type") ? "type" : "class");
}

std::string where(const std::string& layer, const Json& o) {
    return layer + " object " + id_of(o) + " \"" + text_of(o, "name") + "\"";
}

void check_object_json(const std::string& layer, const Json& o, const MapObject& read,
                       Report& report) {
    const std::string at = where(layer, o);
    check_types(at, o, OBJECT_KEYS, report);
    for (const char* key : {"x", "y", "width", "height"}) {
        if (number_of(o, key) != std::trunc(number_of(o, key)))
            report.error(at + ": " + key + " is not a whole number");
    }
    if (number_of(o, "rotation") != 0.0) report.error(at + ": rotated");
    if (o.contains("gid")) report.error(at + ": a tile object");
    if (o.contains("polygon") || o.contains("polyline") || flag_of(o, "ellipse"))
        report.error(at + ": not a rectangle or point");
    if (o.contains("properties")) report.warn(at + ": custom properties are ignored");
    if (read.x != truncated(o, "x") || read.y != truncated(o, "y") ||
        read.width != truncated(o, "width") || read.height != truncated(o, "height") ||
        read.name != text_of(o, "name") || read.type != kind_of(o))
        report.error(at + ": the reader's fields differ from the JSON");
}

// Sizes are compared as the reader took them: whole, non-negative, 32-bit.
void check_tile_layer(const Json& l, const MapLayer& read, const MapDocument& map, Report& report) {
    const std::string name = text_of(l, "name");
    const Json* data = member(l, "data");
    if (!data->is_array()) report.error("layer " + name + ": tile data not CSV (encoded)");
    if (member(l, "compression") && !text_of(l, "compression").empty())
        report.error("layer " + name + ": compressed tile data");
    if (read.width != map.width || read.height != map.height)
        report.error("layer " + name + ": size differs from the map's");
    if (data->is_array() && data->size() != std::uint64_t(read.width) * read.height)
        report.error("layer " + name + ": data does not hold width x height tiles");
}

}  // namespace

void check_format(const std::string& text, const CheckedLevel& level, Report& report) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report.error("not a JSON object");
        return;
    }
    check_types("map", root, MAP_KEYS, report);
    if (flag_of(root, "infinite")) report.error("map is infinite");
    if (text_of(root, "orientation") != "orthogonal") report.error("map is not orthogonal");
    if (number_of(root, "tilewidth") != TILE_SIZE || number_of(root, "tileheight") != TILE_SIZE)
        report.error("tiles are not 16 x 16");
    if (root.contains("properties")) report.warn("map has custom properties (ignored)");

    const MapDocument& map = level.map;
    bool grid_found = false;
    std::map<std::string, int> seen;
    const std::vector<const Json*> layers = records_of(root, "layers");
    for (std::size_t i = 0; i < layers.size() && i < map.layers.size(); ++i) {
        const Json& l = *layers[i];
        const std::string name = text_of(l, "name");
        check_types("layer " + name, l, LAYER_KEYS, report);
        if (text_of(l, "type") == "group") report.error("group layer " + name + " is not entered");
        if (number_of(l, "offsetx") != 0 || number_of(l, "offsety") != 0)
            report.error("layer " + name + " has an offset");
        if (member(l, "data")) {
            grid_found = true;
            check_tile_layer(l, map.layers[i], map, report);
        }
        if (!is_object_layer_name(name)) continue;
        if (++seen[name] > 1) report.error("layer " + name + " repeats (the last one wins)");
        const Json* listed = member(l, "objects");
        const std::vector<const Json*> objects = records_of(l, "objects");
        const auto& read = map.layers[i].objects;
        if ((listed && listed->is_array() && listed->size() != objects.size()) ||
            objects.size() != read.size()) {
            report.error("layer " + name + ": the reader's object count differs");
            continue;
        }
        for (std::size_t k = 0; k < objects.size(); ++k)
            check_object_json(name, *objects[k], read[k], report);
    }
    if (!grid_found) report.error("no top-level tile layer with data");
    for (const char* n : OBJECT_LAYER_NAMES)
        if (!seen.count(n)) report.error(std::string("no top-level layer ") + n);
}

}  // namespace fw::check
