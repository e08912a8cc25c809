// A hand over the print and the print leaving the view, on generated sequences of a print on a table.
#include "ArFixtures.h"

#include "ar/ImageTracker.h"
#include "ar/RandomScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace globe::ar {
namespace {

RandomSceneOptions Sequence(SceneCondition condition, unsigned seed, int frames) {
    RandomSceneOptions options;
    options.seed = seed;
    options.condition = condition;
    options.frameCount = frames;
    return options;
}

TEST(ImageTrackerOcclusion, AHandOverHalfThePrintLeavesItTrackedWithoutNewDetections) {
    const RandomScene scene(test::SamplePicture(), Sequence(SceneCondition::Hand, 13, 90));
    ImageTracker tracker;
    tracker.ActivateDataset(test::SampleDataset());
    tracker.SetCameraIntrinsics(scene.Intrinsics());
    double mostCovered = 0;
    int detections = 0, coveredFrames = 0;
    for (int f = 0; f < 90; ++f) {
        SceneTruth truth;
        const Image frame = scene.Render(f, &truth);
        const TargetResult& t = tracker.ProcessFrame(frame).targets[0];
        detections += t.detected;
        if (f == 0) continue;
        mostCovered = std::max(mostCovered, truth.coveredShare);
        if (truth.coveredShare < 0.2 || truth.visibleShare < 0.95) continue;
        ++coveredFrames;
        // Up to nearly half covered, registration goes on with the visible part; beyond, the surface
        // around the print may carry it for a moment.
        if (truth.coveredShare <= 0.45) {
            EXPECT_TRUE(t.status == TargetStatus::TRACKED || t.status == TargetStatus::LIMITED)
                << "frame " << f << " covered " << truth.coveredShare << ": " << TargetStatusName(t.status);
        } else {
            EXPECT_TRUE(IsShown(t.status)) << "frame " << f << " covered " << truth.coveredShare;
        }
        EXPECT_LT(test::MeanCornerError(t.corners, truth.corners), 2.0) << "frame " << f;
    }
    ASSERT_GE(mostCovered, 0.4);  // the fixture really covers about half of the print
    ASSERT_GE(coveredFrames, 20);
    EXPECT_EQ(detections, 1);  // found once, then followed: never lost and found again
}

class ImageTrackerLoss : public ::testing::TestWithParam<SceneCondition> {};

TEST_P(ImageTrackerLoss, APrintThatLeftTheViewIsNotShownTwoFramesLater) {
    const RandomScene scene(test::SamplePicture(), Sequence(GetParam(), 6, 120));
    ImageTracker tracker;
    tracker.ActivateDataset(test::SampleDataset());
    tracker.SetCameraIntrinsics(scene.Intrinsics());
    int goneFor = 0, goneFrames = 0, shownBeforeGone = 0, shownAfterReturn = 0;
    for (int f = 0; f < 120; ++f) {
        SceneTruth truth;
        const Image frame = scene.Render(f, &truth);
        const TargetResult& t = tracker.ProcessFrame(frame).targets[0];
        goneFor = truth.gone ? goneFor + 1 : 0;
        goneFrames += truth.gone;
        if (!goneFrames) shownBeforeGone += IsShown(t.status);
        if (goneFrames && !truth.gone) shownAfterReturn += IsShown(t.status);
        if (goneFor > 2) {
            EXPECT_FALSE(IsShown(t.status)) << "frame " << f << ": " << TargetStatusName(t.status);
        }
    }
    ASSERT_GE(goneFrames, 10);
    EXPECT_GE(shownBeforeGone, 10);
    EXPECT_GE(shownAfterReturn, 5);  // and it is found again when it comes back
}

INSTANTIATE_TEST_SUITE_P(CameraSwingsAwayOrPrintIsLifted, ImageTrackerLoss,
                         ::testing::Values(SceneCondition::Leave, SceneCondition::Lifted),
                         [](const auto& param) { return std::string(SceneConditionName(param.param)); });

}  // namespace
}  // namespace globe::ar
