// Format rules on the JSON's own form, recorded by the reader's pass: what
// Tiled wrote and how the reader took it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <span>

#include "check.hpp"

namespace fw::check {

namespace {

// The match is exact and case-sensitive, so a layer whose name differs by one letter skips the
// object checks and its expected name is later reported as absent.
bool is_object_layer_name(const std::string& name) {
    for (const char* n : OBJECT_LAYER_NAMES)
        if (name == n) return true;
    return false;
}

// Typed reads with fallbacks: a map maker's file may hold any JSON value
// under any key, and a wrong type is a finding, never a crash.
const JsonMember* member(const JsonShape& o, const char* key) {
    return o.find(key);
}

bool contains(const JsonShape& o, const char* key) {
    return o.find(key) != nullptr;
}

// A missing key and a value of another kind both give 0; callers that must tell these apart use
// contains or check_types.
double number_of(const JsonShape& o, const char* key) {
    const JsonMember* v = member(o, key);
    return v && v->kind == JsonMember::NUMBER ? v->number : 0.0;
}

bool flag_of(const JsonShape& o, const char* key) {
    const JsonMember* v = member(o, key);
    return v && v->kind == JsonMember::FLAG && v->truth;
}

std::string text_of(const JsonShape& o, const char* key) {
    const JsonMember* v = member(o, key);
    return v && v->kind == JsonMember::TEXT ? v->text : std::string{};
}

bool is_array(const JsonMember* v) {
    return v && v->kind == JsonMember::ARRAY;
}

// A number as the reader takes it: whole, and held within the float range.
float truncated(const JsonShape& o, const char* key) {
    // The clamp runs on doubles before the cast, because converting a double beyond the float
    // range is undefined. So -3.7 gives -3, and 1e300 gives the largest float.
    constexpr double top = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(std::trunc(number_of(o, key)), -top, top));
}

// An id as a whole number, whatever its size.
std::string id_of(const JsonShape& o) {
    char text[64];
    // Printing the double itself avoids an integer conversion that a huge id would overflow;
    // snprintf cuts the text at 63 characters.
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

// Listed here are keys whose wrong type would otherwise pass as a plain fallback value.
// "orientation" needs no entry, since a wrong type reads as empty and fails its own comparison in
// check_format.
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

bool has_type(const JsonMember& v, Expect type) {
    switch (type) {
        case Expect::NUMBER:
            return v.kind == JsonMember::NUMBER;
        case Expect::TEXT:
            return v.kind == JsonMember::TEXT;
        case Expect::FLAG:
            return v.kind == JsonMember::FLAG;
        case Expect::LIST:
            return v.kind == JsonMember::ARRAY;
    }
    return false;
}

// The fallbacks named here must stay in step with what number_of, text_of and flag_of return for a
// wrong type.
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

void check_types(const std::string& at, const JsonShape& o, std::span<const TypedKey> keys,
                 Report& report) {
    for (const TypedKey& k : keys) {
        const JsonMember* v = member(o, k.key);
        // An absent key passes, since Tiled leaves some keys out; a key that is present with
        // another kind of value is reported.
        if (v && !has_type(*v, k.type))
            report.error(at + ": \"" + k.key + "\" " + type_rule(k.type));
    }
}

// The object's type as Tiled wrote it: under "class" in Tiled 1.9.
std::string kind_of(const JsonShape& o) {
    // Presence decides, not content: an empty "type" still wins over a filled "class".
    return text_of(o, contains(o, "type") ? "type" : "class");
}

std::string where(const std::string& layer, const JsonShape& o) {
    return layer + " object " + id_of(o) + " \"" + text_of(o, "name") + "\"";
}

void check_object_json(const std::string& layer, const JsonShape& o, const MapObject& read,
                       Report& report) {
    const std::string at = where(layer, o);
    check_types(at, o, OBJECT_KEYS, report);
    for (const char* key : {"x", "y", "width", "height"}) {
        // 10.5 truncates to 10 and is reported; an absent key reads as 0 and passes.
        if (number_of(o, key) != std::trunc(number_of(o, key)))
            report.error(at + ": " + key + " is not a whole number");
    }
    if (number_of(o, "rotation") != 0.0) report.error(at + ": rotated");
    if (contains(o, "gid")) report.error(at + ": a tile object");
    // Polygons and polylines count by mere presence, but "ellipse" must be true, so "ellipse":
    // false still passes as a rectangle.
    if (contains(o, "polygon") || contains(o, "polyline") || flag_of(o, "ellipse"))
        report.error(at + ": not a rectangle or point");
    if (contains(o, "properties")) report.warn(at + ": custom properties are ignored");
    // The expected fields are worked out again from the JSON and compared exactly. A JSON x of
    // 12.7 must have been read as 12, so a fraction alone gives the whole-number error above and
    // not this one.
    if (read.x != truncated(o, "x") || read.y != truncated(o, "y") ||
        read.width != truncated(o, "width") || read.height != truncated(o, "height") ||
        read.name != text_of(o, "name") || read.type != kind_of(o))
        report.error(at + ": the reader's fields differ from the JSON");
}

// Sizes are compared as the reader took them: whole, non-negative, 32-bit.
void check_tile_layer(const JsonShape& l, const MapLayer& read, const MapDocument& map,
                      Report& report) {
    const std::string name = text_of(l, "name");
    const JsonMember* data = member(l, "data");
    // Encoded tile data arrives as one text instead of an array of tile numbers.
    if (!is_array(data)) report.error("layer " + name + ": tile data not CSV (encoded)");
    // An empty "compression" means none, so it passes.
    if (member(l, "compression") && !text_of(l, "compression").empty())
        report.error("layer " + name + ": compressed tile data");
    if (read.width != map.width || read.height != map.height)
        report.error("layer " + name + ": size differs from the map's");
    // Widening before the multiplication keeps the product from wrapping: 65536 x 65536 is
    // 4294967296, which is 0 in 32 bits. The is_array test comes first because data may be null.
    if (is_array(data) && data->elements != std::uint64_t(read.width) * read.height)
        report.error("layer " + name + ": data does not hold width x height tiles");
}

}  // namespace

// Shape and level must come from the same read of the map, since layers and objects are paired
// purely by their position in the two.
void check_format(const MapShape& shape, const CheckedLevel& level, Report& report) {
    const JsonShape& root = shape.map;
    check_types("map", root, MAP_KEYS, report);
    if (flag_of(root, "infinite")) report.error("map is infinite");
    if (text_of(root, "orientation") != "orthogonal") report.error("map is not orthogonal");
    // A missing tile size reads as 0 and so fails here too.
    if (number_of(root, "tilewidth") != TILE_SIZE || number_of(root, "tileheight") != TILE_SIZE)
        report.error("tiles are not 16 x 16");
    if (contains(root, "properties")) report.warn("map has custom properties (ignored)");

    const MapDocument& map = level.map;
    bool grid_found = false;
    std::map<std::string, int> seen;
    const std::vector<JsonShape>& layers = shape.layers;
    // Stopping at the shorter list keeps both layer indexes in range; shape.objects is indexed by
    // the same i and needs an entry for it.
    for (std::size_t i = 0; i < layers.size() && i < map.layers.size(); ++i) {
        const JsonShape& l = layers[i];
        const std::string name = text_of(l, "name");
        check_types("layer " + name, l, LAYER_KEYS, report);
        if (text_of(l, "type") == "group") report.error("group layer " + name + " is not entered");
        if (number_of(l, "offsetx") != 0 || number_of(l, "offsety") != 0)
            report.error("layer " + name + " has an offset");
        // The key's presence is enough to count as a grid, so encoded data gives its own error
        // without also raising the missing-layer one at the end.
        if (member(l, "data")) {
            grid_found = true;
            check_tile_layer(l, map.layers[i], map, report);
        }
        if (!is_object_layer_name(name)) continue;
        // The count starts at 0 for a new name, so the first layer gives 1 and passes, while a
        // second or third is reported.
        if (++seen[name] > 1) report.error("layer " + name + " repeats (the last one wins)");
        const JsonMember* listed = member(l, "objects");
        const std::vector<JsonShape>& objects = shape.objects[i];
        const auto& read = map.layers[i].objects;
        // Three counts must agree: the elements in the JSON array, the shapes recorded from it and
        // the objects read. Without an array the last two are still compared.
        if ((is_array(listed) && listed->elements != objects.size()) ||
            objects.size() != read.size()) {
            report.error("layer " + name + ": the reader's object count differs");
            // With unequal counts, pairing by index could match the wrong objects or run past the
            // end of the shorter list, so this layer's objects are left unchecked.
            continue;
        }
        for (std::size_t k = 0; k < objects.size(); ++k)
            check_object_json(name, objects[k], read[k], report);
    }
    if (!grid_found) report.error("no top-level tile layer with data");
    // The names counted in the loop serve again here: one never seen at top level is an error,
    // even if a group holds a layer of that name.
    for (const char* n : OBJECT_LAYER_NAMES)
        if (!seen.count(n)) report.error(std::string("no top-level layer ") + n);
}

}  // namespace fw::check
