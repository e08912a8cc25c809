// The pack carries every font the app draws with: Latin text, bold Latin, Chinese and the templates'
// symbols (the close button's cross) each come from the pack's own files, so a browser, a phone or a
// desktop without font packages draws the same text.
#include "engine/render/gl/FontSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace globe::gl {
namespace {

TEST(PackFonts, LatinBoldAndChineseAreDrawnWithThePacksOwnFaces) {
    const std::filesystem::path folder = std::filesystem::path(GLOBE_TEST_PACK_DIR) / "resources" / "Fonts";
    FontSet fonts;
    ASSERT_TRUE(fonts.Load(folder));
    const auto files = fonts.FaceFiles();
    struct Case {
        const char* text;
        bool bold;
        const char* file;
    };
    for (const Case& k : {Case{"A", false, "DejaVuSans.ttf"}, Case{"é", false, "DejaVuSans.ttf"},
                          Case{"A", true, "DejaVuSans-Bold.ttf"}, Case{"地", false, "NotoSansSC-Regular.otf"},
                          Case{"✕", false, "DejaVuSans.ttf"}}) {
        const auto& glyphs = fonts.Shape(k.text, k.bold);
        ASSERT_EQ(glyphs.size(), 1u) << k.text;
        EXPECT_NE(glyphs[0].glyph, 0u) << k.text;
        EXPECT_EQ(std::filesystem::path(files.at(glyphs[0].face)), folder / k.file) << k.text;
        EXPECT_FALSE(glyphs[0].syntheticBold) << k.text;
    }
}

}  // namespace
}  // namespace globe::gl
