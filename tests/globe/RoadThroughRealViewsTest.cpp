// The road of one tap through the real detail views: a landform with its own model opens the standard
// view, a constellation (no model of its own) the category's fallback view; each fills, narrates, and on
// close gives the globe, the main AR screen and the touch orbit back.
#include "GlobeSceneFixture.h"

#include "app/detail/DetailCamera.h"
#include "app/globe/GUIAlertScanning.h"
#include "app/globe/GUISceneMainAR.h"
#include "app/globe/LoadDataSet.h"
#include "app/shell/GUITakePhoto.h"
#include "tests/support/ToastTexts.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

#include <cstdlib>

namespace globe::app::test {
namespace {

constexpr const char* Standard = "GUIDetailStandard(Clone)";
constexpr const char* Fallback = "GUIDetailImageText(Clone)";

std::string In(const char* view, const std::string& path) { return std::string(view) + "/" + path; }

class RoadThroughRealViewsTest : public GlobeSceneTest {
protected:
    void SetUp() override { setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }

    // One finger dragged sideways away from the UI; true when the orbit turned the camera.
    bool OrbitTurns() {
        const Vector3 before = eye->transform()->Position();
        const Vector2 from{app->Backend().ScreenSize().x * 0.9f, 40};
        app->TouchBegin(from);
        app->Step();
        for (int i = 1; i <= 5; ++i) {
            app->TouchMove(from + Vector2{-20.0f * static_cast<float>(i), 0});
            app->Step();
        }
        app->TouchEnd(from + Vector2{-100, 0});
        app->Step();
        return (eye->transform()->Position() - before).Magnitude() > 1e-3f;
    }
    void ExpectGlobeBack() {
        EXPECT_TRUE(Part("Root/Data")->ActiveSelf());
        EXPECT_TRUE(ScreenShown());
        EXPECT_TRUE(ArCamera::sole->active);
    }

    globe::test::TempDir pictures{"globe-pictures"};
};

TEST_F(RoadThroughRealViewsTest, ALandformOpensTheStandardViewWhichNarratesPhotographsAndGivesEverythingBack) {
    Clip("AudioClip_Terrain_CN/Everest_cn", 1.0f);
    Clip("AudioClip_Terrain_CN/Everest_des_cn", 1.5f);
    Start();
    Choose("Terrain");
    Found();
    EXPECT_TRUE(Part("Root/GlobeMask")->ActiveSelf());
    TapIcon(AnchorPath("Terrain", "Everest"));
    ASSERT_NE(app->Find(Standard), nullptr);
    EXPECT_NE(app->Find("Model_Everest(Clone)"), nullptr);
    EXPECT_FALSE(Part("Root/Data")->ActiveSelf());
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(ArCamera::sole->active);

    const auto heard = Heard(Standard, 70);
    EXPECT_EQ(TextOf(In(Standard, "PanelContent/TextName")), "珠穆朗玛峰");
    EXPECT_EQ(TextOf(In(Standard, "PanelContent/TextContent")), "世界最高峰。");
    EXPECT_EQ(heard, (std::vector<std::string>{"AudioClip_Terrain_CN/Everest_cn", "AudioClip_Terrain_CN/Everest_des_cn"}));
    // The shout and the English name are missing: each skipped clip leaves its log line.
    EXPECT_TRUE(app->LogContains("0***********Everest"));
    EXPECT_TRUE(app->LogContains("2***********Everest"));
    EXPECT_FALSE(app->LogContains("1***********Everest"));
    EXPECT_FALSE(app->LogContains("3***********Everest"));

    // A lost globe while the view is open hands the camera to touch, but the suspended orbit stays still.
    Lost();
    EXPECT_FALSE(Part("Root/Data")->ActiveSelf());
    EXPECT_FALSE(OrbitTurns());

    ASSERT_TRUE(app->TapObject(In(Standard, "PanelContent/ButtonOpenCamera")));
    EXPECT_TRUE(app->Find(In(Standard, "PanelCamera"))->ActiveSelf());
    EXPECT_FALSE(bg->ActiveSelf());  // the live picture behind the model
    // The model alone over the picture, in the middle of the whole screen: the AR camera leaves the
    // globe out, and the detail camera takes the side the text panel had.
    auto* ar = eye->GetComponent<Camera>();
    const int globeLayer = Part("Root/GlobeMesh")->Layer();
    EXPECT_FALSE(ar->SeesLayer(globeLayer));
    EXPECT_EQ(DetailCamera::Get()->rect.width, 1);
    auto* canvas = app->Find(Standard)->GetComponent<Canvas>();
    ASSERT_TRUE(app->TapObject(In(Standard, "PanelCamera/ButtonPhoto")));
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_NE(GUITakePhoto::instance.Get(), nullptr);
    EXPECT_TRUE(app->StepUntil([&] { return canvas->Enabled(); }, 20));
    app->Advance(2.5f);
    EXPECT_EQ(GUITakePhoto::instance.Get(), nullptr);
    ASSERT_TRUE(app->TapObject(In(Standard, "PanelCamera/ButtonOpenModel")));
    EXPECT_TRUE(bg->ActiveSelf());
    EXPECT_TRUE(ar->SeesLayer(globeLayer));
    const Rect beside = DetailCamera::Get()->rect;
    EXPECT_LT(beside.width, 1);  // beside the text panel again
    // Upright, the model stands above the text panel, across the whole width; turned back, beside it.
    const Vector2 landscape = app->Backend().screenSize;
    app->Backend().screenSize = {landscape.y, landscape.x};
    app->Step();
    EXPECT_EQ(DetailCamera::Get()->rect.width, 1);
    EXPECT_GE(DetailCamera::Get()->rect.y, 0.5f);
    app->Backend().screenSize = landscape;
    app->Step();
    EXPECT_EQ(DetailCamera::Get()->rect.x, beside.x);
    EXPECT_EQ(DetailCamera::Get()->rect.width, beside.width);
    ASSERT_TRUE(app->TapObject(In(Standard, "PanelContent/ButtonOpenCamera")));

    ASSERT_TRUE(app->TapObject(In(Standard, "ButtonClose")));
    app->Step();
    EXPECT_EQ(app->Find(Standard), nullptr);
    EXPECT_EQ(app->Find("Model_Everest(Clone)"), nullptr);
    EXPECT_EQ(DetailCamera::sole.Get(), nullptr);
    EXPECT_FALSE(bg->ActiveSelf());
    ExpectGlobeBack();
    EXPECT_TRUE(ar->SeesLayer(globeLayer));  // closed from camera mode, the globe is drawn again
    EXPECT_TRUE(Part("Root/GlobeMesh")->ActiveSelf());  // lost: the globe stays, drawn in full
    EXPECT_TRUE(OrbitTurns());
}

TEST_F(RoadThroughRealViewsTest, TheTrackerRestsWhileTheViewHidesTheCameraPictureAndLosesNothingMeanwhile) {
    Start();
    Choose("Terrain");
    Found();
    TapIcon(AnchorPath("Terrain", "Everest"));
    ASSERT_NE(app->Find(Standard), nullptr);
    ASSERT_TRUE(bg->ActiveSelf());
    EXPECT_TRUE(tracker->IsPaused());

    // The globe leaves the camera's sight while nobody looks: nothing is reported until the picture is
    // seen again, so the scene does not hand the camera to touch behind the view's back.
    tracker->PushStatus("Globe", ar::TargetStatus::NO_POSE);
    app->Step(5);
    EXPECT_EQ(tracker->DeliveredStatus("Globe"), ar::TargetStatus::TRACKED);
    EXPECT_FALSE(ArCamera::sole->enable);

    // Camera mode shows the live picture behind the model: the tracker runs and the loss arrives.
    ASSERT_TRUE(app->TapObject(In(Standard, "PanelContent/ButtonOpenCamera")));
    EXPECT_FALSE(tracker->IsPaused());
    app->Step();
    EXPECT_EQ(tracker->DeliveredStatus("Globe"), ar::TargetStatus::NO_POSE);
    EXPECT_TRUE(ArCamera::sole->enable);

    ASSERT_TRUE(app->TapObject(In(Standard, "PanelCamera/ButtonOpenModel")));
    EXPECT_TRUE(tracker->IsPaused());
    tracker->PushStatus("Globe", ar::TargetStatus::TRACKED);
    ASSERT_TRUE(app->TapObject(In(Standard, "ButtonClose")));
    EXPECT_FALSE(tracker->IsPaused());  // resumed in the frame the view closed
    app->Step();
    EXPECT_EQ(tracker->DeliveredStatus("Globe"), ar::TargetStatus::TRACKED);
    EXPECT_FALSE(ArCamera::sole->enable);  // found again: the tracker drives the camera
    ExpectGlobeBack();
}

TEST_F(RoadThroughRealViewsTest, AConstellationWithoutAModelOpensTheFallbackViewFilledAndNarrated) {
    Clip("AudioClip_Constellation_CN/Orion_cn", 0.5f);
    Clip("AudioClip_Constellation_EN/Orion_en", 0.5f);
    Clip("AudioClip_Constellation_CN/Orion_des_cn", 1.0f);
    Start();
    Choose("Constellation");
    Found();
    TapIcon(AnchorPath("Constellation", "Orion"));
    ASSERT_NE(app->Find(Fallback), nullptr);
    EXPECT_EQ(app->Find(Standard), nullptr);
    EXPECT_EQ(DetailCamera::sole.Get(), nullptr);
    const auto heard = Heard(Fallback, 60);
    EXPECT_EQ(TextOf(In(Fallback, "Panel/TextLocalName")), "猎户座");
    EXPECT_EQ(TextOf(In(Fallback, "Panel/TextNonlocalName")), "Orion");
    EXPECT_EQ(TextOf(In(Fallback, "Panel/TextContent")), "冬季夜空中最显眼的星座。");
    EXPECT_EQ(heard, (std::vector<std::string>{"AudioClip_Constellation_CN/Orion_cn", "AudioClip_Constellation_EN/Orion_en",
                                                "AudioClip_Constellation_CN/Orion_des_cn"}));
    ASSERT_TRUE(app->TapObject(In(Fallback, "Panel/ButtonClose")));
    app->Step();
    EXPECT_EQ(app->Find(Fallback), nullptr);
    ExpectGlobeBack();
    EXPECT_TRUE(Part("Root/GlobeMask")->ActiveSelf());  // still tracked
}

TEST_F(RoadThroughRealViewsTest, CategoriesAThenBThenAAgainOpenEachCategorysRealViewFromOneModelSetEach) {
    Start();
    struct Leg {
        const char* category;
        const char* id;
        const char* view;
        const char* name;  // the view's local name label
        const char* label;
    };
    const Leg legs[] = {
        {"Terrain", "Everest", Standard, "PanelContent/TextName", "珠穆朗玛峰"},
        {"Constellation", "Orion", Fallback, "Panel/TextLocalName", "猎户座"},
        {"Terrain", "Sahara", Fallback, "Panel/TextLocalName", "撒哈拉沙漠"},  // no model: the fallback
    };
    GameObject* firstTerrainSet = nullptr;
    for (const Leg& leg : legs) {
        SCOPED_TRACE(std::string(leg.category) + " " + leg.id);
        Choose(leg.category);
        Found();
        EXPECT_EQ(DataDefine::SortTemp, leg.category);
        if (!firstTerrainSet) firstTerrainSet = app->Find("EarthConsole_Terrain(Clone)");
        TapIcon(AnchorPath(leg.category, leg.id));
        ASSERT_NE(app->Find(leg.view), nullptr);
        app->Step(3);
        EXPECT_EQ(TextOf(In(leg.view, leg.name)), leg.label);
        ASSERT_TRUE(app->TapObject(In(leg.view, std::string(leg.view) == Standard ? "ButtonClose" : "Panel/ButtonClose")));
        app->Step();
        EXPECT_EQ(app->Find(leg.view), nullptr);
        ExpectGlobeBack();
        Lost();
    }
    EXPECT_EQ(EarthConsole::sole->GlobeModelSort.size(), 2u);
    EXPECT_EQ(app->Find("EarthConsole_Terrain(Clone)"), firstTerrainSet);
    EXPECT_TRUE(firstTerrainSet->ActiveSelf());
    EXPECT_FALSE(app->Find("EarthConsole_Constellation(Clone)")->ActiveSelf());
    EXPECT_EQ(LabelOf(AnchorPath("Terrain", "Sahara")), "撒哈拉沙漠");
}

TEST_F(RoadThroughRealViewsTest, WithoutACameraTheHintSaysSoAndEntersTheTouchGlobe) {
    constexpr const char* kHint = "GUIAlertScanning(Clone)/Panel/";
    for (bool camera : {true, false}) {
        SCOPED_TRACE(camera ? "a camera" : "no camera");
        Start();
        tracker->refuseStart = !camera;
        Choose("Terrain");
        ASSERT_NE(app->Find(std::string(kHint) + "Text_Scan"), nullptr);
        EXPECT_EQ(app->Find(std::string(kHint) + "Text_Scan")->ActiveSelf(), camera);
        EXPECT_EQ(app->Find(std::string(kHint) + "Text_NoCamera")->ActiveSelf(), !camera);
        EXPECT_EQ(app->Find(std::string(kHint) + "ButtonImage")->ActiveSelf(), camera);
        ASSERT_TRUE(app->TapObject(std::string(kHint) + "ButtonClickEnter"));  // also where the helps were
        app->Step();
        EXPECT_TRUE(Part("Root")->ActiveSelf());
        EXPECT_TRUE(Part("Root/GlobeMesh")->ActiveSelf());
        EXPECT_TRUE(ArCamera::sole->active);
    }
}

// The camera unplugged in the middle of the scan, or one that opens and gives nothing: the hint says no
// camera was found and offers the touch globe; when frames come again it asks for the scan again.
TEST_F(RoadThroughRealViewsTest, ACameraThatStopsGivingFramesTurnsTheHintIntoTheNoCameraNotice) {
    constexpr const char* kHint = "GUIAlertScanning(Clone)/Panel/";
    const auto shown = [&](const char* part) { return app->Find(std::string(kHint) + part)->ActiveSelf(); };
    Start();
    Choose("Terrain");
    ASSERT_TRUE(shown("Text_Scan"));
    const float enterX = app->Find(std::string(kHint) + "ButtonClickEnter")->rectTransform()->AnchoredPosition().x;
    for (int round = 0; round < 2; ++round) {
        tracker->SetCameraSilent(true);
        app->Step();
        EXPECT_FALSE(shown("Text_Scan"));
        EXPECT_TRUE(shown("Text_NoCamera"));
        EXPECT_FALSE(shown("ButtonImage"));
        EXPECT_FALSE(shown("ButtonVideo"));
        tracker->SetCameraSilent(false);
        app->Step();
        EXPECT_TRUE(shown("Text_Scan"));
        EXPECT_FALSE(shown("Text_NoCamera"));
        EXPECT_TRUE(shown("ButtonImage"));
        EXPECT_EQ(app->Find(std::string(kHint) + "ButtonClickEnter")->rectTransform()->AnchoredPosition().x, enterX);
    }
    tracker->SetCameraSilent(true);
    app->Step();
    ASSERT_TRUE(app->TapObject(std::string(kHint) + "ButtonClickEnter"));
    app->Step();
    EXPECT_TRUE(Part("Root/GlobeMesh")->ActiveSelf());
    EXPECT_TRUE(ArCamera::sole->active);
}

// A file of the pack damaged on disk: a narration clip, the model's mesh or the view's picture is left out
// and the view says so once while the rest of it works; a damaged model template opens nothing, says so,
// and gives the globe back. Files that are simply absent (the English and the shout clips here) say nothing.
TEST_F(RoadThroughRealViewsTest, ADamagedClipModelOrPictureIsLeftOutAndTheViewSaysSo) {
    const std::string partly = "部分内容文件已损坏，无法使用", cannotOpen = "内容文件已损坏，无法打开";
    struct Case {
        const char* what;
        std::string damaged;  // below the pack's folder, "" for none
        const char* icon;
        const char* view;  // none: no view opens
        std::vector<std::string> toasts;
    };
    const std::string mesh = "resources/Models/Mountain.gltf";  // the mesh Model_Everest names
    ASSERT_TRUE(std::filesystem::exists(content.Path() / mesh));
    for (const Case& c : {
             Case{"nothing damaged", "", "Everest", Standard, {}},
             Case{"the description's clip", "resources/AudioClip_Terrain_CN/Everest_des_cn.wav", "Everest", Standard, {partly}},
             Case{"the model's mesh", mesh, "Everest", Standard, {partly}},
             Case{"the view's picture", "assets/Texture_Terrain/Sahara.jpg", "Sahara", Fallback, {partly}},
             Case{"the model template", "resources/BlueprintTerrain/Model_Everest.json", "Everest", nullptr, {cannotOpen}},
         }) {
        SCOPED_TRACE(c.what);
        // The files the case before damaged, whole again.
        for (const auto& [from, folder] : {std::pair{std::string(GLOBE_SOURCE_DIR) + "/content/base", "BlueprintTerrain"},
                                           {std::string(GLOBE_TEST_PACK_DIR), "Models"}})
            std::filesystem::copy(std::filesystem::path(from) / "resources" / folder, content.Path() / "resources" / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        for (const char* item : {"Everest", "Sahara"}) {
            Clip("AudioClip_Terrain_CN/" + std::string(item) + "_cn", 1.0f);
            Clip("AudioClip_Terrain_CN/" + std::string(item) + "_des_cn", 1.5f);
        }
        const auto jpg = Texture(4, 4).EncodeToJPG();
        content.Write("assets/Texture_Terrain/Sahara.jpg", std::string(jpg.begin(), jpg.end()));
        if (!c.damaged.empty()) content.Write(c.damaged, "RIFF....WAVE damaged on disk, cut short {\"name\": ");
        Start();
        Choose("Terrain");
        Found();
        TapIcon(AnchorPath("Terrain", c.icon));
        app->Step(3);
        EXPECT_EQ(app->Find(Standard) != nullptr, c.view == Standard);
        EXPECT_EQ(app->Find(Fallback) != nullptr, c.view == Fallback);
        EXPECT_EQ(globe::test::ToastTexts(), c.toasts);
        app->Step(10);
        EXPECT_EQ(globe::test::ToastTexts(), c.toasts);  // said once
        if (!c.view) {
            ExpectGlobeBack();
            continue;
        }
        const auto heard = Heard(c.view, 70);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), "AudioClip_Terrain_CN/" + std::string(c.icon) + "_cn");
    }
}

// The category's table damaged on disk (one row cut inside a character, as a file cut short or saved in
// another encoding is): the table is read before any view opens, for the icons, and still the view that
// uses it says so once, with the rows that could be read in place; each view that uses it says so anew.
TEST_F(RoadThroughRealViewsTest, ADamagedTableIsSaidByEachViewThatUsesIt) {
    const std::string partly = "部分内容文件已损坏，无法使用";
    std::string alps = "Alps,阿尔卑斯山脉,The Alps,欧洲最高的山脉。";
    alps.pop_back();  // the last byte of the last character
    Asset("Text_Terrain_CN.csv", "# Landforms\nEverest,珠穆朗玛峰,Mount Everest,世界最高峰。\n" + alps +
                                     "\nSahara,撒哈拉沙漠,Sahara Desert,世界最大的热带沙漠。\n");
    Clip("AudioClip_Terrain_CN/Everest_cn", 1.0f);
    Start();
    Choose("Terrain");
    Found();
    EXPECT_TRUE(app->LogContains("the table Text_Terrain_CN.csv is missing or damaged"));
    EXPECT_TRUE(globe::test::ToastTexts().empty());  // no view yet
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        TapIcon(AnchorPath("Terrain", "Everest"));
        app->Step(3);
        ASSERT_NE(app->Find(Standard), nullptr);
        EXPECT_EQ(TextOf(In(Standard, "PanelContent/TextName")), "珠穆朗玛峰");
        EXPECT_EQ(globe::test::ToastTexts(), std::vector<std::string>{partly});
        app->Step(10);
        EXPECT_EQ(globe::test::ToastTexts(), std::vector<std::string>{partly});  // said once
        ASSERT_TRUE(app->TapObject(In(Standard, "ButtonClose")));
        app->Advance(4.0f);
        ASSERT_EQ(app->Find(Standard), nullptr);
        EXPECT_TRUE(globe::test::ToastTexts().empty());
    }
}

// The camera unplugged once the globe was found (the hint closed): a toast says so, once a silence, in
// the UI language; while the hint is open it is the hint that says so, not a toast.
TEST_F(RoadThroughRealViewsTest, ACameraThatFallsSilentWithTheHintClosedIsToldByOneToast) {
    for (auto [locale, toast] : {std::pair{"zh-CN", "相机没有画面，请检查相机连接"},
                                 {"en-US", "No picture from the camera: check that it is connected"}}) {
        SCOPED_TRACE(locale);
        Start(locale);
        Choose("Terrain");
        Found();
        ASSERT_EQ(GUIAlertScanning::sole.Get(), nullptr);
        for (int silence = 0; silence < 2; ++silence) {
            tracker->SetCameraSilent(true);
            app->Step();
            EXPECT_EQ(globe::test::ToastTexts(), std::vector<std::string>{toast});
            app->Step(10);
            EXPECT_EQ(globe::test::ToastTexts().size(), 1u);  // not raised again while it lasts
            tracker->SetCameraSilent(false);
            app->Advance(2.5f);
            EXPECT_TRUE(globe::test::ToastTexts().empty());
        }
        Choose("Terrain");
        ASSERT_NE(GUIAlertScanning::sole.Get(), nullptr);
        tracker->SetCameraSilent(true);
        app->Step();
        EXPECT_TRUE(globe::test::ToastTexts().empty());
        EXPECT_TRUE(app->Find("GUIAlertScanning(Clone)/Panel/Text_NoCamera")->ActiveSelf());
    }
}

// The scene's dataset missing or damaged: scanning could never find the print, so the hint says there is
// nothing to scan for and offers the touch globe; a dataset that loads leaves the scan as it was.
TEST_F(RoadThroughRealViewsTest, WithoutADatasetThatLoadsTheHintSaysThereIsNothingToScanFor) {
    constexpr const char* kHint = "GUIAlertScanning(Clone)/Panel/";
    for (bool loads : {true, false}) {
        SCOPED_TRACE(loads ? "a dataset that loads" : "none that loads");
        if (loads) Asset("ARDatasets/Globe.xml", "<Dataset/>");
        else std::filesystem::remove(content.Path() / "assets/ARDatasets/Globe.xml");
        Start();
        GameObject::Create("Datasets")->AddComponent<LoadDataSet>()->TargetName = {"Globe"};
        app->Step();
        Choose("Terrain");
        app->Step();
        GameObject* notice = app->Find(std::string(kHint) + "Text_NoCamera");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->ActiveSelf(), !loads);
        EXPECT_EQ(app->Find(std::string(kHint) + "Text_Scan")->ActiveSelf(), loads);
        if (loads) continue;
        EXPECT_EQ(notice->GetComponent<Text>()->text(), GUIAlertScanning::kDamagedScanData);
        tracker->SetCameraSilent(true);  // a camera coming and going does not take the notice away
        app->Step();
        tracker->SetCameraSilent(false);
        app->Step();
        EXPECT_TRUE(notice->ActiveSelf());
        ASSERT_TRUE(app->TapObject(std::string(kHint) + "ButtonClickEnter"));
        app->Step();
        EXPECT_TRUE(ArCamera::sole->active);
    }
}

}  // namespace
}  // namespace globe::app::test
