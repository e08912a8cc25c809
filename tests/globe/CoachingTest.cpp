// The scanning hint coaches from the real tracker's status details: a dim camera feed brings "More light"
// in the UI language once the detail has held for a second, and a lit one takes it away.
#include "app/content/language/Language.h"
#include "app/globe/GUIAlertScanning.h"
#include "app/globe/LoadDataSet.h"
#include "app/globe/TrackableConsole.h"
#include "ar/DemoScene.h"
#include "engine/tracking/ArTargetTracker.h"
#include "engine/tracking/ImageTargetBehaviour.h"
#include "engine/tracking/TrackerManager.h"
#include "engine/ui/Text.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace globe::app::test {
namespace {

// Divides each byte of each channel, rounding down: at a divisor of 8, 200 becomes 25 and 7
// becomes 0. The divisor must not be zero.
ar::Image Dimmed(const ar::Image& frame, int divisor) {
    ar::Image dim = frame.Clone();
    for (int y = 0; y < dim.height; ++y)
        for (int x = 0; x < dim.width * dim.channels; ++x) dim.Row(y)[x] = static_cast<std::uint8_t>(dim.Row(y)[x] / divisor);
    return dim;
}

// Frames are fed by hand, so the test decides how bright each one is. Every round goes from dim to
// lit and checks both the status detail and the label, since the label follows the detail only
// after the hold.
TEST(ScanningHintCoaching, ADimFeedBringsMoreLightInEitherLanguageAfterASecond) {
    globe::test::TestApp app(globe::test::TestAppOptions{.boot = false});  // the built content pack
    // Install takes over the tracker; the pointer kept here is only borrowed. The camera list is
    // empty because frames arrive through SubmitFrame.
    auto* tracker = static_cast<ArTargetTracker*>(TrackerManager::Install(
        std::make_unique<ArTargetTracker>(std::vector<std::string>{}, (app.DataDir() / "TrackerCache").string())));
    GameObject* target = GameObject::Create("ImageTarget_Globe");
    target->AddComponent<ImageTargetBehaviour>()->TargetName = "Globe";
    target->AddComponent<TrackableConsole>();
    GameObject::Create("Datasets")->AddComponent<LoadDataSet>()->TargetName = {"Globe"};
    app.Step();
    ASSERT_TRUE(tracker->Start());

    ar::DemoSceneOptions options;
    options.scenario = ar::DemoScenario::Absent;
    const ar::DemoScene table({}, options);
    // Submits one frame and waits until the tracker has counted it, stepping the app meanwhile.
    // The wait runs on real time, with a limit of 20 seconds so that a stalled tracker cannot hang
    // the test. The last step lets the app take in the result before the caller looks.
    auto feed = [&](const ar::Image& frame) {
        const long before = tracker->FramesProcessed();
        tracker->SubmitFrame(frame);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (tracker->FramesProcessed() == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app.Step();
        }
        app.Step();
    };

    for (const auto& [language, message] : {std::pair{LanguageType::EN, "More light"}, {LanguageType::CN, "光线不足，请开灯"}}) {
        SCOPED_TRACE(NameOf(language));
        // The language is set before the hint is created, so the label is checked in the language
        // of this round.
        Language::SetLanguage(language);
        app.Step(3);
        GUIAlertScanning::Create();
        app.Step();
        ASSERT_NE(GUIAlertScanning::sole.Get(), nullptr);
        Text* label = GUIAlertScanning::sole->TextCoaching.Get();
        ASSERT_NE(label, nullptr);

        for (int f = 0; f < 5; ++f) feed(Dimmed(table.Render(f), 8));
        EXPECT_EQ(TrackableConsole::LatestInfo, ar::TargetStatusInfo::TOO_DARK);
        EXPECT_EQ(label->text(), "");  // not yet: a detail must hold for a second first
        // Goes just past the hold without feeding frames: the last detail stays in force and the
        // message appears.
        app.Advance(GUIAlertScanning::kCoachingHold + 0.1f);
        EXPECT_EQ(label->text(), message);

        // Going away needs no hold: the label must be empty again right after the lit frames.
        for (int f = 5; f < 10; ++f) feed(table.Render(f));
        app.Step();
        EXPECT_NE(TrackableConsole::LatestInfo, ar::TargetStatusInfo::TOO_DARK);
        EXPECT_EQ(label->text(), "");
        // Closes this round's hint, so that the next language starts with its own Create.
        GUIAlertScanning::TryClose();
        app.Step();
    }
    tracker->Stop();
}

}  // namespace
}  // namespace globe::app::test
