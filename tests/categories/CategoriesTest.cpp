// The categories of universities, animals, plants, the ocean, buildings and dinosaurs in the built pack:
// their buttons on the real main AR screen fit the screen in both languages, their model sets load
// cleanly with an anchor per table row, and picking each on the real screen and tapping the icon nearest
// the camera opens that item's view of the right kind, filled from the category's table and picture.
#include "app/content/DataDefine.h"
#include "app/content/ReadFile.h"
#include "app/content/language/Language.h"
#include "app/globe/EarthConsole.h"
#include "app/globe/GlobeIconLayout.h"
#include "tests/support/TestApp.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace globe::app::test {
namespace {

const std::vector<std::string> NewCategories = {"University", "Animal", "Plant", "Ocean", "Building", "Dinosaur"};
const std::vector<std::string> AllCategories = {"Humanity", "Terrain", "Universe", "Constellation", "SolarTerm",
                                                "WorldSection", "Weather", "VR", "University", "Animal",
                                                "Plant", "Ocean", "Building", "Dinosaur"};

// id -> row of a table of the built pack.
std::map<std::string, std::vector<std::string>> Rows(const std::string& file) {
    std::ifstream in(Resources::Root().parent_path() / "assets" / file);
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::vector<std::string>> rows;
    for (auto& row : ReadFile::ReadCSV(text.str(), TextEncoding::UTF8))
        if (!row.empty()) rows.emplace(row[0], row);
    return rows;
}

struct Box {
    float x0, y0, x1, y1;
};
Box ScreenBox(GameObject* o) {
    Vector3 c[4];
    o->rectTransform()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class MainArScreen {
public:
    explicit MainArScreen(const std::string& locale, Vector2 screen = {1920, 1080}) : app({.locale = locale, .boot = false}) {
        app.Backend().screenSize = screen;
        // What the start-up routines do once the terms are agreed: the language, then the globe model.
        Language::SetLanguage(locale == "zh-CN" ? LanguageType::CN : LanguageType::EN);
        EarthConsole::Init();
        app.Step();
        EXPECT_TRUE(app.GetEngine().Scenes().ReadSceneList());
        app.GetEngine().Scenes().LoadScene("SceneMainAR");
        app.Step(3);
    }
    ~MainArScreen() { DataDefine::SortTemp.clear(); }
    GameObject* Button(const std::string& category) const { return app.Find("CanvasSceneMainAR/GoSelect/" + category); }

    globe::test::TestApp app;
};

TEST(Categories, AllFourteenButtonsAreShownInsideTheScreenApartAndTheirLabelsFitInBothLanguages) {
    const struct {
        const char* locale;
        Vector2 screen;
    } cases[] = {{"zh-CN", {1920, 1080}}, {"en-US", {1920, 1080}}, {"zh-CN", {1280, 720}}, {"en-US", {1280, 720}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(static_cast<int>(c.screen.x)));
        MainArScreen screen(c.locale, c.screen);
        std::vector<Box> boxes;
        for (const std::string& category : AllCategories) {
            SCOPED_TRACE(category);
            GameObject* button = screen.Button(category);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->ActiveInHierarchy());
            const Box b = ScreenBox(button);
            EXPECT_GE(b.x0, 0);
            EXPECT_GE(b.y0, 0);
            EXPECT_LE(b.x1, c.screen.x);
            EXPECT_LE(b.y1, c.screen.y);
            for (const Box& o : boxes) EXPECT_TRUE(b.x1 <= o.x0 || o.x1 <= b.x0 || b.y1 <= o.y0 || o.y1 <= b.y0);
            boxes.push_back(b);
            auto* label = screen.app.Find("CanvasSceneMainAR/GoSelect/" + category + "/Text_" + category)->GetComponent<Text>();
            ASSERT_NE(label, nullptr);
            EXPECT_LE(label->PreferredHeight(), button->rectTransform()->SizeDelta().y) << label->text();  // the label fills its button
        }
        // The labels follow the language (the translation table), not the template's mixed text.
        const std::string animal = screen.app.Find("CanvasSceneMainAR/GoSelect/Animal/Text_Animal")->GetComponent<Text>()->text();
        EXPECT_EQ(animal, std::string(c.locale) == "zh-CN" ? "动物" : "Animals");
        // Nothing of the panel lies under the quiz button.
        const Box quiz = ScreenBox(screen.app.Find("CanvasSceneMainAR/GoSelect/ButtonQA"));
        for (const Box& b : boxes) EXPECT_GE(b.y0, quiz.y1);
    }
}

TEST(Categories, EachModelSetLoadsCleanlyWithOneAnchorPerRowAndEveryItemHasItsPicture) {
    globe::test::TestApp app({.boot = false});
    for (const std::string& category : NewCategories) {
        SCOPED_TRACE(category);
        auto t = Resources::Load<Template>("EarthConsole_" + category);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Problems(), std::vector<std::string>{});
        const auto cn = Rows("Text_" + category + "_CN.csv");
        const auto en = Rows("Text_" + category + "_EN.csv");
        GameObject* set = Instantiate("EarthConsole_" + category);
        ASSERT_NE(set, nullptr);
        size_t anchors = 0;
        for (Transform* anchor : set->transform()->Children()) {
            const std::string id = anchor->gameObject()->Name();
            ++anchors;
            ASSERT_TRUE(cn.contains(id) && en.contains(id)) << id;
            EXPECT_EQ(cn.at(id)[2], en.at(id)[1]) << id;  // the other-language name is the other table's name
            EXPECT_NEAR(anchor->LocalPosition().Magnitude(), 0.505f, 1e-3f) << id;
            EXPECT_TRUE(std::filesystem::exists(Resources::Root().parent_path() / "assets" / ("Texture_" + category) / (id + ".jpg"))) << id;
        }
        EXPECT_EQ(anchors, cn.size());
        EXPECT_GE(anchors, 10u);
        GameObject::Destroy(set);
    }
}

TEST(Categories, PickingEachOnTheRealScreenAndTappingAnIconOpensItsViewOfTheRightKind) {
    MainArScreen screen("zh-CN");
    globe::test::TestApp& app = screen.app;
    for (const std::string& category : NewCategories) {
        SCOPED_TRACE(category);
        ASSERT_TRUE(app.TapObject("CanvasSceneMainAR/GoSelect/" + category));
        app.Step();
        EXPECT_EQ(DataDefine::SortTemp, category);
        ASSERT_TRUE(app.TapObject("GUIAlertScanning(Clone)/Panel/ButtonClickEnter"));
        app.Step(3);

        // The icon nearest the camera faces it; of icons crowded together only one stands for them all,
        // and a tap on it zooms in, so the nearest icon shown on its own is tapped.
        GameObject* set = app.Find("EarthConsole(Clone)/Root/Data/EarthConsole_" + category + "(Clone)");
        ASSERT_NE(set, nullptr);
        ASSERT_TRUE(set->ActiveInHierarchy());
        auto* layout = set->GetComponent<GlobeIconLayout>();
        ASSERT_NE(layout, nullptr);
        const Vector3 eye = Camera::Main()->transform()->Position();
        Transform* nearest = nullptr;
        for (Transform* anchor : set->transform()->Children())
            if (layout->CountOf(anchor->gameObject()) == 1 &&
                (!nearest || (anchor->Position() - eye).Magnitude() < (nearest->Position() - eye).Magnitude()))
                nearest = anchor;
        ASSERT_NE(nearest, nullptr);
        const std::string id = nearest->gameObject()->Name();
        SCOPED_TRACE(id);
        ::testing::Test::RecordProperty(category, id);  // which item each category opened, in the XML report
        const Vector3 p = Camera::Main()->WorldToScreenPoint(nearest->Position());
        app.Tap({p.x, p.y});
        app.Step();

        // An item with a model of its own opens the standard view; the others the picture view.
        const bool hasModel = Resources::Exists("Blueprint" + category + "/Model_" + id, Template::Kind);
        const std::string view = hasModel ? "GUIDetailStandard(Clone)" : "GUIDetailImageText(Clone)";
        ASSERT_NE(app.Find(view), nullptr);
        EXPECT_FALSE(app.Find("CanvasSceneMainAR")->ActiveSelf());
        const auto row = Rows("Text_" + category + "_CN.csv").at(id);
        auto textOf = [&](const std::string& path) {
            GameObject* o = app.Find(view + "/" + path);
            Text* t = o ? o->GetComponent<Text>() : nullptr;
            return t ? t->text() : "<none>";
        };
        if (hasModel) {
            EXPECT_TRUE(app.StepUntil([&] { return textOf("PanelContent/TextName") == row[1]; }, 60));
            EXPECT_EQ(textOf("PanelContent/TextContent"), row[3]);
            ASSERT_TRUE(app.TapObject(view + "/ButtonClose"));
        } else {
            auto* picture = app.Find(view + "/Panel/PictureFrame/TextureContent")->GetComponent<RawImage>();
            ASSERT_TRUE(app.StepUntil([&] { return picture->texture != nullptr; }, 60));
            EXPECT_EQ(picture->texture->Width(), 1024);
            EXPECT_EQ(picture->texture->Height(), 640);
            EXPECT_EQ(textOf("Panel/TextLocalName"), row[1]);
            EXPECT_EQ(textOf("Panel/TextNonlocalName"), row[2]);
            EXPECT_EQ(textOf("Panel/TextContent"), row[3]);
            ASSERT_TRUE(app.TapObject(view + "/Panel/ButtonClose"));
        }
        app.Step(2);
        EXPECT_EQ(app.Find(view), nullptr);
        EXPECT_TRUE(app.Find("CanvasSceneMainAR")->ActiveSelf());
        ASSERT_TRUE(app.TapObject("CanvasSceneMainAR/ButtonBack"));
        app.Step();
    }
}

}  // namespace
}  // namespace globe::app::test
