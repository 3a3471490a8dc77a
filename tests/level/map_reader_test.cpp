// The map reader's value rules on small Tiled JSON fixtures.
#include "level/map_reader.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace fw {
namespace {

// Parses text that a test expects to be readable. A refusal is recorded as a non-fatal failure
// showing the text, and the caller goes on with an empty MapDocument, so it must check a list's
// size before indexing it. The ASSERT macros cannot be used here, as they return without a value.
MapDocument parsed(const std::string& text) {
    auto doc = parse_map(text);
    EXPECT_TRUE(doc.has_value()) << text;
    return doc ? *doc : MapDocument{};
}

// One object layer holding the given object text.
MapObject only_object(const std::string& object) {
    const MapDocument doc =
        parsed(R"({"layers":[{"name":"Point","type":"objectgroup","objects":[)" + object + "]}]}");
    EXPECT_EQ(doc.layers.size(), 1u);
    // The EXPECT above does not stop the function, so the sizes are tested again: after a refused
    // text, layers is empty and indexing it would be undefined. Returning an empty object lets the
    // calling test run to its end.
    if (doc.layers.empty() || doc.layers[0].objects.size() != 1) {
        ADD_FAILURE() << "expected one object in " << object;
        return {};
    }
    return doc.layers[0].objects[0];
}

// One object's JSON text and the fields it must give. The cases fill this by position, with type
// before name; swapping those two would still compile.
struct ObjectCase {
    const char* label;
    const char* json;
    float x, y, width, height;
    const char* type;
    const char* name;
};

class ObjectFields : public ::testing::TestWithParam<ObjectCase> {};

// The floats can be compared exactly, since the expected values are small whole numbers that a
// float holds without rounding.
TEST_P(ObjectFields, ReadAsTiledWroteThem) {
    const ObjectCase& c = GetParam();
    const MapObject o = only_object(c.json);
    EXPECT_EQ(o.x, c.x);
    EXPECT_EQ(o.y, c.y);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    EXPECT_EQ(o.type, c.type);
    EXPECT_EQ(o.name, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ObjectFields,
    ::testing::Values(
        ObjectCase{"compact", R"({"x":32,"y":48,"width":16,"height":8,"type":"Box","name":"a"})",
                   32, 48, 16, 8, "Box", "a"},
        ObjectCase{"blanks after colons",
                   R"({ "name" : "Zone", "type" : "Camera", "x" : 1, "y" : 2, "width" : 3,
                      "height" : 4 })",
                   1, 2, 3, 4, "Camera", "Zone"},
        ObjectCase{"fractions truncate toward zero",
                   R"({"x":40.5,"y":-20.5,"width":15.99,"height":-0.7,"type":"","name":""})", 40,
                   -20, 15, 0, "", ""},
        ObjectCase{"exponent numbers", R"({"x":1.5e2,"y":-2e1,"width":0,"height":0})", 150, -20, 0,
                   0, "", ""},
        ObjectCase{"escaped characters",
                   R"({"name":"say \"hi\"\\now\u00e9","type":"a\/b\nc","x":0,"y":0})", 0, 0, 0, 0,
                   "a/b\nc", "say \"hi\"\\now\xc3\xa9"},
        ObjectCase{"key order free", R"({"type":"Enemy","height":0,"name":"3","y":7,"x":9})", 9, 7,
                   0, 0, "Enemy", "3"},
        ObjectCase{"properties never overwrite name or type",
                   R"({"name":"real","properties":[{"name":"fake","type":"string",
                      "value":"x"}],"type":"Zone","x":1,"y":1})",
                   1, 1, 0, 0, "Zone", "real"},
        ObjectCase{"absent texts are empty", R"({"x":5,"y":6})", 5, 6, 0, 0, "", ""},
        ObjectCase{"wrong value types fall back",
                   R"({"x":"12","y":null,"width":true,"height":[3],"name":7,"type":{}})", 0, 0, 0,
                   0, "", ""},
        ObjectCase{"Tiled 1.9 writes the type as class",
                   R"({"class":"EndLevel","name":"exit","x":2,"y":3})", 2, 3, 0, 0, "EndLevel",
                   "exit"},
        ObjectCase{"type wins over class", R"({"type":"Box","class":"Camera","x":0,"y":0})", 0, 0,
                   0, 0, "Box", ""},
        ObjectCase{"an empty type still wins over class",
                   R"({"type":"","class":"Camera","x":0,"y":0})", 0, 0, 0, 0, "", ""},
        ObjectCase{"text object",
                   R"({"name":"t","type":"","text":{"text":"hello","wrap":true},"x":3,"y":4})", 3,
                   4, 0, 0, "", "t"}),
    [](const auto& info) {
        // GTest accepts only letters, digits and underscores in a case name, so "Tiled 1.9 writes
        // the type as class" becomes "Tiled_1_9_writes_the_type_as_class". Names must also be
        // unique: two labels that differ only in punctuation would clash.
        std::string s = info.param.label;
        // The cast matters because isalnum is undefined for a negative char.
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// The custom property named "width" with value 5 is a trap: the map's own width must stay 272,
// though the property comes later in the text.
TEST(Reader, MapHeaderFields) {
    const MapDocument doc = parsed(
        R"({"compressionlevel":-1,"height":36,"infinite":false,"nextlayerid":7,"nextobjectid":90,
            "orientation":"orthogonal","renderorder":"right-down","tiledversion":"1.8.2",
            "tileheight":16,"tilewidth":16,"type":"map","version":"1.8","width":272,
            "properties":[{"name":"width","type":"int","value":5}]})");
    EXPECT_FALSE(doc.infinite);
    EXPECT_EQ(doc.width, 272u);
    EXPECT_EQ(doc.height, 36u);
    EXPECT_EQ(doc.tilewidth, 16u);
    EXPECT_EQ(doc.nextlayerid, 7u);
    EXPECT_EQ(doc.nextobjectid, 90u);
    EXPECT_EQ(doc.compressionlevel, -1);
    EXPECT_EQ(doc.orientation, "orthogonal");
    EXPECT_EQ(doc.renderorder, "right-down");
    EXPECT_EQ(doc.tiledversion, "1.8.2");
    EXPECT_EQ(doc.type, "map");
    EXPECT_EQ(doc.version, "1.8");
    // The false case above would also pass if the key were ignored and the field started as false,
    // so true is read as well.
    EXPECT_TRUE(parsed(R"({"infinite":true})").infinite);
}

// The offset 4.5 is cut to 4, as object coordinates are, and the data keeps its written order,
// including the zero at the end.
TEST(Reader, TileLayerDataAndFlags) {
    const MapDocument doc = parsed(
        R"({"layers":[{"data":[1, 2, 3, 0],"height":2,"id":1,"name":"Front","opacity":1,
            "type":"tilelayer","visible":true,"width":2,"x":0,"y":0,"offsetx":4.5,"locked":true}]})");
    ASSERT_EQ(doc.layers.size(), 1u);
    const MapLayer& l = doc.layers[0];
    EXPECT_TRUE(l.has_data);
    EXPECT_EQ(l.data, (std::vector<std::uint32_t>{1, 2, 3, 0}));
    EXPECT_EQ(l.width, 2u);
    EXPECT_EQ(l.height, 2u);
    EXPECT_TRUE(l.visible);
    EXPECT_TRUE(l.locked);
    EXPECT_EQ(l.offsetx, 4);
    EXPECT_EQ(l.opacity, 1);
    EXPECT_EQ(l.name, "Front");
    EXPECT_EQ(l.type, "tilelayer");
}

// An empty array and an absent key both give an empty list. has_data stays false for a layer
// without a data key, and a bare {} is still a valid document.
TEST(Reader, EmptyArraysGiveNoRecords) {
    const MapDocument doc =
        parsed(R"({"layers":[{"name":"Collider","objects":[]}],"tilesets":[]})");
    ASSERT_EQ(doc.layers.size(), 1u);
    EXPECT_TRUE(doc.layers[0].objects.empty());
    EXPECT_FALSE(doc.layers[0].has_data);
    EXPECT_TRUE(doc.tilesets.empty());
    EXPECT_TRUE(parsed("{}").layers.empty());
}

// Children stay inside their group instead of being flattened: the document lists only G and Img,
// G holds A and B, and B holds C. Each ASSERT on a size guards the indexing that follows it.
TEST(Reader, GroupLayersAreReadRecursively) {
    const MapDocument doc = parsed(
        R"({"layers":[{"name":"G","type":"group","layers":[
              {"name":"A","type":"objectgroup","objects":[{"x":1,"y":2}]},
              {"name":"B","type":"group","layers":[{"name":"C","data":[5]}]}]},
            {"name":"Img","type":"imagelayer","image":"sky.png","imagewidth":640,
             "imageheight":480,"tintcolor":"#ff0000"}]})");
    ASSERT_EQ(doc.layers.size(), 2u);
    const MapLayer& group = doc.layers[0];
    ASSERT_EQ(group.layers.size(), 2u);
    EXPECT_EQ(group.layers[0].objects.size(), 1u);
    ASSERT_EQ(group.layers[1].layers.size(), 1u);
    EXPECT_EQ(group.layers[1].layers[0].data, (std::vector<std::uint32_t>{5}));
    const MapLayer& image = doc.layers[1];
    EXPECT_EQ(image.image, "sky.png");
    EXPECT_EQ(image.imagewidth, 640u);
    EXPECT_EQ(image.imageheight, 480u);
    EXPECT_EQ(image.tintcolor, "#ff0000");
}

// Points truncate toward zero like the object's own fields: -8.2 gives -8, where rounding down
// would give -9. The polyline point writes y before x to show that key order does not matter.
TEST(Reader, PolygonAndPolylinePoints) {
    const MapObject o =
        only_object(R"({"x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":16.7,"y":-8.2},{"x":3,"y":9}],
                        "polyline":[{"y":4,"x":2}]})");
    ASSERT_EQ(o.polygon.size(), 3u);
    EXPECT_EQ(o.polygon[1].x, 16);
    EXPECT_EQ(o.polygon[1].y, -8);
    ASSERT_EQ(o.polyline.size(), 1u);
    EXPECT_EQ(o.polyline[0].x, 2);
    EXPECT_EQ(o.polyline[0].y, 4);
}

// The same keys occur at several depths, and each must land in its own record: "tile" is -1 in the
// wang set but 4 in its colour, and "name" differs in the tileset, the set and the colour.
TEST(Reader, TilesetWithWangSets) {
    const MapDocument doc = parsed(
        R"({"tilesets":[{"columns":16,"firstgid":1,"image":"tileset.png","imageheight":64,
            "imagewidth":256,"margin":0,"name":"ferrowend","spacing":0,"tilecount":64,
            "tileheight":16,"tilewidth":16,"tiles":[{"id":3,"type":"solid"}],
            "wangsets":[{"name":"ground","tile":-1,"type":"corner",
              "colors":[{"color":"#ff0000","name":"iron","probability":0.5,"tile":4}],
              "wangtiles":[{"tileid":7,"wangid":[0,1,0,1,0,1,0,1]}]}]}]})");
    ASSERT_EQ(doc.tilesets.size(), 1u);
    const MapTileset& t = doc.tilesets[0];
    EXPECT_EQ(t.columns, 16u);
    EXPECT_EQ(t.firstgid, 1u);
    EXPECT_EQ(t.tilecount, 64u);
    EXPECT_EQ(t.tilewidth, 16u);
    EXPECT_EQ(t.tileheight, 16u);
    EXPECT_EQ(t.imagewidth, 256u);
    EXPECT_EQ(t.imageheight, 64);
    EXPECT_EQ(t.image, "tileset.png");
    EXPECT_EQ(t.name, "ferrowend");
    ASSERT_EQ(t.wangsets.size(), 1u);
    const MapWangSet& w = t.wangsets[0];
    EXPECT_EQ(w.name, "ground");
    EXPECT_EQ(w.type, "corner");
    EXPECT_EQ(w.tile, 0u);  // a negative count reads as zero
    ASSERT_EQ(w.colors.size(), 1u);
    EXPECT_EQ(w.colors[0].color, "#ff0000");
    EXPECT_EQ(w.colors[0].tile, 4u);
    EXPECT_EQ(w.colors[0].probability, 0);  // whole numbers only
    ASSERT_EQ(w.wangtiles.size(), 1u);
    EXPECT_EQ(w.wangtiles[0].tileid, 7u);
    // All eight entries are kept in order, zeros included.
    EXPECT_EQ(w.wangtiles[0].wangid, (std::vector<std::uint32_t>{0, 1, 0, 1, 0, 1, 0, 1}));
}

// This is an ordinary literal, not a raw one, so \r\n are real control characters. The pair after
// the closing brace must be accepted too.
TEST(Reader, CarriageReturnsAreWhitespace) {
    const MapDocument doc = parsed("{\r\n\"width\":3,\r\n\"layers\":[]\r\n}\r\n");
    EXPECT_EQ(doc.width, 3u);
}

// Values outside the unsigned range are clamped: 1e30 becomes 4294967295, the largest 32-bit
// value, and -5 becomes 0. A bare cast of either from floating point would be undefined. 1e300
// lies far beyond a float's range of about 3.4e38, yet the result must not be infinite.
TEST(Reader, HugeNumbersStayInRange) {
    const MapDocument doc = parsed(R"({"width":1e30,"height":-5,"compressionlevel":1e300})");
    EXPECT_EQ(doc.width, 4294967295u);
    EXPECT_EQ(doc.height, 0u);
    EXPECT_TRUE(std::isfinite(doc.compressionlevel));
}

// Skipped elements leave no gap: Trigger is the fourth element in the text but sits at index 0.
TEST(Reader, NonObjectElementsAreSkipped) {
    const MapDocument doc = parsed(R"({"layers":[1,"two",null,{"name":"Trigger"}]})");
    ASSERT_EQ(doc.layers.size(), 1u);
    EXPECT_EQ(doc.layers[0].name, "Trigger");
}

// The parameter is the whole text handed to the parser.
class RejectedText : public ::testing::TestWithParam<std::string> {};

TEST_P(RejectedText, GivesNoDocument) {
    EXPECT_FALSE(parse_map(GetParam()).has_value());
}

// Gives balanced brackets, so nested(3) is "[[[]]]" and nothing is left unclosed.
std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The cases cover cut-off text, a trailing comma, and valid JSON whose top level is not an object.
// The 5000 nested arrays are well-formed, so their depth alone must cause the refusal; the 100000
// open braces must be refused without exhausting the stack.
INSTANTIATE_TEST_SUITE_P(Reader, RejectedText,
                         ::testing::Values("", "{", R"({"width":16,"layers":[{"name":"Coll)",
                                           "not json", R"({"a":1,})", "[1,2,3]", "42",
                                           R"({"layers":)" + nested(5000) + "}",
                                           std::string(100000, '{')));

// Each of the 20 groups adds an array and an object. With the outer object and the innermost empty
// array, the text is 20 * 2 + 2 = 42 levels deep, which the nesting limit must allow.
TEST(Reader, ModeratelyNestedGroupsAreRead) {
    std::string text = R"({"layers":)";
    const int depth = 20;
    for (int i = 0; i < depth; ++i) text += R"([{"name":"g","layers":)";
    text += "[]";
    for (int i = 0; i < depth; ++i) text += "}]";
    text += "}";
    const MapDocument doc = parsed(text);
    // The pointer starts at the first group and takes 19 steps to reach the twentieth, whose list
    // is the empty array. A missing level makes at() throw instead of reading out of bounds.
    const MapLayer* l = &doc.layers.at(0);
    for (int i = 1; i < depth; ++i) l = &l->layers.at(0);
    EXPECT_TRUE(l->layers.empty());
}

// Gives each test a scratch folder, which TearDown deletes with whatever the test wrote there.
class ReaderFiles : public ::testing::Test {
  protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "fw_map_reader_test";
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to the reader. Binary mode keeps line ends unchanged.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

TEST_F(ReaderFiles, MissingFileGivesNoDocument) {
    EXPECT_FALSE(read_map((dir / "absent.json").string()).has_value());
    EXPECT_FALSE(read_map(dir.string()).has_value());  // a folder is not a map
}

TEST_F(ReaderFiles, FileIsReadWhole) {
    const auto doc = read_map(write("m.json", R"({"width":8,"layers":[{"name":"Point"}]})"));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->width, 8u);
    EXPECT_EQ(doc->layers.at(0).name, "Point");
}

// The text stops inside a layer's name. The width read before that point must not survive as a
// partial document.
TEST_F(ReaderFiles, TruncatedFileGivesNoDocument) {
    EXPECT_FALSE(read_map(write("t.json", R"({"width":8,"layers":[{"name":"Po)")).has_value());
}

TEST_F(ReaderFiles, OversizedFileIsRefusedUnread) {
    const auto path = dir / "big.json";
    {
        // The inner block closes the stream, so the text is on disk before resize_file extends the
        // file.
        std::ofstream out(path, std::ios::binary);
        out << R"({"width":1})";
    }
    // A sparse 100 MB file: refused by its size, so nothing is allocated for it.
    std::filesystem::resize_file(path, 100u * 1024u * 1024u);
    EXPECT_FALSE(read_map(path.string()).has_value());
}

}  // namespace
}  // namespace fw
