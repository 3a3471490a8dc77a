// Reads Tiled JSON maps into MapDocument records from nlohmann/json's event
// (SAX) parser: one pass over the text that builds only the records the map
// model holds, so a level start never stalls on a large file and memory
// stays in proportion to what the map really contains.
#include "level/map_reader.hpp"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <type_traits>

#include "core/folders.hpp"

namespace fw {

namespace {

using Json = nlohmann::json;

// How a field takes the value under its key.
enum class ValueKind { BOOL, U32, F32, TEXT, NUMBERS, RECORDS };

struct RecordLayout;

struct Field {
    const char* key;
    ValueKind kind;
    void* (*at)(void* record);                   // the field inside its record
    const RecordLayout& (*records)() = nullptr;  // RECORDS: the elements' kind
    bool* (*present)(void* record) = nullptr;    // set by any value under the key
    bool* (*yields_to)(void* record) = nullptr;  // once this is set, values are ignored
};

// One kind of record: its fields, and how a vector of them grows.
struct RecordLayout {
    std::span<const Field> fields;
    std::size_t size;                // bytes of one record, for the budget
    void* (*append)(void* records);  // adds a default record, returns it
    void (*clear)(void* records);
};

template <class>
struct MemberTraits;
template <class R, class T>
struct MemberTraits<T R::*> {
    using Record = R;
    using Value = T;
};

template <auto M>
void* member(void* record) {
    return &(static_cast<typename MemberTraits<decltype(M)>::Record*>(record)->*M);
}

template <auto M>
bool* flag(void* record) {
    return &(static_cast<typename MemberTraits<decltype(M)>::Record*>(record)->*M);
}

template <auto M>
constexpr Field field(const char* key, bool* (*present)(void*) = nullptr) {
    using T = typename MemberTraits<decltype(M)>::Value;
    constexpr ValueKind kind = std::is_same_v<T, bool>            ? ValueKind::BOOL
                               : std::is_same_v<T, std::uint32_t> ? ValueKind::U32
                               : std::is_same_v<T, float>         ? ValueKind::F32
                               : std::is_same_v<T, std::string>   ? ValueKind::TEXT
                                                                  : ValueKind::NUMBERS;
    static_assert(kind != ValueKind::NUMBERS || std::is_same_v<T, std::vector<std::uint32_t>>);
    return {key, kind, member<M>, nullptr, present};
}

// A second key for a field, used only while the field's own key is absent.
template <auto M>
constexpr Field fallback(const char* key, bool* (*own_key_seen)(void*)) {
    Field f = field<M>(key);
    f.yields_to = own_key_seen;
    return f;
}

template <auto M>
constexpr Field records(const char* key, const RecordLayout& (*layout)()) {
    return {key, ValueKind::RECORDS, member<M>, layout};
}

template <class R>
void* append_record(void* records) {
    return &static_cast<std::vector<R>*>(records)->emplace_back();
}

template <class R>
void clear_records(void* records) {
    static_cast<std::vector<R>*>(records)->clear();
}

template <class R>
RecordLayout layout_for(std::span<const Field> fields) {
    return {fields, sizeof(R), append_record<R>, clear_records<R>};
}

const RecordLayout& point_layout() {
    static const Field fields[] = {field<&MapPoint::x>("x"), field<&MapPoint::y>("y")};
    static const RecordLayout layout = layout_for<MapPoint>(fields);
    return layout;
}

const RecordLayout& object_layout() {
    static const Field fields[] = {
        field<&MapObject::point>("point"),
        field<&MapObject::visible>("visible"),
        field<&MapObject::ellipse>("ellipse"),
        field<&MapObject::id>("id"),
        field<&MapObject::x>("x"),
        field<&MapObject::y>("y"),
        field<&MapObject::width>("width"),
        field<&MapObject::height>("height"),
        field<&MapObject::rotation>("rotation"),
        field<&MapObject::opacity>("opacity"),
        field<&MapObject::name>("name"),
        field<&MapObject::type>("type", flag<&MapObject::has_type>),
        // Tiled 1.9 wrote the type as "class"; where both appear, "type" wins.
        fallback<&MapObject::type>("class", flag<&MapObject::has_type>),
        records<&MapObject::polygon>("polygon", point_layout),
        records<&MapObject::polyline>("polyline", point_layout),
    };
    static const RecordLayout layout = layout_for<MapObject>(fields);
    return layout;
}

const RecordLayout& layer_layout() {
    static const Field fields[] = {
        field<&MapLayer::visible>("visible"),
        field<&MapLayer::locked>("locked"),
        field<&MapLayer::id>("id"),
        field<&MapLayer::width>("width"),
        field<&MapLayer::height>("height"),
        field<&MapLayer::imageheight>("imageheight"),
        field<&MapLayer::imagewidth>("imagewidth"),
        field<&MapLayer::offsetx>("offsetx"),
        field<&MapLayer::offsety>("offsety"),
        field<&MapLayer::x>("x"),
        field<&MapLayer::y>("y"),
        field<&MapLayer::opacity>("opacity"),
        field<&MapLayer::name>("name"),
        field<&MapLayer::type>("type"),
        field<&MapLayer::draworder>("draworder"),
        field<&MapLayer::image>("image"),
        field<&MapLayer::tintcolor>("tintcolor"),
        // Any value under "data" makes a tile layer, even one the reader
        // cannot decode (an encoded string): the loader sizes the grid by it.
        field<&MapLayer::data>("data", flag<&MapLayer::has_data>),
        records<&MapLayer::objects>("objects", object_layout),
        records<&MapLayer::layers>("layers", layer_layout),
    };
    static const RecordLayout layout = layout_for<MapLayer>(fields);
    return layout;
}

const RecordLayout& wang_color_layout() {
    static const Field fields[] = {
        field<&MapWangColor::tile>("tile"),
        field<&MapWangColor::probability>("probability"),
        field<&MapWangColor::color>("color"),
        field<&MapWangColor::name>("name"),
    };
    static const RecordLayout layout = layout_for<MapWangColor>(fields);
    return layout;
}

const RecordLayout& wang_tile_layout() {
    static const Field fields[] = {
        field<&MapWangTile::tileid>("tileid"),
        field<&MapWangTile::wangid>("wangid"),
    };
    static const RecordLayout layout = layout_for<MapWangTile>(fields);
    return layout;
}

const RecordLayout& wang_set_layout() {
    static const Field fields[] = {
        field<&MapWangSet::tile>("tile"),
        field<&MapWangSet::name>("name"),
        field<&MapWangSet::type>("type"),
        records<&MapWangSet::colors>("colors", wang_color_layout),
        records<&MapWangSet::wangtiles>("wangtiles", wang_tile_layout),
    };
    static const RecordLayout layout = layout_for<MapWangSet>(fields);
    return layout;
}

const RecordLayout& tileset_layout() {
    static const Field fields[] = {
        field<&MapTileset::columns>("columns"),
        field<&MapTileset::firstgid>("firstgid"),
        field<&MapTileset::imagewidth>("imagewidth"),
        field<&MapTileset::imageheight>("imageheight"),
        field<&MapTileset::margin>("margin"),
        field<&MapTileset::spacing>("spacing"),
        field<&MapTileset::tilecount>("tilecount"),
        field<&MapTileset::tilewidth>("tilewidth"),
        field<&MapTileset::tileheight>("tileheight"),
        field<&MapTileset::image>("image"),
        field<&MapTileset::name>("name"),
        field<&MapTileset::source>("source"),
        records<&MapTileset::wangsets>("wangsets", wang_set_layout),
    };
    static const RecordLayout layout = layout_for<MapTileset>(fields);
    return layout;
}

const RecordLayout& document_layout() {
    static const Field fields[] = {
        field<&MapDocument::infinite>("infinite"),
        field<&MapDocument::width>("width"),
        field<&MapDocument::height>("height"),
        field<&MapDocument::tilewidth>("tilewidth"),
        field<&MapDocument::tileheight>("tileheight"),
        field<&MapDocument::nextlayerid>("nextlayerid"),
        field<&MapDocument::nextobjectid>("nextobjectid"),
        field<&MapDocument::compressionlevel>("compressionlevel"),
        field<&MapDocument::orientation>("orientation"),
        field<&MapDocument::renderorder>("renderorder"),
        field<&MapDocument::tiledversion>("tiledversion"),
        field<&MapDocument::type>("type"),
        field<&MapDocument::version>("version"),
        records<&MapDocument::layers>("layers", layer_layout),
        records<&MapDocument::tilesets>("tilesets", tileset_layout),
    };
    static const RecordLayout layout = layout_for<MapDocument>(fields);
    return layout;
}

const Field* find_field(const RecordLayout& layout, const std::string& key) {
    for (const Field& f : layout.fields)
        if (key == f.key) return &f;
    return nullptr;
}

// A scalar JSON value as one event delivers it.
struct Scalar {
    enum Kind { OTHER, BOOL, NUMBER, TEXT } kind = OTHER;
    bool truth = false;
    double number = 0;  // already whole: truncated toward zero
    std::string* text = nullptr;
};

// Numbers reach the game as whole values held inside the field's range, so a
// hostile value cannot overflow a conversion.
std::uint32_t u32_of(const Scalar& v) {
    if (v.kind != Scalar::NUMBER || v.number <= 0) return 0;
    constexpr double top = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(v.number >= top ? top : v.number);
}

float f32_of(const Scalar& v) {
    if (v.kind != Scalar::NUMBER) return 0;
    constexpr double top = std::numeric_limits<float>::max();
    return static_cast<float>(v.number > top ? top : (v.number < -top ? -top : v.number));
}

// What is being filled: a record, an array of records or of numbers, or a
// value nobody reads (skipped whole, however it nests).
struct Frame {
    enum Kind { RECORD, RECORDS, NUMBERS, SKIP } kind;
    void* target = nullptr;                // the record or the vector
    const RecordLayout* layout = nullptr;  // RECORD: its kind; RECORDS: the elements'
    const Field* pending = nullptr;        // RECORD: the field named by the last key
};

// The SAX handler: builds the document as the parser reports values.
class MapBuilder {
  public:
    explicit MapBuilder(MapDocument& doc) : doc_(doc) {}

    bool read_whole() const { return closed_; }

    bool null() { return scalar({}); }
    bool boolean(bool b) { return scalar({Scalar::BOOL, b}); }
    bool number_integer(Json::number_integer_t n) {
        return scalar({Scalar::NUMBER, false, static_cast<double>(n)});
    }
    bool number_unsigned(Json::number_unsigned_t n) {
        return scalar({Scalar::NUMBER, false, static_cast<double>(n)});
    }
    bool number_float(Json::number_float_t n, const std::string&) {
        return scalar({Scalar::NUMBER, false, std::trunc(n)});
    }
    bool string(std::string& s) { return scalar({Scalar::TEXT, false, 0, &s}); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& k) {
        if (too_deep()) return false;
        Frame& f = frames_.back();
        if (f.kind == Frame::RECORD) f.pending = find_field(*f.layout, k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

  private:
    // The depth is counted as the open containers around a value, the same
    // measure for keys, scalars and the opening of a container.
    bool too_deep() const { return frames_.size() > static_cast<std::size_t>(MAX_MAP_NESTING); }

    bool spend(std::size_t bytes) {
        used_ += bytes;
        return used_ <= MAX_MAP_RECORD_BYTES;
    }

    bool push_number(std::uint32_t n) {
        static_cast<std::vector<std::uint32_t>*>(frames_.back().target)->push_back(n);
        return spend(sizeof n);
    }

    // Gives the field the value; a value of another type gives the default,
    // and a later value under the same key replaces an earlier one.
    bool assign(const Field& f, void* record, const Scalar& v) {
        if (f.yields_to && *f.yields_to(record)) return true;
        if (f.present) *f.present(record) = true;
        void* at = f.at(record);
        switch (f.kind) {
            case ValueKind::BOOL:
                *static_cast<bool*>(at) = v.kind == Scalar::BOOL && v.truth;
                break;
            case ValueKind::U32:
                *static_cast<std::uint32_t*>(at) = u32_of(v);
                break;
            case ValueKind::F32:
                *static_cast<float*>(at) = f32_of(v);
                break;
            case ValueKind::TEXT: {
                std::string& text = *static_cast<std::string*>(at);
                if (v.kind != Scalar::TEXT) {
                    text.clear();
                    break;
                }
                text = std::move(*v.text);
                return spend(text.size());
            }
            case ValueKind::NUMBERS:
                static_cast<std::vector<std::uint32_t>*>(at)->clear();
                break;
            case ValueKind::RECORDS:
                f.records().clear(at);
                break;
        }
        return true;
    }

    bool scalar(const Scalar& v) {
        if (too_deep() || frames_.empty()) return false;  // a bare value is no map
        Frame& f = frames_.back();
        if (f.kind == Frame::NUMBERS) return push_number(u32_of(v));
        if (f.kind != Frame::RECORD || !f.pending) return true;
        const Field* field = f.pending;
        f.pending = nullptr;
        return assign(*field, f.target, v);
    }

    bool open(bool object) {
        if (too_deep()) return false;
        if (frames_.empty()) {
            if (!object || closed_) return false;
            frames_.push_back({Frame::RECORD, &doc_, &document_layout()});
            return true;
        }
        Frame& f = frames_.back();
        Frame next{Frame::SKIP};
        if (f.kind == Frame::RECORDS && object) {
            next = {Frame::RECORD, f.layout->append(f.target), f.layout};
            if (!spend(f.layout->size)) return false;
        } else if (f.kind == Frame::NUMBERS) {
            if (!push_number(0)) return false;  // an entry that is no number reads 0
        } else if (f.kind == Frame::RECORD && f.pending) {
            const Field& field = *f.pending;
            f.pending = nullptr;
            assign(field, f.target, {});
            void* at = field.at(f.target);
            if (!object && field.kind == ValueKind::NUMBERS) next = {Frame::NUMBERS, at};
            if (!object && field.kind == ValueKind::RECORDS)
                next = {Frame::RECORDS, at, &field.records()};
        }
        frames_.push_back(next);
        return true;
    }

    bool close() {
        frames_.pop_back();
        closed_ = frames_.empty();
        return true;
    }

    MapDocument& doc_;
    std::vector<Frame> frames_;
    std::size_t used_ = 0;  // record bytes so far
    bool closed_ = false;   // the top-level object has ended
};

// The map builder with a shape recorder hearing the same events first (the
// builder takes a text's bytes away).
class ShapingBuilder {
  public:
    ShapingBuilder(MapBuilder& builder, MapShapeRecorder& shape)
        : builder_(builder), shape_(shape) {}

    bool null() {
        shape_.scalar({0, JsonMember::NUL});
        return builder_.null();
    }
    bool boolean(bool b) {
        shape_.scalar({0, JsonMember::FLAG, b});
        return builder_.boolean(b);
    }
    bool number_integer(Json::number_integer_t n) {
        shape_.scalar(number(static_cast<double>(n)));
        return builder_.number_integer(n);
    }
    bool number_unsigned(Json::number_unsigned_t n) {
        shape_.scalar(number(static_cast<double>(n)));
        return builder_.number_unsigned(n);
    }
    bool number_float(Json::number_float_t n, const std::string& written) {
        shape_.scalar(number(n));
        return builder_.number_float(n, written);
    }
    bool string(std::string& s) {
        JsonMember text{0, JsonMember::TEXT};
        text.text = s;
        shape_.scalar(std::move(text));
        return builder_.string(s);
    }
    bool binary(Json::binary_t& b) { return builder_.binary(b); }
    bool start_object(std::size_t n) {
        shape_.open(true);
        return builder_.start_object(n);
    }
    bool start_array(std::size_t n) {
        shape_.open(false);
        return builder_.start_array(n);
    }
    bool end_object() {
        shape_.close();
        return builder_.end_object();
    }
    bool end_array() {
        shape_.close();
        return builder_.end_array();
    }
    bool key(std::string& k) {
        shape_.key(k);
        return builder_.key(k);
    }
    bool parse_error(std::size_t at, const std::string& token,
                     const nlohmann::detail::exception& error) {
        return builder_.parse_error(at, token, error);
    }

  private:
    static JsonMember number(double n) {
        JsonMember m{0, JsonMember::NUMBER};
        m.number = n;
        return m;
    }
    MapBuilder& builder_;
    MapShapeRecorder& shape_;
};

}  // namespace

std::optional<MapDocument> parse_map(std::string_view text, MapShape* shape) {
    if (text.size() > MAX_MAP_FILE_SIZE) return std::nullopt;
    MapDocument doc;
    MapBuilder builder(doc);
    bool parsed = false;
    if (shape) {
        *shape = MapShape{};
        MapShapeRecorder recorder(*shape);
        ShapingBuilder both(builder, recorder);
        parsed = Json::sax_parse(text.begin(), text.end(), &both);
    } else {
        parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    }
    if (!parsed || !builder.read_whole()) return std::nullopt;
    return doc;
}

std::optional<MapDocument> read_map(const std::string& name, MapShape* shape) {
    const std::string path = asset_file(name);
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
    return parse_map(text, shape);
}

}  // namespace fw
