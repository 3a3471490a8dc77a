// The JSON's own form the reader records for levelcheck's format rules, and
// what those rules cost on a map of millions of polygon points.
#include <gtest/gtest.h>

#include <string>

#include "check.hpp"
#include "heap_watch.hpp"
#include "level/map_reader.hpp"

namespace fw {
namespace {

MapShape shape_of(const std::string& text) {
    MapShape shape;
    EXPECT_TRUE(parse_map(text, &shape).has_value());
    return shape;
}

TEST(MapShape, KeepsEachCheckedKeysKindAndWrittenValue) {
    const MapShape shape = shape_of(
        R"({"infinite":1,"tilewidth":16.5,"orientation":"orthogonal","layers":[)"
        R"({"name":"Front","data":[1,2,{}],"offsetx":3},7,)"
        R"({"name":"Point","objects":[{"x":1.25,"name":"a","polygon":[{"x":1,"y":2}]},"no"]}],)"
        R"("nobody":{"asks":1}})");
    EXPECT_EQ(shape.map.find("infinite")->kind, JsonMember::NUMBER);
    EXPECT_EQ(shape.map.find("tilewidth")->number, 16.5);  // as written, not truncated
    EXPECT_EQ(shape.map.find("orientation")->text, "orthogonal");
    EXPECT_EQ(shape.map.find("layers")->elements, 3u);
    EXPECT_EQ(shape.map.find("nobody"), nullptr);
    ASSERT_EQ(shape.layers.size(), 2u);  // the object elements only
    const JsonMember* data = shape.layers[0].find("data");
    EXPECT_EQ(data->kind, JsonMember::ARRAY);
    EXPECT_EQ(data->elements, 3u);
    EXPECT_EQ(data->object_elements, 1u);
    EXPECT_EQ(shape.layers[1].find("objects")->elements, 2u);
    ASSERT_EQ(shape.objects[1].size(), 1u);
    const JsonShape& o = shape.objects[1][0];
    EXPECT_EQ(o.find("x")->number, 1.25);
    EXPECT_EQ(o.find("polygon")->elements, 1u);
    EXPECT_EQ(o.find("name")->text, "a");
}

TEST(MapShape, ARepeatedKeyReadsItsLastValueAsTheMapDoes) {
    const MapShape shape =
        shape_of(R"({"layers":[{"name":"Old"}],"width":"wide","width":30,"layers":[{"name":"New",)"
                 R"("objects":[{"x":1}],"objects":[]}]})");
    EXPECT_EQ(shape.map.find("width")->number, 30);
    ASSERT_EQ(shape.layers.size(), 1u);
    EXPECT_EQ(shape.layers[0].find("name")->text, "New");
    EXPECT_TRUE(shape.objects[0].empty());
}

// A point object of the polygon written as Tiled writes it: about 40 bytes.
std::string polygon_map(std::size_t points) {
    std::string text = R"({"orientation":"orthogonal","tilewidth":16,"tileheight":16,"width":1,)"
                       R"("height":1,"layers":[{"name":"Front","width":1,"height":1,"data":[0]},)"
                       R"({"name":"Collider","objects":[{"id":1,"x":0,"y":0,"polygon":[)";
    for (std::size_t i = 0; i < points; ++i)
        text += R"({"x":)" + std::to_string(i % 9973) + R"(.5,"y":)" + std::to_string(i) + "},";
    text += R"({"x":0,"y":0}]}]}]})";
    return text;
}

// The format rules once parsed the whole document into a tree of JSON values,
// about twenty times the file's size for polygon points; read through the
// game's own pass they cost the map the game reads and little more.
TEST(MapShape, FormatRulesOnAHugePolygonStayWithinAFewTimesTheFile) {
    const std::string text = polygon_map(400000);
    test::reset_heap_peak();
    const std::size_t before = test::heap_live_bytes();
    {
        MapShape shape;
        const auto map = parse_map(text, &shape);
        ASSERT_TRUE(map.has_value());
        const check::CheckedLevel level = check::make_checked_level(*map, -1);
        check::Report report;
        check::check_format(shape, level, report);
        EXPECT_FALSE(report.errors.empty());  // a polygon is not a rectangle
    }
    const std::size_t peak = test::heap_peak_bytes() - before;
    EXPECT_LT(peak, 3 * text.size()) << "peak " << peak << " bytes for a file of " << text.size();
}

}  // namespace
}  // namespace fw
