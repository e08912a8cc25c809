// Every name and description of the new categories fits the picture view that shows it, laid out with the
// pack's real fonts at the sizes the view uses in each language.
#include "app/content/ReadFile.h"
#include "tests/support/TestApp.h"

#include "engine/render/gl/FontSet.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace globe::app::test {
namespace {

TEST(CategoryTexts, EveryNameAndDescriptionFitsThePictureViewInBothLanguages) {
    globe::test::TestApp app({.boot = false});
    gl::FontSet fonts;
    ASSERT_TRUE(fonts.Load(std::filesystem::path(GLOBE_TEST_PACK_DIR) / "resources" / "Fonts"));
    GameObject* view = Instantiate("GUIDetailImageText");
    ASSERT_NE(view, nullptr);
    struct Field {
        const char* path;
        size_t column;
        const char* language;  // null: both
    };
    for (const Field field : {Field{"Panel/TextLocalName", 1, "CN"}, Field{"Panel/TextNonlocalName", 2, nullptr},
                              Field{"Panel/TextContent", 3, nullptr}}) {
        Transform* t = view->transform()->Find(field.path);
        ASSERT_NE(t, nullptr) << field.path;
        const Vector2 box = t->gameObject()->rectTransform()->SizeDelta();
        const Text* label = t->gameObject()->GetComponent<Text>();
        for (const char* category : {"University", "Animal", "Plant", "Ocean", "Building", "Dinosaur"}) {
            for (const char* lang : {"CN", "EN"}) {
                if (field.language && std::string(field.language) != lang) continue;
                // The view sets the description's size by the language; the names keep the template's.
                const float size = field.column == 3 ? (std::string(lang) == "CN" ? 50.0f : 45.0f) : label->fontSize;
                std::ifstream in(Resources::Root().parent_path() / "assets" / (std::string("Text_") + category + "_" + lang + ".csv"));
                std::stringstream text;
                text << in.rdbuf();
                int rows = 0;
                for (const auto& row : ReadFile::ReadCSV(text.str(), TextEncoding::UTF8)) {
                    ASSERT_GT(row.size(), field.column);
                    ++rows;
                    std::vector<gl::PlacedGlyph> placed;
                    const float height = gl::LayOutText(fonts, {TextRun{row[field.column], Color::white, size, label->bold}},
                                                        gl::TextBox{box.x, box.y, TextAnchor::UpperLeft, label->lineSpacing, true}, placed);
                    EXPECT_LE(height, box.y) << category << " " << lang << " " << row[0] << " " << field.path << " takes " << height << ": " << row[field.column];
                }
                EXPECT_GE(rows, 10) << category << " " << lang;
            }
        }
    }
}

// The longer texts built from facts: a country's description on the first page of the country sheet, and
// the country's and the constellation's (with its story) as the caption of their narration, at the
// smallest size the caption strip shrinks to, in both languages.
TEST(CategoryTexts, CountryAndConstellationDescriptionsFitTheirViews) {
    globe::test::TestApp app({.boot = false});
    gl::FontSet fonts;
    ASSERT_TRUE(fonts.Load(std::filesystem::path(GLOBE_TEST_PACK_DIR) / "resources" / "Fonts"));
    struct Case {
        const char* view;
        const char* label;
        const char* category;
        bool smallest;  // at the label's smallest best-fit size, else at its size
    };
    for (const Case& c : {Case{"GUIDetailCountry", "P1TextContent", "Humanity", false},
                          Case{"UICaptionStrip", "Text", "Humanity", true},
                          Case{"UICaptionStrip", "Text", "Constellation", true}}) {
        GameObject* view = Instantiate(c.view);
        ASSERT_NE(view, nullptr) << c.view;
        Transform* t = nullptr;
        for (Transform* candidate : view->GetComponentsInChildren<Transform>(true))
            if (candidate->gameObject()->Name() == std::filesystem::path(c.label).filename().string()) t = candidate;
        ASSERT_NE(t, nullptr) << c.label;
        // The strip's text stretches across the canvas's reference screen (1920 wide), less the strip's and
        // its own margins, and over the strip's height less its own.
        const Vector2 margins = t->gameObject()->rectTransform()->SizeDelta();
        const Vector2 box = c.smallest ? Vector2{1920 - 80 + margins.x, 150 + margins.y} : margins;
        const Text* label = t->gameObject()->GetComponent<Text>();
        for (const char* lang : {"CN", "EN"}) {
            const float size = c.smallest ? label->minFontSize : label->fontSize;
            std::ifstream in(Resources::Root().parent_path() / "assets" / (std::string("Text_") + c.category + "_" + lang + ".csv"));
            std::stringstream text;
            text << in.rdbuf();
            int rows = 0;
            for (const auto& row : ReadFile::ReadCSV(text.str(), TextEncoding::UTF8)) {
                ASSERT_GT(row.size(), 3u);
                ++rows;
                std::vector<gl::PlacedGlyph> placed;
                const float height = gl::LayOutText(fonts, {TextRun{row[3], Color::white, size, label->bold}},
                                                    gl::TextBox{box.x, box.y, TextAnchor::UpperLeft, label->lineSpacing, true}, placed);
                EXPECT_LE(height, box.y) << c.category << " " << lang << " " << row[0] << " takes " << height << ": " << row[3];
            }
            EXPECT_GE(rows, 80) << c.category << " " << lang;
        }
        GameObject::Destroy(view);
    }
}

}  // namespace
}  // namespace globe::app::test
