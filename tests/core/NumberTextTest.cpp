// Decimal numbers read and written the same in every build (the WebAssembly library reads them its own
// way): whole-text parsing only, and the shortest float text reading back as the same float.
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace globe {
namespace {

TEST(NumberText, ParseDecimalTakesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5},   {"-2", true, -2},     {"3e2", true, 300},  {"0.1", true, 0.1},
        {"", false, 0},       {" 1", false, 0},     {"1 ", false, 0},    {"+1", false, 0},
        {"1.5px", false, 0},  {"0x10", false, 0},   {"abc", false, 0},   {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        double d = -7;
        EXPECT_EQ(ParseDecimal(c.text, d), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(d, c.ok ? c.value : -7) << '"' << c.text << '"';
        float f = -7;
        EXPECT_EQ(ParseDecimal(c.text, f), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(f, c.ok ? static_cast<float>(c.value) : -7.0f) << '"' << c.text << '"';
    }
}

TEST(NumberText, TheShortestFloatTextReadsBackAsTheSameFloat) {
    for (float v : {0.1f, 12.5f, 3.0f, -0.333333f, 1e-7f, 3.4028235e38f, std::numeric_limits<float>::denorm_min()}) {
        const std::string text = ShortestFloatText(v);
        float back = 0;
        ASSERT_TRUE(ParseDecimal(text, back)) << text;
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
    }
    EXPECT_EQ(ShortestFloatText(0.1f), "0.1");
    EXPECT_EQ(ShortestFloatText(3.0f), "3");
}

}  // namespace
}  // namespace globe
