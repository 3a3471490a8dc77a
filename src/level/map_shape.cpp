/*
 * Turns a stream of parse events into a MapShape by keeping a stack with one entry for each
 * container still open. A key is held until its value arrives, then the value is filed under the
 * record on top of the stack. The role of that top entry decides whether a new container becomes a
 * layer, an object, a counted array or something ignored.
 */
#include "level/map_shape.hpp"

#include <iterator>

namespace fw {

namespace {

int key_index(std::string_view key) {
    for (std::size_t i = 0; i < std::size(JSON_SHAPE_KEYS); ++i)
        if (key == JSON_SHAPE_KEYS[i]) return static_cast<int>(i);
    return -1;
}

const int LAYERS_KEY = key_index("layers");
const int OBJECTS_KEY = key_index("objects");

}  // namespace

const JsonMember* JsonShape::find(std::string_view key) const {
    const int index = key_index(key);
    // A key outside the table has index -1, which no stored unsigned key equals, so the result is
    // null.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->key == index) return &*it;
    return nullptr;
}

void MapShapeRecorder::key(const std::string& key) {
    key_ = key_index(key);
}

// A value under the pending key of the record open now. A new value under a
// record list's key replaces the list, as it replaces it in the map.
JsonMember* MapShapeRecorder::add_member(JsonMember member) {
    Open& top = open_.back();
    if (top.role != Role::RECORD && top.role != Role::LAYER_RECORD) return nullptr;
    if (key_ < 0) return nullptr;
    member.key = static_cast<std::uint8_t>(key_);
    key_ = -1;
    // Only the map's own list empties these; a "layers" key inside a layer is kept as an ordinary
    // counted array.
    if (top.record == &shape_.map && member.key == LAYERS_KEY) {
        shape_.layers.clear();
        shape_.objects.clear();
    }
    if (top.role == Role::LAYER_RECORD && member.key == OBJECTS_KEY) shape_.objects.back().clear();
    top.record->members.push_back(std::move(member));
    // The pointer holds until the next push to this record, which comes only after the array it
    // describes has closed.
    return &top.record->members.back();
}

void MapShapeRecorder::count_element(bool object) {
    JsonMember* array = open_.back().array;
    if (!array) return;
    ++array->elements;
    if (object) ++array->object_elements;
}

void MapShapeRecorder::scalar(JsonMember member) {
    if (open_.empty()) return;
    count_element(false);
    add_member(std::move(member));
}

void MapShapeRecorder::open(bool object) {
    if (open_.empty()) {
        open_.push_back({Role::RECORD, &shape_.map});
        return;
    }
    const Role parent = open_.back().role;
    // Counted before the push, while the parent is still on top: [{}, 3, {}] gives 3 elements, 2
    // of them objects.
    count_element(object);
    Open next;
    if (object && parent == Role::LAYER_LIST) {
        shape_.layers.emplace_back();
        shape_.objects.emplace_back();
        next = {Role::LAYER_RECORD, &shape_.layers.back()};
    } else if (object && parent == Role::OBJECT_LIST) {
        next = {Role::RECORD, &shape_.objects.back().emplace_back()};
    } else if (JsonMember* member =
                   add_member({0, object ? JsonMember::OBJECT : JsonMember::ARRAY})) {
        const bool layers = open_.back().record == &shape_.map && member->key == LAYERS_KEY;
        const bool objects = parent == Role::LAYER_RECORD && member->key == OBJECTS_KEY;
        // A keyed object keeps the default IGNORED role, so its contents are dropped while its
        // close still has an entry to pop.
        if (!object)
            next = {layers    ? Role::LAYER_LIST
                    : objects ? Role::OBJECT_LIST
                              : Role::COUNTED,
                    nullptr, member};
    }
    open_.push_back(next);
    key_ = -1;
}

void MapShapeRecorder::close() {
    if (!open_.empty()) open_.pop_back();
    key_ = -1;
}

}  // namespace fw
