/*
 * Checks that a tracker told about radial lens distortion reports corners where they appear in the
 * distorted frames. RandomScene draws pinhole frames with true corners; ThroughLens bends the
 * frames and Distort moves the corners by the same model, so both end up in the same pixel
 * coordinates. Two trackers see the same frames, one with the lens coefficients and one without,
 * and the error of the second proves that the distortion is large enough to matter.
 */
#include "ArFixtures.h"

#include "ar/ImageTracker.h"
#include "ar/RandomScene.h"
#include "ar/internal/ImageConvert.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace globe::ar {
namespace {

// Works on coordinates relative to the optical centre and divided by the focal length, then
// returns to pixels. With k1 = -0.3, k2 = 0.08 and r2 = 0.25 the factor is 1 - 0.075 + 0.005 =
// 0.93, which pulls the point 7 % towards the centre.
Point2 Distort(Point2 p, const CameraIntrinsics& k) {
    const double x = (p.x - k.cx) / k.fx, y = (p.y - k.cy) / k.fy, r2 = x * x + y * y;
    const double f = 1 + k.k1 * r2 + k.k2 * r2 * r2;
    return {static_cast<float>(x * f * k.fx + k.cx), static_cast<float>(y * f * k.fy + k.cy)};
}

// The frame a camera with this lens would have given: each pixel looks up where its ray meets the
// undistorted picture.
Image ThroughLens(const Image& frame, const CameraIntrinsics& k) {
    // Filled row by row, because the maps below find the entry of a pixel at y * width + x.
    std::vector<cv::Point2f> pixels, sources;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) pixels.emplace_back(static_cast<float>(x), static_cast<float>(y));
    const cv::Matx33d m(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1);
    // The inverse of the radial model is found by iteration, here with at most 50 steps. Passing m
    // a second time returns the results in pixels; without it they would be normalised
    // coordinates, useless as a remap table.
    cv::undistortPoints(pixels, sources, m, cv::Vec4d(k.k1, k.k2, 0, 0), cv::noArray(), m,
                        cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 50, 1e-8));
    cv::Mat mapX(frame.height, frame.width, CV_32F), mapY(frame.height, frame.width, CV_32F);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            mapX.at<float>(y, x) = sources[static_cast<std::size_t>(y * frame.width + x)].x;
            mapY.at<float>(y, x) = sources[static_cast<std::size_t>(y * frame.width + x)].y;
        }
    cv::Mat out;
    // With a factor below 1 the outer pixels look up points beyond the drawn picture, and these
    // take the nearest border pixel instead of black.
    cv::remap(WrapImage(frame), out, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return FromMat(out);
}

TEST(ImageTrackerLens, ADistortedCameraIsTrackedWithCornersWhereTheyAppearInItsFrames) {
    RandomSceneOptions options;
    options.seed = 2;
    options.minWidthPixels = options.maxWidthPixels = 380;  // a large print reaches out where the lens bends
    const RandomScene scene(test::SamplePicture(), options);
    CameraIntrinsics lens = scene.Intrinsics();
    lens.k1 = -0.3f;
    lens.k2 = 0.08f;
    CameraIntrinsics pinhole = lens;
    pinhole.k1 = pinhole.k2 = 0;

    ImageTracker withLens, withoutLens;
    withLens.ActivateDataset(test::SampleDataset());
    withoutLens.ActivateDataset(test::SampleDataset());
    withLens.SetCameraIntrinsics(lens);
    withoutLens.SetCameraIntrinsics(pinhole);
    double worstWith = 0, worstWithout = 0;
    for (int f = 0; f < 6; ++f) {
        SceneTruth truth;
        const Image frame = ThroughLens(scene.Render(f * 20, &truth), lens);
        const TargetResult with = withLens.ProcessFrame(frame).targets[0];
        const TargetResult without = withoutLens.ProcessFrame(frame).targets[0];
        // Only the tracker that knows the lens has to show the target in every frame; the other
        // may lose it.
        ASSERT_TRUE(IsShown(with.status)) << "frame " << f * 20;
        double errorWith = 0, errorWithout = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const Point2 seen = Distort(truth.corners[c], lens);
            errorWith += std::hypot(with.corners[c].x - seen.x, with.corners[c].y - seen.y) / 4;
            errorWithout += std::hypot(without.corners[c].x - seen.x, without.corners[c].y - seen.y) / 4;
        }
        worstWith = std::max(worstWith, errorWith);
        // Corners count only while the target is shown. If it never were, worstWithout would stay
        // 0 and the last check would fail.
        if (IsShown(without.status)) worstWithout = std::max(worstWithout, errorWithout);
    }
    EXPECT_LT(worstWith, 2.5) << "mean corner error in the worst frame; " << worstWithout << " without the lens";
    EXPECT_GT(worstWithout, 3.0) << worstWithout;  // the lens matters here: a pinhole model puts the corners off
}

}  // namespace
}  // namespace globe::ar
