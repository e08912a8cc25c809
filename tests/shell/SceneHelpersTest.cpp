// The small pieces of the shell's scenes: the version label, the loading overlay that fades out each
// time it is shown, the rocket that rides the loading bar, and the developer's screenshot button.
#include "app/shell/GUITakePhoto.h"
#include "app/shell/LoadingWidth.h"
#include "app/shell/SceneHelpers.h"
#include "tests/support/TestApp.h"

#include "engine/backend/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace globe::app {
namespace {

using test::TestApp;

// Every test here runs on frames of 0.05 s and builds its own objects, since nothing is booted.
TestApp Headless() {
    return TestApp({.frameTime = 0.05f, .boot = false});
}

TEST(ShowVersion, TheLabelReadsVersionAndTheAppsVersion) {
    TestApp app = Headless();
    GameObject* o = GameObject::Create("Version", nullptr, true);
    auto* label = o->AddComponent<Text>();
    o->AddComponent<ShowVersion>()->TextVersion = label;
    app.Step();
    // An empty version would let a bare "Version " label pass the comparison below, so the test
    // stops here instead.
    ASSERT_FALSE(Application::Version().empty());
    EXPECT_EQ(label->text(), "Version " + Application::Version());
}

TEST(UILodaing, EachShowingIsOpaqueForHalfASecondThenFadesOutOverTheNextHalfAndHides) {
    TestApp app = Headless();
    GameObject* o = GameObject::Create("Loading", nullptr, true);
    auto* picture = o->AddComponent<RawImage>();
    o->AddComponent<UILodaing>()->RawImageLoading = picture;
    // The second pass uses the same object again, so it fails if the timer or the faded colour
    // carries over from the first.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        o->SetActive(true);
        app.Advance(0.4f);
        EXPECT_FLOAT_EQ(picture->color.a, 1);
        app.Advance(0.35f);  // 0.75 s
        // Halfway through the fade: 1 - (0.75 - 0.5) / 0.5 = 0.5. One 0.05 s frame changes alpha
        // by 0.1, so the tolerance allows for a frame either way.
        EXPECT_NEAR(picture->color.a, 0.5f, 0.11f);
        app.Advance(0.3f);  // past 1 s
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(picture->color, Color::white);  // ready for the next showing
    }
}

TEST(LoadingImageRocketControl, TheRocketRidesTheFrontOfTheBar) {
    TestApp app = Headless();
    GameObject* bar = GameObject::Create("Bar", nullptr, true);
    auto* progress = bar->AddComponent<Image>();
    GameObject* rocket = GameObject::Create("Rocket", bar->transform(), true);
    auto* control = rocket->AddComponent<LoadingImageRocketControl>();
    control->ImageProgress = progress;
    control->myRectTransform = rocket->rectTransform();
    // The expected x is linear in the fill, (fill - 0.5) * 1022, so an empty bar gives -511 and a
    // full one 511, while y stays at 34.
    for (auto [fill, x] : {std::pair{0.0f, -511.0f}, {0.5f, 0.0f}, {1.0f, 511.0f}}) {
        progress->SetFillAmount(fill);
        app.Step();
        EXPECT_EQ(rocket->rectTransform()->AnchoredPosition(), Vector2(x, 34)) << fill;
    }
}

TEST(ScreenshotTest, ATapHidesTheButtonSavesAScreenshotAndShowsTheButtonAgain) {
    TestApp app = Headless();
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("Shot", canvas->transform(), true);
    button->rectTransform()->SetSizeDelta({200, 100});
    button->AddComponent<Image>();
    // The component sits on the canvas, not on the button, so it stays active while the button is
    // hidden and can show it again.
    auto* shot = canvas->AddComponent<ScreenshotTest>();
    shot->mButton = button->AddComponent<Button>();
    app.Step();
    const auto shots = [&] {
        int n = 0;
        // Each comparison adds 0 or 1. Only the top level of the data folder is searched, and a
        // file needs both the name prefix and the .png extension to count.
        for (const auto& f : std::filesystem::directory_iterator(app.DataDir()))
            n += f.path().filename().string().starts_with("ScreenCapture") && f.path().extension() == ".png";
        return n;
    };
    ASSERT_TRUE(app.TapObject("Canvas/Shot"));
    EXPECT_FALSE(button->ActiveSelf());  // off while the picture is taken
    // Three frames, 0.15 s, are the time allowed for the file to be written and the button to
    // return.
    app.Step(3);
    EXPECT_EQ(shots(), 1);
    EXPECT_TRUE(button->ActiveSelf());
}

}  // namespace
}  // namespace globe::app
