/*
 * Checks camera focusing, the target object created from a JSON template, and the loading of
 * tracking datasets. Each test adds the component to a new object, steps the app by frames or
 * seconds, then reads the requests the tracker recorded or looks up the objects that now exist.
 * The stored globe choice and the static one-click flag carry over between the phases of a test,
 * so their order matters.
 */
#include "GlobeFixture.h"

#include "app/globe/ArCamera.h"
#include "app/globe/ArSceneOneClick.h"
#include "app/globe/CameraAutofocus.h"
#include "app/globe/LoadARTarget.h"
#include "app/globe/LoadDataSet.h"
#include "app/globe/OneClick.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/tracking/TrackerManager.h"

#include <algorithm>
#include <vector>

namespace globe::app::test {
namespace {

using F = ar::FocusMode;

TEST_F(GlobeTest, AutofocusCyclesEveryTwoSecondsWhateverTheTouches) {
    GameObject::Create("Focus")->AddComponent<CameraAutofocus>();
    app->Step();
    app->Tap({100, 100});  // ignored while AutoFocus is on
    EXPECT_TRUE(tracker->focusRequests.empty());
    app->Advance(2.0f);
    EXPECT_EQ(tracker->focusRequests, std::vector<F>{F::TRIGGER_AUTO});
    app->Advance(1.0f);
    EXPECT_EQ(tracker->focusRequests, (std::vector<F>{F::TRIGGER_AUTO, F::CONTINUOUS_AUTO}));
    // This is 6.1 s in: the two earlier requests are joined by a trigger at 4 s, its continuous
    // follow-up, and a trigger at 6 s whose follow-up is still due.
    app->Advance(3.1f);
    EXPECT_EQ(tracker->focusRequests.size(), 5u);  // cycles at 4 s and 6 s, the last one half done
}

TEST_F(GlobeTest, WithoutAutofocusEachLiftedFingerFocusesAndARefusedModeFallsBackToNormal) {
    GameObject::Create("Focus")->AddComponent<CameraAutofocus>()->AutoFocus = false;
    // A refused mode is still recorded, so one tap leaves three entries: the trigger, the refused
    // continuous mode and the NORMAL fallback.
    tracker->refusedModes = {F::CONTINUOUS_AUTO};
    app->Step();
    app->Advance(5);
    EXPECT_TRUE(tracker->focusRequests.empty());
    app->Tap({100, 100});
    app->Advance(1.1f);
    EXPECT_EQ(tracker->focusRequests, (std::vector<F>{F::TRIGGER_AUTO, F::CONTINUOUS_AUTO, F::NORMAL}));
    // Two taps with no wait between them do not merge: each adds its own three requests, 3 + 3 + 3
    // = 9.
    app->Tap({100, 100});
    app->Tap({300, 100});
    app->Advance(1.1f);
    EXPECT_EQ(tracker->focusRequests.size(), 9u);
}

class TargetSetupTest : public GlobeTest {
protected:
    TargetSetupTest() {
        content.Write("resources/OneClickHelp.json", R"({"name": "OneClickHelp"})");
        content.Write("resources/GlobeTest.json", R"({"name": "GlobeTest"})");
        content.Write("assets/ARDatasets/Globe.xml", "<Dataset/>");
        // Comes after the writes, so that the restarted app has the files in place from its
        // beginning.
        Restart();
    }
};

TEST_F(TargetSetupTest, TheChosenGlobesSetUpIsCreatedAndOneClickModeTakesOneClickHelp) {
    GameObject::Create("Loader")->AddComponent<LoadARTarget>();
    app->Step();
    EXPECT_EQ(app->Find("OneClickHelp(Clone)"), nullptr);  // "MyNull" names no template
    EXPECT_EQ(app->Find("GlobeTest(Clone)"), nullptr);

    PlayerPrefs::SetString("currentEarthType", "GlobeTest");
    GameObject::Create("Loader")->AddComponent<LoadARTarget>();
    app->Step();
    EXPECT_NE(app->Find("GlobeTest(Clone)"), nullptr);

    GameObject* camera = GameObject::Create("ARCamera");
    auto* arCamera = camera->AddComponent<ArCamera>();
    arCamera->Bg = GameObject::Create("Bg");
    arCamera->BgAlways = GameObject::Create("BgAlways");
    arCamera->BgAlways->SetActive(false);
    GameObject* marker = GameObject::Create("OneClickScene");
    marker->AddComponent<ArSceneOneClick>();
    marker->AddComponent<OneClick>();
    EXPECT_TRUE(ArSceneOneClick::OneClick);
    // The preference still says GlobeTest, so getting OneClickHelp here shows that the flag wins
    // over the stored choice.
    GameObject::Create("Loader")->AddComponent<LoadARTarget>();
    app->Step();
    EXPECT_NE(app->Find("OneClickHelp(Clone)"), nullptr);
    EXPECT_TRUE(arCamera->BgAlways->ActiveSelf());
    EXPECT_FALSE(arCamera->Bg->ActiveSelf());  // hidden at the end of the marker's first frame

    // The flag is static and would outlive the marker; left set, it would send later loaders to
    // the one-click template.
    GameObject::Destroy(marker);
    app->Step();
    EXPECT_FALSE(ArSceneOneClick::OneClick);
}

TEST_F(TargetSetupTest, DatasetsLoadFromThePackAndTrackingRunsAgain) {
    // Tracking runs before the load, so the counts show the pause around it: one start here, then
    // the loader's stop and second start.
    tracker->Start();
    GameObject::Create("Datasets")->AddComponent<LoadDataSet>()->TargetName = {"Globe", "Missing"};
    app->Step();
    EXPECT_EQ(tracker->stops, 1);
    EXPECT_EQ(tracker->starts, 2);
    EXPECT_TRUE(tracker->IsActive());
    ASSERT_EQ(tracker->ActiveDataSets().size(), 1u);
    EXPECT_EQ(tracker->ActiveDataSets()[0]->Path(), content.Path() / "assets/ARDatasets/Globe.xml");
    EXPECT_TRUE(app->LogContains("Missing.xml"));
    EXPECT_FALSE(tracker->ActivateDataSet(tracker->ActiveDataSets()[0]));  // already on

    TrackerManager::Install(nullptr);  // no image tracker: nothing to do, nothing fails
    GameObject::Create("Datasets")->AddComponent<LoadDataSet>()->TargetName = {"Globe"};
    app->Step();
}

// Each visit to a scanning scene loads its sets anew: the sets of loaders that left with the old scene
// are switched off (else every visit kept another trained copy), while two loaders of one scene (the
// scene's own and its globe template's) keep each other's.
TEST_F(TargetSetupTest, ASceneVisitedAgainSwitchesOffTheSetsOfTheSceneItReplaced) {
    content.Write("assets/ARDatasets/Logo.xml", "<Dataset/>");
    // Both loaders hang under one root and load in the same step, so destroying the returned scene
    // takes both away.
    auto visit = [this] {
        GameObject* scene = GameObject::Create("Scene");
        scene->AddComponent<LoadDataSet>()->TargetName = {"Logo"};
        GameObject* globe = GameObject::Create("EarthTarget");
        globe->transform()->SetParent(scene->transform());
        globe->AddComponent<LoadDataSet>()->TargetName = {"Globe"};
        app->Step();
        return scene;
    };
    auto paths = [this] {
        std::vector<std::string> out;
        for (const auto& set : tracker->ActiveDataSets()) out.push_back(set->Path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Sets left on would show from the second pass, as four names instead of two. The names are
    // read only after the new scene has loaded, so the moment the old sets go is left open.
    for (int visits = 1; visits <= 3; ++visits) {
        SCOPED_TRACE(visits);
        GameObject* scene = visit();
        EXPECT_EQ(paths(), (std::vector<std::string>{"Globe.xml", "Logo.xml"}));
        GameObject::Destroy(scene);  // the next scene replaces it
        app->Step();
    }
}

}  // namespace
}  // namespace globe::app::test
