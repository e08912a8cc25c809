// AR from a content page: the camera switch, the scanning screen and the AR model screen, one-click mode,
// entering without scanning, found and lost, leaving from either screen, and the turning component.
#include "tests/textbook/TextbookFixture.h"

#include "app/content/language/LanguageTranslate.h"
#include "app/globe/ArCamera.h"
#include "app/globe/ArSceneOneClick.h"
#include "app/globe/TrackableConsole.h"
#include "app/textbook/SGArCamera.h"
#include "app/textbook/SGGuiArModel.h"
#include "app/textbook/SGGuiScanning.h"
#include "app/textbook/_Turn_DS_L02.h"
#include "engine/render/Camera.h"

namespace globe::app::test {
namespace {

// Helpers for going from a content page into AR. Model() and ArVariant() go through Content()
// without a check, so OpenModelPage must have run before them.
class ArModelTest : public TextbookTest {
protected:
    void OpenModelPage() {
        // The ASSERTs below return from this helper only, not from the test that called it.
        Open("地球仪", {"A_1_1_b", "地球仪", "Model"});
        ASSERT_NE(Content(), nullptr);
        ASSERT_NE(Content()->Go.Get(), nullptr);
    }
    void PressAr() {
        // A real tap through the UI hit test, so the page must be on screen with its button
        // uncovered. The two frames after it let the AR screens appear before a test looks.
        ASSERT_TRUE(app->TapObject(std::string(Page) + "/TextPanel/GoArButton/ButtonAr"));
        app->Step(2);
    }
    GameObject* Model() const { return Content()->Go.Get(); }
    // The model has a child named Ar that is active in AR and inactive on the page.
    bool ArVariant() const { return Model()->transform()->Find("Ar")->gameObject()->ActiveSelf(); }
    Camera* SceneCamera() const { return SG::ArCamera::sole->camera.Get(); }
};

TEST_F(ArModelTest, TheCameraDrawsIntoThePageOutsideArAndToTheScreenWithItsArViewInAr) {
    Start();
    SG::ArCamera* cam = SG::ArCamera::sole.Get();
    ASSERT_NE(cam, nullptr);
    GameObject* arView = app->Find("ARCamera/ArView");
    EXPECT_EQ(SceneCamera()->targetTexture, cam->Rt);
    EXPECT_EQ(SceneCamera()->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(Color32(SceneCamera()->backgroundColor), (Color32{34, 49, 106, 255}));
    EXPECT_FALSE(arView->ActiveSelf());
    // No frame is stepped after either SetAr call, so the checks require the switch to take effect
    // at once.
    SG::ArCamera::SetAr(true);
    EXPECT_EQ(SceneCamera()->targetTexture, nullptr);
    // Clearing depth alone keeps the colours already drawn, so the AR view can stay behind the
    // model.
    EXPECT_EQ(SceneCamera()->clearFlags, CameraClearFlags::Depth);
    EXPECT_TRUE(arView->ActiveSelf());
    SG::ArCamera::SetAr(false);
    EXPECT_EQ(SceneCamera()->targetTexture, cam->Rt);
    EXPECT_FALSE(arView->ActiveSelf());
}

TEST_F(ArModelTest, ScanningThenFoundLostAndFoundAgainKeepsTheModelAndSwitchesCameraControl) {
    Start();
    OpenModelPage();
    // Counted before the tap, so the later check asks for a new start whatever the page did
    // earlier.
    const int starts = tracker->starts;
    PressAr();
    EXPECT_FALSE(app->Find(Page)->ActiveSelf());
    ASSERT_NE(SGGuiScanning::instance.Get(), nullptr);
    ASSERT_NE(SGGuiArModel::instance.Get(), nullptr);
    // The model screen already exists during scanning but stays hidden, as does the model, until a
    // target is found.
    EXPECT_FALSE(SGGuiArModel::instance->gameObject()->ActiveSelf());
    EXPECT_FALSE(Model()->ActiveSelf());
    EXPECT_TRUE(ArVariant());
    EXPECT_GT(tracker->starts, starts);

    // Raising the event by hand stands for the tracker seeing a target, so no camera image is
    // needed.
    TrackableConsole::Found.Raise(false);
    app->Step();
    EXPECT_EQ(app->Find("SGGuiScanning(Clone)"), nullptr);
    EXPECT_TRUE(SGGuiArModel::instance->gameObject()->ActiveSelf());
    EXPECT_TRUE(Model()->ActiveSelf());
    EXPECT_FALSE(ArCamera::sole->enable);  // the tracker drives the camera
    TrackableConsole::Lost.Raise();
    // Losing the target hands the camera back to touch control at once, and the model stays
    // visible instead of vanishing with the target.
    EXPECT_TRUE(ArCamera::sole->enable);
    EXPECT_TRUE(Model()->ActiveSelf());
    TrackableConsole::Found.Raise(false);
    EXPECT_FALSE(ArCamera::sole->enable);

    // Taken just before closing, so the comparison below proves that leaving AR itself stops the
    // tracker.
    const int stops = tracker->stops;
    ASSERT_TRUE(app->TapObject("SGGuiArModel(Clone)/ButtonClose"));
    app->Step();
    EXPECT_EQ(app->Find("SGGuiArModel(Clone)"), nullptr);
    EXPECT_TRUE(app->Find(Page)->ActiveSelf());
    EXPECT_TRUE(Model()->ActiveSelf());
    EXPECT_FALSE(ArVariant());
    EXPECT_EQ(SceneCamera()->targetTexture, SG::ArCamera::sole->Rt);
    EXPECT_GT(tracker->stops, stops);
    // Touch control is still off one frame after closing. The 0.15 s below goes past the delay
    // with some margin.
    EXPECT_FALSE(ArCamera::sole->enable);
    app->Advance(0.15f);
    EXPECT_TRUE(ArCamera::sole->enable);  // touch control of the page's camera view, 0.1 s later
}

TEST_F(ArModelTest, ClosingTheScanningScreenBeforeAnyTargetReturnsToThePageWithTheModelShown) {
    Start();
    OpenModelPage();
    PressAr();
    const int stops = tracker->stops;
    ASSERT_TRUE(app->TapObject("SGGuiScanning(Clone)/ButtonClose"));
    app->Step();
    EXPECT_EQ(app->Find("SGGuiScanning(Clone)"), nullptr);
    EXPECT_EQ(app->Find("SGGuiArModel(Clone)"), nullptr);
    EXPECT_TRUE(app->Find(Page)->ActiveSelf());
    EXPECT_TRUE(Model()->ActiveSelf());
    EXPECT_FALSE(ArVariant());
    EXPECT_GT(tracker->stops, stops);
    // No listener may remain, or a later found event would still call into a screen that has
    // closed.
    EXPECT_TRUE(TrackableConsole::Found.Empty());
}

TEST_F(ArModelTest, EnteringWithoutScanningShowsTheModelUnderTouchControl) {
    Start();
    OpenModelPage();
    PressAr();
    ASSERT_TRUE(app->TapObject("SGGuiScanning(Clone)/Panel/ButtonClickEnter"));
    app->Step();
    EXPECT_EQ(app->Find("SGGuiScanning(Clone)"), nullptr);
    EXPECT_TRUE(SGGuiArModel::instance->gameObject()->ActiveSelf());
    EXPECT_TRUE(Model()->ActiveSelf());
    // Found was never raised here, so no tracked target drives the camera and touch control has to
    // be on.
    EXPECT_TRUE(ArCamera::sole->enable);
    ASSERT_TRUE(app->TapObject("SGGuiArModel(Clone)/ButtonPhoto"));
    app->Advance(4);  // hidden while the photo is taken, shown again when it is done
    EXPECT_TRUE(SGGuiArModel::instance->gameObject()->ActiveSelf());
}

TEST_F(ArModelTest, OneClickModeShowsTheModelAtOnceOnThePageColourWithTouchControl) {
    Start();
    // The component's presence in the scene selects one-click mode, so it is added, and given a
    // frame, before AR is entered.
    GameObject::Create("OneClick")->AddComponent<ArSceneOneClick>();
    app->Step();
    OpenModelPage();
    PressAr();
    app->Step();
    EXPECT_EQ(app->Find("SGGuiScanning(Clone)"), nullptr);
    EXPECT_TRUE(SGGuiArModel::instance->gameObject()->ActiveSelf());
    EXPECT_TRUE(Model()->ActiveSelf());
    EXPECT_TRUE(ArCamera::sole->enable);
    // Unlike ordinary AR, which clears depth only, this mode fills the background with the page
    // colour, yet it still draws to the screen and not into the page's texture.
    EXPECT_EQ(SceneCamera()->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(Color32(SceneCamera()->backgroundColor), (Color32{34, 49, 106, 255}));
    EXPECT_EQ(SceneCamera()->targetTexture, nullptr);
}

TEST_F(ArModelTest, WithoutCameraPermissionTheHintAsksForItAndTheCameraClearsToBlack) {
    // Passing false starts the app without camera permission.
    Start(false);
    // The hint text is looked up in this table under 77, so the entry must be there before the
    // scanning screen opens.
    LanguageTranslate::Data["77"] = "请允许使用相机";
    OpenModelPage();
    PressAr();
    app->Step();
    EXPECT_EQ(TextOf("SGGuiScanning(Clone)/Panel/TextHint"), "请允许使用相机");
    EXPECT_EQ(Color32(Camera::Main()->backgroundColor), (Color32{0, 0, 0, 255}));
    // An absolute count, not a difference: without permission the tracker must not have started
    // even once.
    EXPECT_EQ(tracker->starts, 0);
    auto* scanning = SGGuiScanning::instance.Get();
    ASSERT_NE(scanning, nullptr);
    // Pressed directly on the component, so this part does not depend on what the hit test finds.
    scanning->ButtonImage->Press();
    app->Step();
    GameObject* hint = scanning->GoImage.Get();
    ASSERT_NE(hint, nullptr);
    scanning->ButtonImage->Press();  // already open: nothing
    app->Step();
    // The same object as before shows that the second press neither replaced the open hint nor
    // made another.
    EXPECT_EQ(scanning->GoImage.Get(), hint);
    scanning->ButtonClickEnter->Press();
    app->Step();
    EXPECT_EQ(app->Find("GUIAlertScanningImage(Clone)"), nullptr);  // the hints close with the screen
    EXPECT_TRUE(Model()->ActiveSelf());
    // The table is static and outlives this test, so the entry is removed to keep it from later
    // ones.
    LanguageTranslate::Data.clear();
}

// Uses the base fixture, as the component needs no content page or AR screen.
TEST_F(TextbookTest, TheTurningComponentTurnsByItsSpeedsEveryFrame) {
    Start();
    GameObject* o = GameObject::Create("Turning");
    auto* turn = o->AddComponent<_Turn_DS_L02>();
    EXPECT_FLOAT_EQ(turn->SpeedY, 0.01f);
    EXPECT_FLOAT_EQ(turn->SpeedZ, 0);
    app->Step(1000);
    // The default 0.01 degrees per frame over 1000 frames gives 10 degrees about y. The tolerance
    // covers rounding built up over that many small turns.
    EXPECT_NEAR(o->transform()->LocalEulerAngles().y, 10, 0.05f);
    // Comparing whole rotations also catches a tilt about x or z, which the y angle alone would
    // not show.
    EXPECT_NEAR(Quaternion::Angle(o->transform()->LocalRotation(), Quaternion::Euler(0, 10, 0)), 0, 0.05f);
}

}  // namespace
}  // namespace globe::app::test
