// Line breaking of Chinese text with the real fonts, in the drawn layout and in the hit-box layout:
// closing punctuation never starts a line and an opening bracket never ends one; no character is lost.
#include "engine/render/gl/FontSet.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/TextLayout.h"
#include "engine/render/TextMetrics.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace globe::gl {
namespace {

std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(NextCodePoint(s, i));
    return out;
}

const char* const kTexts[] = {
    "水星、金星、地球和火星离太阳较近，体积较小，表面是坚硬的岩石，叫作类地行星。",
    "太阳是离地球最近的恒星，是一个炽热的气体球。它的表面温度约5500摄氏度，给地球带来光和热。",
    "光球层（guāng qiú céng）是我们看到的太阳表面。《地理》第一章「地球」",
};

TEST(LineBreakTest, PunctuationStaysWithItsCharacterWhateverTheWidth) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Load(std::filesystem::path(GLOBE_TEST_PACK_DIR) / "resources" / "Fonts"));
    TextMetrics::Install(&fonts);
    const float size = 32;
    for (const char* text : kTexts) {
        const std::vector<char32_t> all = CodePoints(text);
        for (int chars = 5; chars <= 17; ++chars) {
            SCOPED_TRACE(testing::Message() << chars << " characters wide: " << text);
            const float width = size * static_cast<float>(chars);

            // The drawn layout: lines are told apart by their baselines.
            std::vector<PlacedGlyph> placed;
            LayOutText(fonts, {TextRun{text, Color::white, size}}, TextBox{width, 0, TextAnchor::UpperLeft, 1, true}, placed);
            std::map<float, int> lineOfBaseline;
            for (const PlacedGlyph& g : placed) lineOfBaseline.emplace(g.baseline, 0);
            EXPECT_GT(lineOfBaseline.size(), 1u);

            // The hit-box layout places every code point, line by line.
            const auto boxes = TextLayout::Place(text, Rect(0, 0, width, 1000), size, 1, TextAnchor::UpperLeft, true);
            ASSERT_EQ(boxes.size(), all.size());
            std::vector<std::vector<char32_t>> lines;
            for (size_t k = 0; k < boxes.size(); ++k) {
                if (static_cast<size_t>(boxes[k].line) >= lines.size()) lines.resize(static_cast<size_t>(boxes[k].line) + 1);
                lines[static_cast<size_t>(boxes[k].line)].push_back(all[k]);
            }
            for (size_t l = 0; l < lines.size(); ++l) {
                if (lines[l].empty()) continue;
                if (l > 0) {
                    EXPECT_FALSE(IsNoLineStart(lines[l].front())) << "line " << l << " starts with punctuation";
                }
                if (l + 1 < lines.size()) {
                    EXPECT_FALSE(IsNoLineEnd(lines[l].back())) << "line " << l << " ends with a bracket";
                }
            }
            EXPECT_EQ(lines.size(), lineOfBaseline.size());  // both layouts break alike
        }
    }
    TextMetrics::Install(nullptr);
}

}  // namespace
}  // namespace globe::gl
