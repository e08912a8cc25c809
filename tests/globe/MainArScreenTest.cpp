// The main AR screen's own controls in the real scene "SceneMainAR": the scene opens on the category
// panel with tracking stopped and the music toggle showing the stored setting without storing anything;
// back returns to the panel, hiding the globe, closing the hint and stopping tracking; exit hides the
// globe before the entry scene shows; in one-click mode a category shows the globe at once.
#include "app/content/sound/SoundEmitter.h"
#include "app/globe/ArCamera.h"
#include "app/globe/ArSceneOneClick.h"
#include "app/globe/EarthConsole.h"
#include "app/globe/GUIAlertScanning.h"
#include "app/globe/GameConsole.h"
#include "tests/support/TestApp.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tracking/ScriptedTargetTracker.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <memory>

namespace globe::app::test {
namespace {

constexpr const char* kScreen = "CanvasSceneMainAR";

class MainArScreenTest : public ::testing::Test {
protected:
    // The main AR scene as the loading scene opens it, with the globe model kept from start-up.
    void Open(std::function<void()> beforeLoad = {}) {
        app = std::make_unique<globe::test::TestApp>(
            globe::test::TestAppOptions{.frameTime = 0.05f, .boot = false});
        tracker = ScriptedTargetTracker::Install();
        tracker->Start();  // left running by the scene before
        EarthConsole::Init();
        if (beforeLoad) beforeLoad();
        ASSERT_TRUE(app->GetEngine().Scenes().ReadSceneList());
        app->GetEngine().Scenes().LoadScene("SceneMainAR");
        app->Step(3);
    }
    bool GlobeShown() const {
        return EarthConsole::sole->transform()->Find("Root")->gameObject()->ActiveSelf();
    }
    bool PanelShown() const { return app->Find(std::string(kScreen) + "/GoSelect")->ActiveSelf(); }
    void Tap(const std::string& path) {
        ASSERT_TRUE(app->TapObject(std::string(kScreen) + "/" + path)) << path;
        app->Step();
    }

    std::unique_ptr<globe::test::TestApp> app;
    ScriptedTargetTracker* tracker = nullptr;
};

TEST_F(MainArScreenTest, TheMusicToggleShowsTheStoredSettingAndStoresNothingWhenItOpens) {
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        Open([stored] {
            if (!stored) SoundEmitter::SetIsPlayMusicBackground(false);
        });
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(tracker->stops, 1);  // nothing is tracked until a category is chosen
        EXPECT_EQ(tracker->starts, 1);
        EXPECT_EQ(app->Find(std::string(kScreen) + "/ToggleChangebgm")->GetComponent<Toggle>()->IsOn(),
                  stored);
        EXPECT_EQ(PlayerPrefs::HasKey("SoundEmitterBackgroundMusic"),
                  !stored);  // written by nobody but the test
        app.reset();
    }
}

TEST_F(MainArScreenTest, BackReturnsToThePanelHidingTheGlobeClosingTheHintAndStoppingTracking) {
    Open();
    Tap("GoSelect/Terrain");
    EXPECT_FALSE(PanelShown());
    EXPECT_NE(GUIAlertScanning::sole.Get(), nullptr);
    EXPECT_EQ(tracker->starts, 2);
    const int stops = tracker->stops;
    Tap("ButtonBack");  // while the hint still asks for the globe
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(GUIAlertScanning::sole.Get(), nullptr);
    EXPECT_EQ(tracker->stops, stops + 1);

    Tap("GoSelect/Terrain");
    GameConsole::TargetFound(false);  // the printed globe is found
    app->Step();
    ASSERT_TRUE(GlobeShown());
    Tap("ButtonBack");
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(GlobeShown());
}

TEST_F(MainArScreenTest, ExitHidesTheGlobeBeforeTheEntrySceneShows) {
    Open();
    Tap("GoSelect/Terrain");
    GameConsole::TargetFound(false);  // the printed globe is found
    app->Step();
    ASSERT_TRUE(GlobeShown());
    Tap("ButtonExit");
    app->Step(2);
    EXPECT_EQ(app->GetEngine().Scenes().ActiveScene(), "SceneEnter");
    ASSERT_NE(EarthConsole::sole.Get(), nullptr);  // kept across the load
    EXPECT_FALSE(GlobeShown());
}

TEST_F(MainArScreenTest, InOneClickModeACategoryShowsTheGlobeAtOnceUnderTouchControl) {
    Open();
    GameObject* marker = GameObject::Create("OneClickScene");
    marker->AddComponent<ArSceneOneClick>();
    app->Step();
    ASSERT_TRUE(ArSceneOneClick::OneClick);
    Tap("GoSelect/Terrain");
    EXPECT_TRUE(GlobeShown());  // without any report of the tracker
    ASSERT_NE(ArCamera::sole.Get(), nullptr);
    EXPECT_TRUE(ArCamera::sole->enable);
}

}  // namespace
}  // namespace globe::app::test
