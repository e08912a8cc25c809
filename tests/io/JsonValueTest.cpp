#include "engine/io/JsonValue.h"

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

}  // namespace
}  // namespace globe
