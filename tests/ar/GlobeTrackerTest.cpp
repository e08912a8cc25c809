// The printed globe tracked as a sphere, on rendered views of the pack's globe picture.
#include "ArFixtures.h"

#include "ar/GlobeScene.h"
#include "ar/ImageTracker.h"
#include "ar/internal/ImageConvert.h"
#include "ar/internal/SphereGeometry.h"

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace globe::ar {
namespace {

// OpenCV stores the matrix row by row, so the pose's nine numbers are taken as rows too.
cv::Matx33d Rotation(const Pose& p) {
    cv::Matx33d r;
    for (int i = 0; i < 9; ++i) r.val[i] = p.rotation[static_cast<std::size_t>(i)];
    return r;
}

// The transpose of a rotation is its inverse, so d is the single turn that leads from b to a, and
// its trace is 1 + 2 cos(angle). A quarter turn has trace 1, which gives acos(0) = 90 degrees.
// Rounding can push the cosine slightly past 1, where acos returns NaN; the clamp prevents that
// for equal rotations.
double AngleDegrees(const cv::Matx33d& a, const cv::Matx33d& b) {
    const cv::Matx33d d = a * b.t();
    return std::acos(std::clamp((d(0, 0) + d(1, 1) + d(2, 2) - 1) / 2, -1.0, 1.0)) * 180 / 3.14159265358979;
}

// The error is a share of the true distance: 1.02 m found for 1.00 m gives 0.02, the limit the
// tests use.
double DistanceError(const Pose& found, const Pose& truth) {
    return std::abs(found.Distance() / truth.Distance() - 1);
}

// Each call makes a new tracker with no memory of earlier frames. It gets the scene's own camera
// values, so a wrong focal length cannot show up as a pose error.
std::unique_ptr<ImageTracker> TrackerFor(const GlobeScene& scene) {
    auto tracker = std::make_unique<ImageTracker>();
    tracker->ActivateDataset(test::GlobeDataset());
    tracker->SetCameraIntrinsics(scene.Intrinsics());
    return tracker;
}

GlobeSceneOptions Options(GlobeScenario scenario, unsigned seed, int frames = 300) {
    GlobeSceneOptions o;
    o.scenario = scenario;
    o.seed = seed;
    o.frameCount = frames;
    return o;
}

TEST(GlobeTracker, FindsARenderedGlobeAtItsPoseWithinTwoDegreesAndTwoPercent) {
    // Without the picture every scene below would be meaningless, so the test stops here and
    // prints the path it tried.
    ASSERT_FALSE(test::GlobePicture().Empty()) << test::GlobePicturePath();
    const struct {
        GlobeScenario scenario;
        unsigned seed;
    } views[] = {{GlobeScenario::Orbit, 3},
                 {GlobeScenario::Above, 5},
                 {GlobeScenario::Far, 7},
                 {GlobeScenario::Close, 11},
                 {GlobeScenario::Glare, 13}};
    for (const auto& v : views) {
        const GlobeScene scene(test::GlobePicture(), Options(v.scenario, v.seed));
        const auto tracker = TrackerFor(scene);
        const std::string what(GlobeScenarioName(v.scenario));
        // As a camera held on the globe: found within the first few frames, at the pose of that frame.
        int frame = 0;
        for (; frame < 6; ++frame) {
            GlobeFrameTruth truth;
            const Image picture = scene.Render(frame, &truth);
            const TargetResult found = tracker->ProcessFrame(picture, frame / 30.0).targets.at(0);
            // Frames without a pose are tolerated up to the limit, and only the first shown pose
            // is compared. The break then leaves frame below 6; if the loop runs out, frame is 6
            // and the check after it reports the view as not found.
            if (!IsShown(found.status)) continue;
            EXPECT_TRUE(found.detected) << what;
            EXPECT_LT(AngleDegrees(Rotation(found.pose), Rotation(truth.pose)), 2.0) << what;
            EXPECT_LT(DistanceError(found.pose, truth.pose), 0.02) << what;
            break;
        }
        EXPECT_LT(frame, 6) << what << " not found";
    }
}

TEST(GlobeTracker, PoseFollowsTheGlobeFrameAxes) {
    // The reported pose must place the printed places where the picture has them: (0 N, 0 E) and the north
    // pole land where the rendered frame shows them.
    const GlobeScene scene(test::GlobePicture(), Options(GlobeScenario::Orbit, 3));
    GlobeFrameTruth truth;
    const Image frame = scene.Render(0, &truth);
    const auto tracker = TrackerFor(scene);
    const TargetResult found = tracker->ProcessFrame(frame).targets.at(0);
    ASSERT_TRUE(IsShown(found.status));
    const CameraIntrinsics k = scene.Intrinsics();
    // Both views share the camera and the radius and differ only in pose, so the gap between two
    // projected points comes from the pose error alone.
    SphereView seen, real;
    seen.camera = real.camera = cv::Matx33d(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1);
    // Half of the 0.30 m diameter the globe dataset was trained with.
    seen.radius = real.radius = 0.15;
    seen.rotation = Rotation(found.pose);
    real.rotation = Rotation(truth.pose);
    seen.centre = cv::Vec3d(found.pose.translation[0], found.pose.translation[1], found.pose.translation[2]);
    real.centre = cv::Vec3d(truth.pose.translation[0], truth.pose.translation[1], truth.pose.translation[2]);
    for (const cv::Vec3d& place :
         {GlobePoint(0, 0), GlobePoint(90, 0), GlobePoint(0, 90), GlobePoint(40, 116)}) {
        cv::Point2d a, b;
        ASSERT_TRUE(ProjectGlobePoint(seen, place, a));
        ASSERT_TRUE(ProjectGlobePoint(real, place, b));
        // An error in the axes, such as a mirrored or turned globe frame, would move these places
        // by far more than 3 pixels, even if the ball's outline still matched.
        EXPECT_LT(cv::norm(a - b), 3.0) << place;
    }
}

TEST(GlobeTracker, FollowsAQuarterTurnSpinOverThirtyFrames) {
    const GlobeScene scene(test::GlobePicture(), Options(GlobeScenario::SteadySpin, 2, 600));
    const auto tracker = TrackerFor(scene);
    cv::Matx33d first, last;
    for (int i = 0; i < 30; ++i) {
        GlobeFrameTruth truth;
        const Image frame = scene.Render(i, &truth);
        const TargetResult& t = tracker->ProcessFrame(frame, i / 30.0).targets.at(0);
        // Extended tracking does not count here: every frame must be measured. The assert ends the
        // test at the first miss, because the pose checks below need a pose.
        ASSERT_TRUE(t.status == TargetStatus::DETECTED || t.status == TargetStatus::TRACKED) << "frame " << i;
        EXPECT_EQ(t.detected, i == 0) << "frame " << i;  // followed, not found again
        EXPECT_LT(AngleDegrees(Rotation(t.pose), Rotation(truth.pose)), 2.0) << "frame " << i;
        EXPECT_LT(DistanceError(t.pose, truth.pose), 0.02) << "frame " << i;
        (i == 0 ? first : last) = Rotation(t.pose);
    }
    // 29 frames at 3 degrees each.
    EXPECT_NEAR(AngleDegrees(last, first), 87.0, 2.0);
}

// Every second of 60 frames is tried, 30 for each ball, and a single reported pose fails the test.
// The tracker looks for the real globe throughout, so this guards against matches that are too
// generous.
TEST(GlobeTracker, NeverReportsAPlainBallOrABallWithAnotherPicture) {
    for (const GlobeScenario scenario : {GlobeScenario::PlainBall, GlobeScenario::OtherBall}) {
        const GlobeScene scene(test::GlobePicture(), Options(scenario, 9, 60));
        const auto tracker = TrackerFor(scene);
        for (int i = 0; i < 60; i += 2) {
            const TargetResult& t = tracker->ProcessFrame(scene.Render(i)).targets.at(0);
            EXPECT_EQ(t.status, TargetStatus::NO_POSE) << GlobeScenarioName(scenario) << " frame " << i;
        }
    }
}

TEST(GlobeTracker, ABallThatLeftTheViewHasNoPoseTwoFramesLaterAndIsFoundAgainWhenItComesBack) {
    const GlobeScene scene(test::GlobePicture(), Options(GlobeScenario::Leave, 4, 120));
    const auto tracker = TrackerFor(scene);
    int goneFor = 0, goneFrames = 0, shownBefore = 0, foundAfter = 0;
    for (int i = 0; i < 120; ++i) {
        GlobeFrameTruth truth;
        const Image frame = scene.Render(i, &truth);
        const TargetResult& t = tracker->ProcessFrame(frame, i / 30.0).targets.at(0);
        // goneFor counts the frames in a row with nothing of the ball visible and falls back to 0
        // when it returns, while goneFrames keeps the total. If the ball is gone from frame 50,
        // goneFor is 3 at frame 52, the first one where a pose is forbidden.
        goneFor = truth.visibleShare == 0 ? goneFor + 1 : 0;
        goneFrames += goneFor > 0;
        if (goneFor > 2) {
            EXPECT_EQ(t.status, TargetStatus::NO_POSE) << "frame " << i << ": " << TargetStatusName(t.status);
        }
        if (goneFrames == 0) shownBefore += IsShown(t.status);
        // Only frames that report a new detection count, so this shows that the ball was found
        // again and not merely followed.
        if (goneFrames > 0 && goneFor == 0) foundAfter += t.detected;
    }
    // Makes sure the scene really hides the ball long enough; otherwise the check inside the loop
    // might never have run.
    ASSERT_GE(goneFrames, 10);
    EXPECT_GE(shownBefore, 10);
    EXPECT_GE(foundAfter, 1);
}

TEST(GlobeTracker, ALostBallStaysExtendedWhileItIsStillSeenWhereItWas) {
    const GlobeScene scene(test::GlobePicture(), Options(GlobeScenario::Orbit, 8, 300));
    const auto tracker = TrackerFor(scene);
    int frame = 0;
    // Frames 0 to 7 let the tracker settle. The loop leaves frame at 8, which is rendered next as
    // the last good view.
    for (; frame < 8; ++frame) tracker->ProcessFrame(scene.Render(frame), frame / 30.0);
    const TargetResult last = tracker->ProcessFrame(scene.Render(frame), frame / 30.0).targets.at(0);
    ASSERT_EQ(last.status, TargetStatus::TRACKED);
    // The same view smeared to a few blotches and drowned in noise: nothing left to register, but the ball
    // is still there.
    const cv::Mat next = WrapImage(scene.Render(frame + 1));
    cv::Mat coarse, smeared;
    // Averaging down to 32 by 24 cells and enlarging again removes the fine print but keeps the
    // ball's broad shape and shading in place.
    cv::resize(next, coarse, cv::Size(32, 24), 0, 0, cv::INTER_AREA);
    cv::resize(coarse, smeared, next.size(), 0, 0, cv::INTER_LINEAR);
    cv::Mat noise(smeared.size(), smeared.type());
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(50));
    smeared += noise;
    const TargetResult held = tracker->ProcessFrame(FromMat(smeared), (frame + 1) / 30.0).targets.at(0);
    EXPECT_EQ(held.status, TargetStatus::EXTENDED_TRACKED);
    // The held pose is the last measured one carried over, so it must match almost exactly; a new
    // measurement on such a blurred view would differ by more.
    EXPECT_LT(AngleDegrees(Rotation(held.pose), Rotation(last.pose)), 0.01);
    // Then a patterned wall where the ball was: nothing carries the pose any more.
    cv::Mat wall(smeared.size(), smeared.type());
    cv::randu(wall, cv::Scalar::all(40), cv::Scalar::all(220));
    EXPECT_EQ(tracker->ProcessFrame(FromMat(wall), (frame + 2) / 30.0).targets.at(0).status,
              TargetStatus::NO_POSE);
    // This is the same smeared picture that held the pose two frames earlier. Once the pose has
    // been dropped it must not return without a new detection, and this view has too little detail
    // for one.
    EXPECT_EQ(tracker->ProcessFrame(FromMat(smeared), (frame + 3) / 30.0).targets.at(0).status,
              TargetStatus::NO_POSE);
}

TEST(GlobeTracker, ADarkRoomIsReportedTooDark) {
    const GlobeScene scene(test::GlobePicture(), Options(GlobeScenario::PlainBall, 8, 300));
    const auto tracker = TrackerFor(scene);
    // Dividing by 8 brings even full white, 255, down to about 32. Only the status info is
    // checked, since the reason for the missing pose is what matters here.
    const cv::Mat dark = WrapImage(scene.Render(0)) / 8;
    EXPECT_EQ(tracker->ProcessFrame(FromMat(dark)).targets.at(0).info, TargetStatusInfo::TOO_DARK);
}

// Two datasets are active at once and share one list of indices. The index in each result must
// match the target's place in that list, because callers use it to look up the size and the kind.
TEST(GlobeTracker, GlobeTargetsComeAfterImageTargetsAndAreMarkedAsGlobes) {
    ImageTracker tracker;
    tracker.ActivateDataset(test::SampleDataset());
    tracker.ActivateDataset(test::GlobeDataset());
    ASSERT_EQ(tracker.TargetCount(), 2);
    EXPECT_FALSE(tracker.Target(0).globe);
    EXPECT_TRUE(tracker.Target(1).globe);
    EXPECT_FLOAT_EQ(tracker.Target(1).widthMetres, 0.30f);
    const FrameResult& r = tracker.ProcessFrame(Image::Create(640, 480, 3));
    ASSERT_EQ(r.targets.size(), 2u);
    EXPECT_EQ(r.targets[1].index, 1);
    EXPECT_EQ(r.targets[1].name, "Globe");
    // Every target's first frame is reported, the globe's too.
    EXPECT_EQ(r.statusReports.size(), 2u);
}

// Each vector is turned into a matrix, read back through the pose and turned into a matrix again.
// Matrices are compared because a half turn about an axis and about its opposite are the same
// rotation, so the signs of the components may differ. All cases are at most half a turn long: the
// last has length 2.93, below 3.14. A longer one would come back as the shorter turn the other way
// and fail the length check.
TEST(Pose, RotationVectorIsTheRodriguesVector) {
    const cv::Vec3d cases[] = {
        {0, 0, 0}, {1.5707963, 0, 0}, {0, 3.14159265, 0}, {0.3, -1.2, 2.1}, {2.2, 1.9, 0.4}};
    for (const cv::Vec3d& v : cases) {
        cv::Matx33d r;
        cv::Rodrigues(v, r);
        Pose pose;
        for (int i = 0; i < 9; ++i) pose.rotation[static_cast<std::size_t>(i)] = static_cast<float>(r.val[i]);
        const std::array<float, 3> got = pose.RotationVector();
        cv::Matx33d back;
        cv::Rodrigues(cv::Vec3d(got[0], got[1], got[2]), back);
        EXPECT_LT(AngleDegrees(back, r), 0.01) << v;
        // The length of the vector is the angle in radians, so this checks the amount of turn
        // separately from its axis.
        EXPECT_NEAR(std::hypot(got[0], got[1], got[2]), cv::norm(v), 1e-3) << v;
    }
}

}  // namespace
}  // namespace globe::ar
