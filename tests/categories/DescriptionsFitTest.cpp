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

}  // namespace
}  // namespace globe::app::test
