// The panorama icons on the globe: their labels from the panorama table in the UI language, following
// every switch, and a tap that opens the panorama and a close that gives the globe back.
#include "tests/vr/PanoramaFixture.h"

#include "app/content/language/Language.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"

namespace globe::app::test {
namespace {

TEST_F(PanoramaTest, IconLabelsComeFromThePanoramaTableInTheUiLanguageAndFollowEverySwitch) {
    struct Labels {
        LanguageType language;
        const char* desert;
        const char* ocean;
    };
    for (const char* locale : {"zh-CN", "en-US"}) {
        SCOPED_TRACE(locale);
        EnterPanoramas(locale);
        const LanguageType first = Language::Get();
        const LanguageType other = first == LanguageType::EN ? LanguageType::CN : LanguageType::EN;
        for (LanguageType lang : {first, other, first}) {
            SCOPED_TRACE(NameOf(lang));
            if (Language::Get() != lang) {
                Language::SetLanguage(lang);
                app->Step(3);
            }
            const bool english = lang == LanguageType::EN;
            EXPECT_EQ(IconLabel("Desert"), english ? "Desert" : "沙漠");
            EXPECT_EQ(IconLabel("Ocean"), english ? "Ocean" : "海洋");
        }
        // The label template brings the icon's look; an anchor's own mesh is switched off.
        EXPECT_FALSE(app->Find(AnchorPath("VR", "Ocean"))->GetComponent<MeshRenderer>()->Enabled());
    }
}

TEST_F(PanoramaTest, ATapOnAnIconOpensItsPanoramaAndCloseGivesTheGlobeBack) {
    EnterPanoramas();
    app->SetAttitude(Quaternion::identity);  // a phone with a gyroscope
    TapIcon(AnchorPath("VR", "Desert"));
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(Content(), nullptr);
    EXPECT_EQ(DetailGoVR::instance.Get(), Content());
    EXPECT_FALSE(Part("Root/Data")->ActiveSelf());
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(ArCamera::sole->active);
    app->Step(3);
    EXPECT_EQ(Title(), "沙漠");
    EXPECT_TRUE(Input::GyroEnabled());
    EXPECT_TRUE(tracker->IsPaused());  // the panorama covers the camera picture

    ASSERT_TRUE(app->TapObject(std::string(PanoramaView) + "/ButtonClose"));
    EXPECT_FALSE(tracker->IsPaused());  // in the frame it closed
    app->Step();
    EXPECT_EQ(app->Find(PanoramaView), nullptr);
    EXPECT_EQ(app->Find(PanoramaContent), nullptr);
    EXPECT_EQ(DetailGoVR::instance.Get(), nullptr);
    EXPECT_FALSE(Input::GyroEnabled());  // the content's gyroscope went with it
    EXPECT_TRUE(Part("Root/Data")->ActiveSelf());
    EXPECT_TRUE(ScreenShown());
    EXPECT_TRUE(ArCamera::sole->active);
    // The globe is tappable again: the other icon opens its own panorama.
    TapIcon(AnchorPath("VR", "Ocean"));
    app->Step(3);
    EXPECT_EQ(Title(), "海洋");
}

}  // namespace
}  // namespace globe::app::test
