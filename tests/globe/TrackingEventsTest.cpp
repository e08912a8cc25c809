/*
 * Checks how raw target reports turn into found and lost events, and how starting, stopping and
 * resetting tracking affect them. A test pushes reports under a target's name, and the next
 * StepEvents() delivers them and returns what that frame raised: F with the logo flag as 0 or 1, L
 * for lost, or an empty string.
 */
#include "GlobeFixture.h"

#include "app/globe/QuarixTracking.h"
#include "engine/tracking/TrackerManager.h"

#include <vector>

namespace globe::app::test {
namespace {

using S = ar::TargetStatus;

TEST_F(GlobeTest, StatusReportsBecomeFoundAndLostWithEachTargetsFirstLossSwallowed) {
    struct Case {
        const char* what;
        std::vector<S> reports;            // one a frame, each from the status delivered before
        // Read with the same index as reports, so it needs an entry for each report, an empty one
        // where nothing is raised.
        std::vector<std::string> events;   // what each frame raises
    };
    // In the first case the opening NO_POSE uses up the swallowed loss, so the later one raises L.
    // In the second the target is found first, so its first NO_POSE is silent and only the second
    // raises L.
    const Case cases[] = {
        {"first NO_POSE, then found and lost", {S::NO_POSE, S::TRACKED, S::NO_POSE}, {"", "F0", "L"}},
        {"first TRACKED: its first loss is swallowed",
         {S::TRACKED, S::NO_POSE, S::TRACKED, S::NO_POSE},
         {"F0", "", "F0", "L"}},
        {"changes between shown states raise nothing",
         {S::NO_POSE, S::LIMITED, S::EXTENDED_TRACKED, S::DETECTED, S::TRACKED, S::EXTENDED_TRACKED, S::NO_POSE},
         {"", "F0", "", "", "", "", "L"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The swallowed loss is counted per target, so each case needs a new name; reusing one
        // would start with that loss already spent.
        const std::string name = "Target" + std::to_string(n++);
        AddTarget(name);
        app->Step();
        for (size_t i = 0; i < c.reports.size(); ++i) {
            tracker->PushStatus(name, c.reports[i]);
            EXPECT_EQ(StepEvents(), c.events[i]) << c.what << ", report " << i;
        }
    }
}

TEST_F(GlobeTest, FoundCarriesTheLogoFlagAndEveryReportIsLogged) {
    AddTarget("Globe");
    AddTarget("Logo", true);
    app->Step();
    tracker->PushStatus("Logo", S::TRACKED);
    EXPECT_EQ(StepEvents(), "F1");
    tracker->PushStatus("Globe", S::TRACKED);
    tracker->PushStatusInfo("Globe", ar::TargetStatusInfo::TOO_FAR);
    EXPECT_EQ(StepEvents(), "F0");
    EXPECT_TRUE(app->LogContains("Trackable Logo TRACKED -- NORMAL"));
    EXPECT_FALSE(app->LogContains("appears to be scaled incorrectly"));

    tracker->PushStatusInfo("Globe", ar::TargetStatusInfo::WRONG_SCALE);
    app->Step();
    EXPECT_TRUE(app->LogContains(
        "The target Globe appears to be scaled incorrectly. This might result in tracking issues. Please make sure "
        "that the target size corresponds to the size of the physical object in meters and regenerate the target "
        "or set the correct size in the target's inspector."));
}

TEST_F(GlobeTest, AnObjectWithoutTargetComponentIgnoresReports) {
    GameObject::Create("Bare")->AddComponent<TrackableConsole>();
    app->Step();
    tracker->PushStatus("Bare", S::TRACKED);
    EXPECT_EQ(StepEvents(), "");
}

TEST_F(GlobeTest, StoppingLosesShownTargetsAndTrackingNeedsTheCameraPermission) {
    AddTarget("Globe");
    app->Step();
    // Uses up the swallowed first loss; without it the reset below would raise nothing instead of
    // L.
    tracker->PushStatus("Globe", S::NO_POSE);
    tracker->PushStatus("Globe", S::TRACKED);
    EXPECT_EQ(StepEvents(), "F0");
    QuarixTracking::Start();
    EXPECT_EQ(tracker->starts, 1);
    QuarixTracking::Reset();  // stop and start: the shown target is lost in the next frame
    EXPECT_EQ(tracker->stops, 1);
    EXPECT_EQ(tracker->starts, 2);
    EXPECT_EQ(StepEvents(), "L");
    EXPECT_EQ(tracker->DeliveredStatus("Globe"), S::NO_POSE);
    // Restarting does not bring the target back by itself: the stop left it at NO_POSE, and a new
    // report is needed to find it.
    tracker->PushStatus("Globe", S::TRACKED);
    EXPECT_EQ(StepEvents(), "F0");

    // Without the camera both calls are ignored, Stop() included, so the counts stay put and the
    // tracker remains active.
    app->Backend().cameraAvailable = false;
    QuarixTracking::Stop();
    QuarixTracking::Start();
    EXPECT_EQ(tracker->stops, 1);
    EXPECT_EQ(tracker->starts, 2);
    EXPECT_TRUE(tracker->IsActive());
}

TEST_F(GlobeTest, InitGivesTestsTheScriptedTracker) {
    TrackerManager::Install(nullptr);
    EXPECT_FALSE(TrackerManager::IsInitialized());
    QuarixTracking::Start();  // no tracker: nothing happens
    EXPECT_TRUE(TrackerManager::Init());
    EXPECT_NE(ScriptedTargetTracker::Current(), nullptr);
}

}  // namespace
}  // namespace globe::app::test
