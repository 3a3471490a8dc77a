// The map reader's limits: nesting depth, and the memory a file at the size
// limit may cost.
#include <gtest/gtest.h>

#include <string>

#include "heap_watch.hpp"
#include "level/map_reader.hpp"

namespace fw {
namespace {

constexpr std::size_t GIB = 1024u * 1024u * 1024u;

// A map at the file-size limit whose one layer holds, under key, an array of
// repeats of item followed by last.
struct FilledMap {
    std::string text;
    std::size_t repeats = 0;
};

FilledMap filled_map(const std::string& key, const std::string& item, const std::string& last) {
    const std::string head = R"({"layers":[{"name":"Front","width":1,"height":1,")" + key + "\":[";
    const std::string tail = last + "]}]}";
    FilledMap m;
    m.text.reserve(MAX_MAP_FILE_SIZE);
    m.text = head;
    while (m.text.size() + item.size() + tail.size() <= MAX_MAP_FILE_SIZE) {
        m.text += item;
        ++m.repeats;
    }
    m.text += tail;
    return m;
}

struct Measured {
    std::optional<MapDocument> doc;
    std::size_t peak_bytes;
};

Measured parse_measured(const std::string& text) {
    test::reset_heap_peak();
    const std::size_t before = test::heap_live_bytes();
    Measured m{parse_map(text), 0};
    m.peak_bytes = test::heap_peak_bytes() - before;
    return m;
}

TEST(ReaderLimits, TileDataAtTheSizeLimitIsReadInBoundedMemory) {
    const FilledMap map = filled_map("data", "0,", "7");
    const Measured m = parse_measured(map.text);
    ASSERT_TRUE(m.doc.has_value());
    const std::vector<std::uint32_t>& data = m.doc->layers.at(0).data;
    EXPECT_EQ(data.size(), map.repeats + 1);
    EXPECT_EQ(data.back(), 7u);
    EXPECT_LT(m.peak_bytes, GIB) << "peak " << m.peak_bytes / (1024 * 1024) << " MiB";
}
// Empty records cost a hundred times their three bytes of text: such a file
// is refused once its records pass the budget, long before memory runs out.
TEST(ReaderLimits, EmptyRecordsBeyondTheBudgetAreRefusedInBoundedMemory) {
    for (const char* key : {"objects", "layers"}) {
        const Measured m = parse_measured(filled_map(key, "{},", "{}").text);
        EXPECT_FALSE(m.doc.has_value()) << key;
        EXPECT_LT(m.peak_bytes, GIB) << key << ": peak " << m.peak_bytes / (1024 * 1024) << " MiB";
    }
}

TEST(ReaderLimits, RecordsWithinTheBudgetAreAllRead) {
    const std::size_t count = MAX_MAP_RECORD_BYTES / sizeof(MapObject) / 2;
    std::string text = R"({"layers":[{"name":"Point","objects":[)";
    for (std::size_t i = 1; i < count; ++i) text += R"({"x":1},)";
    text += R"({"x":2}]}]})";
    const auto doc = parse_map(text);
    ASSERT_TRUE(doc.has_value());
    ASSERT_EQ(doc->layers.at(0).objects.size(), count);
    EXPECT_EQ(doc->layers[0].objects.back().x, 2);
}

struct DepthCase {
    const char* label;
    int arrays;   // arrays nested inside the top-level object
    bool filled;  // the innermost array holds a number
    bool read;
};

class NestingDepth : public ::testing::TestWithParam<DepthCase> {};

// The top-level object and the arrays around a value count as its depth;
// values and openings up to the limit are read.
TEST_P(NestingDepth, IsCountedAroundEveryValue) {
    const DepthCase& c = GetParam();
    const std::string text = R"({"layers":)" + std::string(c.arrays, '[') + (c.filled ? "1" : "") +
                             std::string(c.arrays, ']') + "}";
    EXPECT_EQ(parse_map(text).has_value(), c.read);
}

INSTANTIATE_TEST_SUITE_P(
    ReaderLimits, NestingDepth,
    ::testing::Values(DepthCase{"empty_at_limit", MAX_MAP_NESTING, false, true},
                      DepthCase{"empty_past_limit", MAX_MAP_NESTING + 1, false, false},
                      DepthCase{"value_at_limit", MAX_MAP_NESTING - 1, true, true},
                      DepthCase{"value_past_limit", MAX_MAP_NESTING, true, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace fw
