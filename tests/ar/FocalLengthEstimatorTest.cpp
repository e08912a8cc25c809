/*
 * Checks that a camera's focal length can be recovered from the corners of a flat target seen at a
 * slant. Views are added one by one together with the picture's size, and Estimate then answers or
 * refuses. The first test feeds exact corners, the second those the tracker found, and the third
 * views that carry no information.
 */
#include "ArFixtures.h"

#include "ar/FocalLengthEstimator.h"
#include "ar/ImageTracker.h"
#include "ar/RandomScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace globe::ar {
namespace {

RandomSceneOptions TiltedViews(float focal) {
    RandomSceneOptions options;
    options.seed = 11;
    options.condition = SceneCondition::Tilt;
    options.frameCount = 60;
    options.focalPixels = focal;
    return options;
}

TEST(FocalLengthEstimator, FindsTheFocalLengthOfExactViewsForSeveralCameras) {
    for (const float focal : {420.0f, 554.0f, 900.0f}) {
        const RandomScene scene(test::SamplePicture(), TiltedViews(focal));
        FocalLengthEstimator estimator(640, 480);
        for (int f = 0; f < 60; f += 6) {
            SceneTruth truth;
            scene.Render(f, &truth);
            // Every sixth of 60 frames gives ten views.
            estimator.AddView(truth.corners, test::SamplePicture().width, test::SamplePicture().height);
        }
        float estimated = 0;
        ASSERT_TRUE(estimator.Estimate(estimated)) << focal;
        EXPECT_NEAR(estimated, focal, 0.002 * focal);
    }
}

TEST(FocalLengthEstimator, EstimatesWithinThreePercentFromTrackedViewsOfAnUnknownCamera) {
    const float focal = 700;  // neither the tracker's assumed 60 degree camera nor the bench's
    const RandomScene scene(test::SamplePicture(), TiltedViews(focal));
    ImageTracker tracker;
    tracker.ActivateDataset(test::SampleDataset());
    FocalLengthEstimator estimator(640, 480);
    int tracked = 0;
    for (int f = 0; f < 60; ++f) {
        const TargetResult& t = tracker.ProcessFrame(scene.Render(f)).targets[0];
        // At most 20 frames pass this filter, and the test needs ten of them.
        if (t.status != TargetStatus::TRACKED || f % 3) continue;
        ++tracked;
        estimator.AddView(t.corners, test::SamplePicture().width, test::SamplePicture().height);
    }
    ASSERT_GE(tracked, 10);
    float estimated = 0;
    ASSERT_TRUE(estimator.Estimate(estimated));
    EXPECT_NEAR(estimated, focal, 0.03 * focal);
    // The centre of 640 columns numbered from 0 is (640 - 1) / 2 = 319.5.
    EXPECT_NEAR(estimator.Intrinsics().cx, 319.5f, 1e-3f);
}

TEST(FocalLengthEstimator, IgnoresViewsSeenSquareOn) {
    FocalLengthEstimator estimator(640, 480);
    // A 400 by 300 rectangle has the picture's own 4:3 shape, with no foreshortening, so every
    // focal length fits it equally well.
    const Corners square{{{120, 90}, {520, 90}, {520, 390}, {120, 390}}};
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(estimator.AddView(square, 800, 600));
    float estimated = 0;
    EXPECT_FALSE(estimator.Estimate(estimated));
    EXPECT_FALSE(estimator.Intrinsics().Valid());
    EXPECT_FALSE(estimator.AddView(square, 0, 600));
}

}  // namespace
}  // namespace globe::ar
