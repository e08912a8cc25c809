#include "ArFixtures.h"

#include "ar/DemoScene.h"
#include "ar/TrackerRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace globe::ar {
namespace {

// The worker runs on its own thread: wait (bounded) until it has caught up with what was handed in.
void WaitForFrames(TrackerRunner& runner, std::int64_t frames, std::vector<StatusReport>& reports) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        TrackerUpdate update = runner.TakeReports();
        reports.insert(reports.end(), update.statusReports.begin(), update.statusReports.end());
        if (update.framesProcessed + update.framesDropped >= frames || std::chrono::steady_clock::now() > deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(TrackerRunner, DeliversEveryChangeOnceAcrossPollsAndNeverBlocksTheCaller) {
    auto tracker = std::make_shared<ImageTracker>();
    tracker->ActivateDataset(test::SampleDataset());
    TrackerRunner runner(tracker);
    EXPECT_TRUE(runner.SetFocusMode(FocusMode::CONTINUOUS_AUTO));  // nothing to focus without a camera
    runner.SubmitFrame(Image::Create(64, 64, 1));                  // stopped: ignored
    ASSERT_TRUE(runner.Start());
    EXPECT_FALSE(runner.Start());
    EXPECT_FALSE(runner.SetSource(nullptr));

    DemoSceneOptions options;
    options.scenario = DemoScenario::Tilt;
    const DemoScene scene(test::SamplePicture(), options);
    const Image absent = Image::Create(640, 480, 3);
    const Image present = scene.Render(0);
    std::vector<StatusReport> reports;
    std::int64_t submitted = 0;
    // One frame at a time, so none is dropped: absent, present for a while, absent again.
    for (int f = 0; f < 30; ++f) {
        runner.SubmitFrame(f < 3 || f >= 15 ? absent : present, f / 30.0);
        WaitForFrames(runner, ++submitted, reports);
    }
    runner.Stop();
    const TrackerUpdate rest = runner.TakeReports();
    reports.insert(reports.end(), rest.statusReports.begin(), rest.statusReports.end());
    ASSERT_GE(reports.size(), 4u);
    EXPECT_EQ(reports.front().previous, TargetStatus::NO_POSE);
    EXPECT_EQ(reports.front().current, TargetStatus::NO_POSE);
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_EQ(reports[i].previous, reports[i - 1].current) << i;
    EXPECT_EQ(reports.back().current, TargetStatus::NO_POSE);
    EXPECT_TRUE(runner.TakeReports().statusReports.empty());

    // A burst is never queued: stale frames are dropped and counted.
    ASSERT_TRUE(runner.Start());
    const auto before = std::chrono::steady_clock::now();
    for (int f = 0; f < 50; ++f) runner.SubmitFrame(present);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    WaitForFrames(runner, 50, reports);
    const TrackerUpdate update = runner.TakeReports();
    EXPECT_GT(update.framesDropped, 0);
    EXPECT_EQ(update.framesProcessed + update.framesDropped, 50);
    runner.Stop();
}

TEST(TrackerRunner, ReadsFramesFromADemoSource) {
    auto tracker = std::make_shared<ImageTracker>();
    tracker->ActivateDataset(test::SampleDataset());
    TrackerRunner runner(tracker);
    ASSERT_TRUE(runner.SetSource(CreateCameraSource("demo:")));
    EXPECT_TRUE(runner.SetFocusMode(FocusMode::TRIGGER_AUTO));
    ASSERT_TRUE(runner.Start());
    std::vector<StatusReport> reports;
    WaitForFrames(runner, 5, reports);
    runner.Stop();
    EXPECT_FALSE(runner.LatestCameraFrame().Empty());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().previous, TargetStatus::NO_POSE);
}

TEST(TrackerRunner, PausedItReadsAndWorksOnNothingAndResumesAtOnceWithItsTracks) {
    auto tracker = std::make_shared<ImageTracker>();
    tracker->ActivateDataset(test::SampleDataset());
    TrackerRunner runner(tracker);
    ASSERT_TRUE(runner.SetSource(CreateCameraSource("demo:")));
    runner.SetPaused(true);  // holds across Start: the camera opens but no frame is read
    ASSERT_TRUE(runner.Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    TrackerUpdate update = runner.TakeReports();
    EXPECT_EQ(update.framesProcessed + update.framesDropped, 0);
    EXPECT_TRUE(runner.LatestCameraFrame().Empty());

    runner.SetPaused(false);
    std::vector<StatusReport> reports;
    WaitForFrames(runner, 5, reports);
    EXPECT_FALSE(runner.LatestCameraFrame().Empty());

    runner.SetPaused(true);
    // The frame in hand, if any, finishes (bounded: a slow build may take a while per frame).
    std::int64_t seen = -1;
    for (int i = 0; i < 100; ++i) {
        const std::int64_t now = runner.TakeReports().framesProcessed;
        if (now == seen) break;
        seen = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    runner.SubmitFrame(Image::Create(64, 64, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    update = runner.TakeReports();
    EXPECT_EQ(update.framesProcessed, seen);
    EXPECT_TRUE(update.statusReports.empty());  // no loss reported for a pause

    runner.SetPaused(false);
    WaitForFrames(runner, seen + 3, reports);
    EXPECT_GE(runner.TakeReports().framesProcessed, seen + 1);
    runner.Stop();  // never hangs, paused or not
    runner.SetPaused(true);
    ASSERT_TRUE(runner.Start());
    runner.Stop();
}

// A browser's main thread must not wait for the tracker: there Stop lets a worker that is stuck in its frame
// (here: waiting for the tracker the test holds) go, and a new start tracks without that frame's results.
TEST(TrackerRunner, ANonBlockingStopReturnsWhileAFrameIsInProgressAndDropsItsResults) {
    auto tracker = std::make_shared<ImageTracker>();
    tracker->ActivateDataset(test::SampleDataset());
    TrackerRunner runner(tracker);
    runner.SetBlockingStop(false);
    DemoSceneOptions options;
    options.scenario = DemoScenario::Tilt;
    const Image present = DemoScene(test::SamplePicture(), options).Render(0);
    ASSERT_TRUE(runner.Start());
    {
        auto held = std::make_unique<TrackerRunner::LockedTracker>(runner.Tracker());
        runner.SubmitFrame(present, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker takes it and waits
        auto stopped = std::async(std::launch::async, [&] { runner.Stop(); });
        const bool returned = stopped.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        held.reset();
        EXPECT_TRUE(returned) << "Stop waited for the frame in progress";
    }
    EXPECT_FALSE(runner.IsRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the old worker ends its frame
    TrackerUpdate update = runner.TakeReports();
    EXPECT_EQ(update.framesProcessed, 0);
    EXPECT_TRUE(update.statusReports.empty());

    ASSERT_TRUE(runner.Start());
    std::vector<StatusReport> reports;
    for (int f = 0; f < 5; ++f) {
        runner.SubmitFrame(present, f / 30.0);
        WaitForFrames(runner, f + 1, reports);
    }
    runner.Stop();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().previous, TargetStatus::NO_POSE);
}

// A live camera that opens and then gives nothing (or no longer gives anything): the time without a frame
// grows from the start, while a pause does not count and a frame sets it back.
TEST(TrackerRunner, TellsHowLongALiveCameraHasGivenNoFrame) {
    class Camera final : public CameraSource {
    public:
        std::atomic<bool> giving{false};
        bool Open() override { return true; }
        bool Read(Image& frame) override {
            if (!giving) return false;
            frame = Image::Create(64, 48, 3);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return true;
        }
        int Width() const override { return 64; }
        int Height() const override { return 48; }
        double FrameRate() const override { return 30; }
        bool IsLive() const override { return true; }
        std::string Description() const override { return "a test camera"; }
    };
    auto camera = std::make_unique<Camera>();
    Camera& device = *camera;
    TrackerRunner runner(std::make_shared<ImageTracker>());
    EXPECT_EQ(runner.TakeReports().secondsWithoutFrames, 0);  // stopped
    ASSERT_TRUE(runner.SetSource(std::move(camera)));
    ASSERT_TRUE(runner.Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(runner.TakeReports().secondsWithoutFrames, 0.25);
    runner.SetPaused(true);
    EXPECT_EQ(runner.TakeReports().secondsWithoutFrames, 0);
    runner.SetPaused(false);
    EXPECT_LT(runner.TakeReports().secondsWithoutFrames, 0.2);
    device.giving = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(runner.TakeReports().secondsWithoutFrames, 0.2);
    device.giving = false;  // unplugged
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(runner.TakeReports().secondsWithoutFrames, 0.25);
    runner.Stop();
    EXPECT_EQ(runner.TakeReports().secondsWithoutFrames, 0);
}

}  // namespace
}  // namespace globe::ar
