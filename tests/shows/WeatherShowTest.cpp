// The rain, snow and monsoon shows: what is shown at the end of each variant, the snow caption's four
// seconds, the monsoon's labels and pressure names, and the scene light hidden while a show runs and
// shown again when it goes.
#include "tests/shows/ShowFixture.h"

#include "app/shows/AsiaWindScene.h"
#include "app/shows/RainSceneEducation.h"

#include <map>
#include <vector>

namespace globe::app::test {
namespace {

// Every part of the rain show, hidden, under one model.
struct RainModel {
    // Destroying this object is how a caller gets rid of the whole model, since the show sits on
    // it and each part is created under it.
    GameObject* root;
    RainSceneEducation* show;
    // Keyed by the names in BuildRain's table. Looking up a name that is not there with [] adds a
    // null entry, so a misspelt name ends in a null object instead of a failed expectation.
    std::map<std::string, GameObject*> parts;
};

// Builds the model without stepping the app: the component is added first and its fields are
// filled afterwards, so the caller must not step until this returns.
RainModel BuildRain(bool snow) {
    RainModel m{ShowTest::Part("Model_Rain"), nullptr, {}};
    m.show = m.root->AddComponent<RainSceneEducation>();
    m.show->isSnow = snow;
    // Each row ties a name to a pointer to the matching field, so one loop can create the object,
    // hand it to the show and file it under the same name. A new part needs only a new row.
    const std::pair<const char*, Ref<GameObject> RainSceneEducation::*> fields[] = {
        {"Steam", &RainSceneEducation::Steam},
        {"SeaCloudAnim", &RainSceneEducation::SeaCloudAnim},
        {"SeaCloudIdle", &RainSceneEducation::SeaCloudIdle},
        {"LandCloudAnim", &RainSceneEducation::LandCloudAnim},
        {"LandCloudIdle", &RainSceneEducation::LandCloudIdle},
        {"SplitCould1", &RainSceneEducation::SplitCould1},
        {"SplitCould2", &RainSceneEducation::SplitCould2},
        {"SplitCould3", &RainSceneEducation::SplitCould3},
        {"SeaDarkCloudAnim", &RainSceneEducation::SeaDarkCloudAnim},
        {"LandDarkCloudAnim", &RainSceneEducation::LandDarkCloudAnim},
        {"SeaDarkCloud", &RainSceneEducation::SeaDarkCloud},
        {"LandDarkCloud", &RainSceneEducation::LandDarkCloud},
        {"SeaRain", &RainSceneEducation::SeaRain},
        {"LandRain", &RainSceneEducation::LandRain},
        {"ColdText", &RainSceneEducation::ColdText},
        {"LandSnow", &RainSceneEducation::LandSnow},
        {"Sun", &RainSceneEducation::Sun},
    };
    for (const auto& [name, field] : fields) {
        // Only the sun starts visible. A part found visible at the end was therefore shown by the
        // show, and a hidden sun was hidden by it. The std::string makes this a comparison of
        // text; two plain char pointers would be compared by address.
        GameObject* o = ShowTest::Part(name, m.root, std::string(name) == "Sun");
        m.show->*field = o;
        m.parts[name] = o;
    }
    // The test expects SplitCould3 at exactly this position after 25 seconds, so the two values
    // have to change together.
    m.parts["LandCloudIdle"]->transform()->SetLocalPosition({0, 0.66f, -0.3f});
    return m;
}

// Both variants share one timeline: the sea rain begins between 24.9 and 25.1 seconds, and by 30
// seconds everything has settled. Snow differs in between, where its caption holds the land snow
// back.
TEST_F(ShowTest, RainEndsWithRainOverSeaAndLandAndSnowReplacesTheLandRainAfterFourSecondsOfItsCaption) {
    struct Case {
        bool snow;
        std::vector<std::string> shownAtEnd;
        std::vector<std::string> hiddenAtEnd;
    };
    // Each list holds the parts that tell the variants apart plus some that both share. LandRain
    // and LandSnow swap sides between the rows, while ColdText is hidden in both, because the snow
    // caption has gone again by the end.
    const Case cases[] = {
        {false, {"SeaRain", "LandRain", "SeaDarkCloud", "LandDarkCloud"}, {"ColdText", "LandSnow", "Steam", "Sun", "SeaCloudIdle"}},
        {true, {"SeaRain", "LandSnow", "SeaDarkCloud", "LandDarkCloud"}, {"LandRain", "ColdText", "Steam", "Sun", "LandCloudIdle"}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snow ? "snow" : "rain");
        RainModel m = BuildRain(c.snow);
        // The times given to AdvanceTo count from here. Without the restart the snow case would
        // begin at the 30 seconds where the rain case stopped.
        RestartClock();
        AdvanceTo(24.9);
        EXPECT_FALSE(m.parts["SeaRain"]->ActiveSelf());
        AdvanceTo(25.1);
        EXPECT_TRUE(m.parts["SeaRain"]->ActiveSelf());
        // The split clouds came to the land cloud's place.
        EXPECT_EQ(m.parts["SplitCould3"]->transform()->LocalPosition(), Vector3(0, 0.66f, -0.3f));
        // At 25.1 seconds the caption is up and the land has neither rain nor snow. The caption's
        // four seconds run to about 29, so at 28.9 the snow must still be hidden, and the check at
        // 30 finds it shown.
        if (c.snow) {
            EXPECT_TRUE(m.parts["ColdText"]->ActiveSelf());
            EXPECT_FALSE(m.parts["LandRain"]->ActiveSelf());
            EXPECT_EQ(m.parts["LandDarkCloud"]->transform()->LocalPosition(), Vector3(0.261f, 0.871f, -0.428f));
            AdvanceTo(28.9);
            EXPECT_FALSE(m.parts["LandSnow"]->ActiveSelf());
        }
        AdvanceTo(30);
        for (const auto& name : c.shownAtEnd) EXPECT_TRUE(m.parts[name]->ActiveSelf()) << name;
        for (const auto& name : c.hiddenAtEnd) EXPECT_FALSE(m.parts[name]->ActiveSelf()) << name;
        // The step lets the destruction take effect before the next case builds another Model_Rain
        // in the same app.
        GameObject::Destroy(m.root);
        app->Step();
    }
}

// Walks through the show's phases with checks just after each change: points by 5.1 seconds,
// labels by 8.1, pressure names and arrows by 12.1, routes by 18.1, wind by 26.1.
TEST_F(ShowTest, TheMonsoonLabelsFollowTheirPointsAndNameThePressuresInTheUiLanguageBeforeTheWindBlows) {
    for (const char* locale : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(locale);
        Start(locale);
        DetailCamera::Create();
        GameObject* model = Part("Model_AsianMonsoon");
        auto* wind = model->AddComponent<AsiaWindScene>();
        wind->SunAnimator = AnimatorWith(Part("Sun", model), {"pose"});
        wind->SunLightAnimator = AnimatorWith(Part("Glow", model), {"pose"});
        wind->FengChe = AnimatorWith(Part("Windmill", model), {"pose"});
        GameObject* cold = Part("PointLand", model, false);
        GameObject* hot = Part("PointSea", model, false);
        cold->transform()->SetLocalPosition({0.1f, 0.5f, -0.42f});
        hot->transform()->SetLocalPosition({0.1f, 0.5f, 0.42f});
        // The order matters: label 0 is later compared with the cold point's place on screen, and
        // label 1 belongs to the hot point.
        wind->TextPoint = {cold->transform(), hot->transform()};
        // These start hidden, so finding one active later proves that the show turned it on. They
        // can share one name because the test reaches them through the fields.
        for (auto field : {&AsiaWindScene::WindEff, &AsiaWindScene::ArrowsCold, &AsiaWindScene::ArrowsHot,
                           &AsiaWindScene::ArrowsColdRoute, &AsiaWindScene::ArrowsHotRoute})
            wind->*field = Part("Part", model, false);
        RestartClock();
        app->Step(2);  // the show starts, then its labels
        AsiaWindSceneUIs* ui = wind->_asiaWindSceneUIs.Get();
        ASSERT_NE(ui, nullptr);
        // These first names are Chinese in both locales. Only the pressure names that replace them
        // by 12.1 seconds follow the UI language.
        EXPECT_EQ(ui->ColdText->text(), "冷空气");
        EXPECT_EQ(ui->HotText->text(), "暖空气");
        EXPECT_TRUE(wind->SunAnimator->GetBool("pose"));
        AdvanceTo(5.1);
        // The point appears before its label: at 5.1 seconds the label is still hidden, and it
        // joins by 8.1.
        EXPECT_TRUE(cold->ActiveSelf());
        EXPECT_FALSE(ui->RectTrans[0]->gameObject()->ActiveSelf());
        AdvanceTo(8.1);
        EXPECT_TRUE(ui->RectTrans[0]->gameObject()->ActiveSelf());
        // The expected place is worked out with the same detail camera, and the label may be off
        // by half a pixel on either axis.
        const Vector3 screen = DetailCamera::Get()->WorldToScreenPoint(cold->transform()->Position());
        EXPECT_NEAR(ui->RectTrans[0]->Position().x, screen.x, 0.5f);
        EXPECT_NEAR(ui->RectTrans[0]->Position().y, screen.y, 0.5f);
        AdvanceTo(12.1);
        const bool english = locale[0] == 'e';
        EXPECT_EQ(ui->ColdText->text(), english ? "High air pressure" : "高气压");
        EXPECT_EQ(ui->HotText->text(), english ? "Low air pressure" : "低气压");
        EXPECT_TRUE(wind->ArrowsCold->ActiveSelf());
        AdvanceTo(18.1);
        EXPECT_FALSE(wind->ArrowsCold->ActiveSelf());
        EXPECT_TRUE(wind->ArrowsColdRoute->ActiveSelf());
        AdvanceTo(26.1);
        EXPECT_FALSE(wind->ArrowsColdRoute->ActiveSelf());
        EXPECT_FALSE(ui->RectTrans[1]->gameObject()->ActiveSelf());
        EXPECT_FALSE(hot->ActiveSelf());
        EXPECT_TRUE(wind->WindEff->ActiveSelf());
        EXPECT_TRUE(wind->FengChe->GetBool("pose"));
    }
}

// Both shows run here with none of their part fields filled, so this also exercises their start
// and end with empty references.
TEST_F(ShowTest, LeavingARainOrMonsoonShowShowsTheSceneLightAgainAndRemovesItsLabels) {
    struct Case {
        const char* name;
        const char* labels;
        std::function<void(GameObject*)> add;
    };
    const Case cases[] = {
        {"rain", "Nature_FormationofrainUI(Clone)", [](GameObject* o) { o->AddComponent<RainSceneEducation>(); }},
        {"monsoon", "Nature_Wind(Clone)", [](GameObject* o) { o->AddComponent<AsiaWindScene>(); }},
    };
    Start();
    // Made once for both cases, so the monsoon case starts with the light as the rain case left
    // it. Neither show is handed this object; it has to find the light itself.
    GameObject* light = Part("light1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* model = Part("Model");
        c.add(model);
        app->Step();
        EXPECT_FALSE(light->ActiveSelf());
        EXPECT_NE(app->Find(c.labels), nullptr);
        GameObject::Destroy(model);
        app->Step(2);
        EXPECT_TRUE(light->ActiveSelf());
        EXPECT_EQ(app->Find(c.labels), nullptr);
    }
}

}  // namespace
}  // namespace globe::app::test
