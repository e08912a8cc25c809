#pragma once
// The textbook scene as a user meets it, on the repository's own templates and scene: small catalogues
// (thematic and 人教版), a content table, pictures written by the tests, a model page ("Model", with page
// and AR variants) and dubbing clips. The tracker is a scripted one; the data folder is fresh.
#include "app/content/DataDefine.h"
#include "app/textbook/SGGuiCatalogue.h"
#include "app/textbook/SGGuiContent.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/tracking/ScriptedTargetTracker.h"
#include "engine/ui/Text.h"
#include "tests/audio/WavBuilder.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace globe::app::test {

constexpr const char* kMainCatalogue =
    "# thematic\nid,title,content\nEarth,地球和地图\nEarth_1,地球的形状,Shape\nEarth_2,地球的运动,Shape&Wide&Tall\n"
    "Land,陆地和海洋\nLand_1,大洲和大洋,Square\n";
// Book A: one chapter whose first section has two titles; book B: three chapters.
constexpr const char* kEditionCatalogue =
    "# edition\nid,title,content\nA,七年级上册\nA_1,地球和地图\nA_1_1,地球和地球仪\nA_1_1_a,地球的形状,Shape\n"
    "A_1_1_b,地球仪,Model\nA_1_2,地球的运动,Wide&Tall\nB,七年级下册\nB_6,亚洲,\nB_6_1,位置和范围,Square\n"
    "B_7,邻近的国家\nB_7_1,日本,Shape\nB_7_2,印度,Shape\nB_8,东半球\nB_8_1,中东,Shape\n";
constexpr const char* kContent =
    "# pages\nShape,地球的形状,地球是一个球体。\\n它两极稍扁。\nWide,宽图,一张宽的图。\nTall,高图,一张高的图。\n"
    "Square,方图,一张方图。\nModel,地球仪,地球仪是地球的模型。\nBoth,两种图,两种图都有。\nAnimated,自转,地球自西向东自转。\n";

class TextbookTest : public ::testing::Test {
protected:
    TextbookTest() {
        namespace fs = std::filesystem;
        fs::copy(fs::path(GLOBE_SOURCE_DIR) / "content/base/resources", content.Path() / "resources",
                 fs::copy_options::recursive);
        Asset("Data_SG_Catalogue_Main_CN.csv", kMainCatalogue);
        Asset("Data_SG_Catalogue_Renjiao_CN.csv", kEditionCatalogue);
        Asset("Data_SG_Content_CN.csv", kContent);
        Asset("ARDatasets/Textbook.xml", "<Dataset/>");
        Picture("SGTexture/Wide.png", 800, 400);
        Picture("SGTexture/Tall.png", 400, 800);
        Picture("SGTexture/Square.png", 300, 300);
        Picture("SGTexture/Both.png", 100, 50);
        Picture("SGTexture/Both.jpg", 60, 90);
        Resource("SGBlueprint/Model.json", R"({"name": "Model", "components": [{"type": "ContentMesh", "Go0": "Page", "Go1": "Ar"}],
            "children": [{"name": "Page"}, {"name": "Ar", "active": false}]})");
    }
    ~TextbookTest() override { DataDefine::SortTemp.clear(); }

    // Boots an engine on the folder as it is now and loads the textbook scene.
    void Start(bool cameraPermission = true) {
        app.reset();
        app = std::make_unique<globe::test::TestApp>(
            globe::test::TestAppOptions{.content = content.Path(), .frameTime = 0.05f, .boot = false});
        StartScene(cameraPermission);
    }
    // A new engine on the same data folder (stored settings kept), the scene loaded again.
    void Restart() {
        app->Restart();
        StartScene(true);
    }
    void StartScene(bool cameraPermission) {
        app->Backend().cameraAvailable = cameraPermission;
        tracker = ScriptedTargetTracker::Install();
        auto scene = Resources::Load<Template>("Scenes/SceneSecondaryGeography");
        ASSERT_TRUE(scene);
        scene->InstantiateContents();
        app->Step(4);
    }

    void Asset(const std::string& name, const std::string& text) const { content.Write("assets/" + name, text); }
    void Resource(const std::string& name, const std::string& text) const { content.Write("resources/" + name, text); }
    void Picture(const std::string& name, int w, int h) const {
        Texture t(w, h);
        const auto png = name.ends_with(".jpg") ? t.EncodeToJPG(90) : t.EncodeToPNG();
        Asset(name, std::string(png.begin(), png.end()));
    }
    void Clip(const std::string& path, float seconds) const {
        const int rate = 8000;
        Resource(path + ".wav", globe::test::RampWav(static_cast<int>(seconds * rate), rate));
    }

    static constexpr const char* Screen = "CanvasSceneSecondaryGeography";
    static constexpr const char* Page = "SGGuiContent(Clone)";
    std::string View() const {
        return std::string(Screen) + (app->Find(std::string(Screen) + "/Body/UICatalogueMain(Clone)") ? "/Body/UICatalogueMain(Clone)"
                                                                                                  : "/Body/UICatalogueTextbook(Clone)");
    }
    SGGuiCatalogue* CatalogueScreen() const { return app->Find(Screen)->GetComponent<SGGuiCatalogue>(); }
    SGGuiContent* Content() const { return SGGuiContent::instance.Get(); }
    std::string TextOf(const std::string& path) const {
        GameObject* o = app->Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text " + path + ">";
    }
    std::string PageText(const char* part) const { return TextOf(std::string(Page) + "/" + part); }
    bool Shown(const std::string& path) const {
        GameObject* o = app->Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Opens an entry of the current catalogue view as a tap on it would, and lets the page load.
    void Open(const std::string& title, const std::vector<std::string>& row) {
        CatalogueScreen()->Click(title, row);
        app->Step(6);
    }
    void Choose(int toggle) {
        ASSERT_TRUE(app->TapObject(std::string(Screen) + "/Header/ButtonChangeCatalogue"));
        app->Step();
        ASSERT_TRUE(app->TapObject("SGGUIChangeCatalogue(Clone)/Panel/Toggle" + std::to_string(toggle)));
        app->Step(3);
    }

    globe::test::TempDir content{"textbook"};
    std::unique_ptr<globe::test::TestApp> app;
    ScriptedTargetTracker* tracker = nullptr;
};

}  // namespace globe::app::test
