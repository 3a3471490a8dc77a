// The JSON's own form of a map, for a checker that reports how the game read
// what the map maker wrote (a wrong type, a fraction, a key the game ignores).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The JSON's own form of the records a map checker looks at: the map, its
// top-level layers and their objects, as the reading pass met them. Of each
// such record it keeps the keys the checker asks about (JSON_SHAPE_KEYS),
// each with its value's JSON kind, a scalar's value as written (numbers not
// truncated) and an array's length and count of object elements; nothing
// below those records is kept, so the tiles and polygon points of a huge map
// cost it nothing.
inline constexpr const char* JSON_SHAPE_KEYS[] = {
    "infinite", "width",    "height", "tilewidth",   "tileheight",  "layers",
    "objects",  "name",     "type",   "class",       "orientation", "properties",
    "offsetx",  "offsety",  "data",   "compression", "x",           "y",
    "id",       "rotation", "gid",    "polygon",     "polyline",    "ellipse"};

struct JsonMember {
    enum Kind : std::uint8_t { NUL, FLAG, NUMBER, TEXT, ARRAY, OBJECT };
    std::uint8_t key = 0;  // index into JSON_SHAPE_KEYS
    Kind kind = NUL;
    bool truth = false;
    double number = 0;
    std::string text;
    std::size_t elements = 0;  // ARRAY: its length
    std::size_t object_elements = 0;
};

struct JsonShape {
    std::vector<JsonMember> members;
    // The value under key (the last one, as a repeated key reads), or null.
    const JsonMember* find(std::string_view key) const;
};

struct MapShape {
    JsonShape map;
    std::vector<JsonShape> layers;                // the object elements of "layers"
    std::vector<std::vector<JsonShape>> objects;  // each layer's object elements of "objects"
};

// Builds a MapShape from the events of the reading pass (the same events,
// in the same order, nlohmann/json's event parser gives the map reader).
class MapShapeRecorder {
  public:
    explicit MapShapeRecorder(MapShape& shape) : shape_(shape) {}
    void key(const std::string& key);
    void scalar(JsonMember member);
    void open(bool object);
    void close();

  private:
    // What one open container is to the shape.
    enum class Role : std::uint8_t {
        IGNORED,
        RECORD,
        LAYER_RECORD,
        COUNTED,
        LAYER_LIST,
        OBJECT_LIST
    };
    struct Open {
        Role role = Role::IGNORED;
        JsonShape* record = nullptr;  // RECORD, LAYER_RECORD
        JsonMember* array = nullptr;  // COUNTED, LAYER_LIST, OBJECT_LIST
    };
    JsonMember* add_member(JsonMember member);
    void count_element(bool object);

    MapShape& shape_;
    std::vector<Open> open_;
    int key_ = -1;  // the pending key's index, -1 for a key nobody asks about
};

}  // namespace fw
