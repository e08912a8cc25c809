/*
 * Feeds rendered frames to ImageTracker and checks the statuses, corners, pose and reports that
 * come back against what the scene says it drew. In most tests a DemoScene draws the sample
 * picture, a tracker is given the sample dataset before its first frame, and the frames go in by
 * rising index. The one-frame test starts a new tracker for each view, while the others keep one
 * tracker over many frames, because a report depends on the status of the frame before.
 */
#include "ArFixtures.h"

#include "ar/DemoScene.h"
#include "ar/ImageTracker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace globe::ar {
namespace {

struct ViewCase {
    const char* what;
    DemoScenario scenario;
    int frame;  // of a 300-frame cycle
};

// Each case runs with a tracker that has seen no earlier frame, so the target has to be found
// without a previous pose to start from.
class FindsTargetInOneFrame : public ::testing::TestWithParam<ViewCase> {};

TEST_P(FindsTargetInOneFrame, WithCornerErrorUnderTwoPixels) {
    const ViewCase& c = GetParam();
    DemoSceneOptions options;
    options.scenario = c.scenario;
    options.seed = 3;
    const DemoScene scene(test::SamplePicture(), options);
    DemoFrameTruth truth;
    const Image frame = scene.Render(c.frame, &truth);
    // Guards the fixture: if the scene had drawn no target here, the checks below would say
    // nothing about the tracker.
    ASSERT_TRUE(truth.inView);

    ImageTracker tracker;
    tracker.ActivateDataset(test::SampleDataset());
    // The distance in the pose depends on the focal length, so the tracker must use the camera the
    // scene was drawn with, or the distance check at the end would not hold.
    tracker.SetCameraIntrinsics(scene.Intrinsics());
    const FrameResult& result = tracker.ProcessFrame(frame);
    ASSERT_EQ(result.targets.size(), 1u);
    const TargetResult& target = result.targets[0];
    // TRACKED is not accepted, as there is no earlier frame from which the target could have been
    // followed.
    EXPECT_TRUE(target.status == TargetStatus::DETECTED || target.status == TargetStatus::LIMITED)
        << TargetStatusName(target.status);
    EXPECT_LT(test::MeanCornerError(target.corners, truth.corners), 2.0);
    // The pose puts the target at the rendered distance (the scene's widths times the 0.30 m width).
    EXPECT_NEAR(target.pose.Distance(), 0.30f * truth.distanceWidths, 0.05f * 0.30f * truth.distanceWidths);
}

INSTANTIATE_TEST_SUITE_P(Views, FindsTargetInOneFrame,
                         ::testing::Values(ViewCase{"frontal", DemoScenario::Tilt, 0},
                                           ViewCase{"tilted 52 degrees", DemoScenario::Tilt, 100},
                                           ViewCase{"close", DemoScenario::Distance, 0},
                                           ViewCase{"far", DemoScenario::Distance, 100},
                                           ViewCase{"dim", DemoScenario::Light, 0},
                                           ViewCase{"bright", DemoScenario::Light, 100}),
                         [](const auto& param) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so "tilted 52 degrees" becomes "tilted_52_degrees".
                             // The names must also stay distinct after this replacement.
                             std::string name = param.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(ImageTracker, FindsNothingInFramesWithoutTheTarget) {
    DemoSceneOptions options;
    options.scenario = DemoScenario::Absent;
    const DemoScene scene(test::SamplePicture(), options);
    ImageTracker tracker;
    tracker.ActivateDataset(test::SampleDataset());
    for (int f = 0; f < 300; f += 25) {
        // A target that is not found still has its entry, with NO_POSE, so the list holds one
        // target in all twelve sampled frames.
        const FrameResult& result = tracker.ProcessFrame(scene.Render(f));
        ASSERT_EQ(result.targets.size(), 1u);
        EXPECT_EQ(result.targets[0].status, TargetStatus::NO_POSE) << "frame " << f;
    }
}

// Over a sequence that finds, follows, loses and finds the target again, the reports form one chain:
// a first report, then one report for each frame whose status differs from the frame before.
TEST(ImageTracker, ReportsEachStatusChangeExactlyOnce) {
    DemoSceneOptions options;
    options.scenario = DemoScenario::Tour;
    options.frameCount = 120;
    const DemoScene scene(test::SamplePicture(), options);
    ImageTracker tracker;
    tracker.ActivateDataset(test::SampleDataset());

    std::vector<StatusReport> reports;
    std::vector<TargetStatus> perFrame;
    // Covers the same 120 frames as frameCount, and in order, since both the tracker and the count
    // of changes rely on consecutive frames.
    for (int f = 0; f < 120; ++f) {
        const FrameResult& result = tracker.ProcessFrame(scene.Render(f));
        reports.insert(reports.end(), result.statusReports.begin(), result.statusReports.end());
        perFrame.push_back(result.targets[0].status);
    }
    // Starts at 1 for the first report, which comes even without a change. The statuses NO_POSE,
    // NO_POSE, DETECTED, TRACKED would give 1 + 2 = 3 reports.
    int changes = 1;
    for (std::size_t f = 1; f < perFrame.size(); ++f) changes += perFrame[f] != perFrame[f - 1];
    ASSERT_EQ(static_cast<int>(reports.size()), changes);
    EXPECT_EQ(reports[0].previous, TargetStatus::NO_POSE);
    EXPECT_EQ(reports[0].target, "Globe");
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].previous, reports[i - 1].current) << "report " << i;
        EXPECT_NE(reports[i].previous, reports[i].current) << "report " << i;
    }
    // The stretch away from the print is lost and found again.
    std::vector<TargetStatus> seen;
    for (const StatusReport& r : reports) seen.push_back(r.current);
    // Each search starts where the one before it ended, so the order shown, NO_POSE, shown again
    // is required, and a NO_POSE before the first find does not count as a loss.
    const auto shown = std::find_if(seen.begin(), seen.end(), [](TargetStatus s) { return IsShown(s); });
    ASSERT_NE(shown, seen.end());
    const auto lost = std::find(shown, seen.end(), TargetStatus::NO_POSE);
    ASSERT_NE(lost, seen.end());
    EXPECT_NE(std::find_if(lost, seen.end(), [](TargetStatus s) { return IsShown(s); }), seen.end());
}

// The distance grows with the declared width while the picture in the frame stays the same: at
// about 1.5 widths, 0.30 m gives 0.45 m and 40 m gives 60 m. The target is therefore still found,
// and only the info status tells that the scale is implausible.
TEST(ImageTracker, ReportsWrongScaleOnceForAnImplausibleWidth) {
    DemoSceneOptions options;
    options.scenario = DemoScenario::Tilt;
    const DemoScene scene(test::SamplePicture(), options);
    ImageTracker tracker;
    tracker.ActivateDataset(test::SampleDataset(40.0f));  // 40 m wide: the pose says it is ~60 m away
    std::vector<StatusReport> info;
    for (int f = 0; f < 10; ++f) {
        const FrameResult& result = tracker.ProcessFrame(scene.Render(f));
        info.insert(info.end(), result.infoReports.begin(), result.infoReports.end());
    }
    // One entry over ten frames means that the info status changed once and then held; a fall back
    // to NORMAL would add another.
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].previousInfo, TargetStatusInfo::NORMAL);
    EXPECT_EQ(info[0].currentInfo, TargetStatusInfo::WRONG_SCALE);
    EXPECT_TRUE(IsShown(info[0].current));
}

TEST(ImageTracker, SaysTooDarkForABlackPictureAndIgnoresAnInvalidOne) {
    ImageTracker tracker;
    tracker.ActivateDataset(test::SampleDataset());
    // An invalid picture yields no target entries at all, unlike a black one, which yields an
    // entry with NO_POSE. It must not use up the first status report either, because the loop
    // below still expects to collect it.
    EXPECT_TRUE(tracker.ProcessFrame(Image{}).targets.empty());
    std::vector<StatusReport> status, info;
    for (int f = 0; f < 5; ++f) {
        const FrameResult& result = tracker.ProcessFrame(Image::Create(640, 480, 1));
        status.insert(status.end(), result.statusReports.begin(), result.statusReports.end());
        info.insert(info.end(), result.infoReports.begin(), result.infoReports.end());
    }
    ASSERT_EQ(status.size(), 1u);  // the first report only: NO_POSE after NO_POSE
    EXPECT_EQ(status[0].current, TargetStatus::NO_POSE);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].currentInfo, TargetStatusInfo::TOO_DARK);
}

}  // namespace
}  // namespace globe::ar
