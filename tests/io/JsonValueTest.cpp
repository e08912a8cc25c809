#include "engine/io/JsonValue.h"
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

namespace globe {
namespace {

TEST(JsonValue, ReadsMembersAndElementsAndAbsentOnesAsNull) {
    auto doc =
        JsonValue::Parse(R"({"code":"200","daily":[{"fxDate":"2024-05-03","uv":7,"ok":true}],"none":null})");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->IsObject());
    EXPECT_EQ(doc->Size(), 3u);
    EXPECT_TRUE(doc->Has("none"));
    EXPECT_FALSE(doc->Has("missing"));
    JsonValue daily = (*doc)["daily"];
    EXPECT_TRUE(daily.IsArray());
    EXPECT_EQ(daily.Size(), 1u);
    EXPECT_EQ(daily[0]["fxDate"].String(), "2024-05-03");
    EXPECT_EQ(daily[0]["uv"].String(), std::nullopt);
    // Read as text whatever the kind.
    EXPECT_EQ(daily[0]["uv"].AsText(), "7");
    EXPECT_EQ(daily[0]["ok"].AsText(), "true");
    EXPECT_EQ((*doc)["code"].AsText(), "200");
    EXPECT_EQ((*doc)["none"].AsText(), "");
    // Absent, out of range, or the wrong kind: null, never an error.
    EXPECT_TRUE((*doc)["missing"]["deeper"][3].IsNull());
    EXPECT_TRUE(daily[1].IsNull());
    EXPECT_TRUE(daily[-1].IsNull());
    EXPECT_TRUE((*doc)["code"][0].IsNull());
    EXPECT_EQ(daily.Dump(), R"([{"fxDate":"2024-05-03","ok":true,"uv":7}])");
}

TEST(JsonValue, AValueOutlivesTheDocumentItCameFrom) {
    JsonValue inner;
    {
        auto doc = JsonValue::Parse(R"({"a":{"b":"kept"}})");
        inner = (*doc)["a"];
    }
    EXPECT_EQ(inner["b"].AsText(), "kept");
}

TEST(JsonValue, TextThatIsNotJsonParsesAsNone) {
    for (const char* text : {"", "{", "<html>502 Bad Gateway</html>", "{\"a\":}"})
        EXPECT_FALSE(JsonValue::Parse(text)) << text;
    EXPECT_TRUE(JsonValue().IsNull());
}

// A weather answer whose code is tens of thousands of nested arrays once overflowed the stack when it was
// written back out; such text now reads as not JSON, while ordinary nesting and brackets inside strings
// still read.
TEST(JsonValue, NestingBeyondTheLimitReadsAsNotJson) {
    auto nested = [](size_t depth, const std::string& inner) {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    const std::string deep = R"({"code":)" + nested(31000, "") + "}";
    EXPECT_FALSE(JsonValue::Parse(deep));
    EXPECT_FALSE(JsonValue::Parse(nested(kMaxJsonDepth + 1, "1")));
    EXPECT_TRUE(ParseJsonText(nested(kMaxJsonDepth + 1, "1")).is_discarded());

    auto atLimit = JsonValue::Parse(nested(kMaxJsonDepth, "1"));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->Dump(), nested(kMaxJsonDepth, "1"));
    auto inString = JsonValue::Parse(R"({"code":")" + std::string(100000, '[') + R"(\"["})");
    ASSERT_TRUE(inString);
    EXPECT_EQ((*inString)["code"].AsText().size(), 100002u);
}

}  // namespace
}  // namespace globe
