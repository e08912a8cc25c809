#pragma once
// Finds a globe among a frame's features: descriptor matching against the features lifted onto the globe,
// PnP with RANSAC, and checks that the result is a real view of the ball (enough inliers, all on the side
// facing the camera, spread over the visible disc, a plausible size) before the registration verifies it
// against the picture.
#include "ar/internal/HammingMatcher.h"
#include "ar/internal/SphereRegistration.h"
#include "ar/internal/TrainedGlobe.h"

#include <opencv2/core.hpp>

#include <vector>

namespace globe::ar {

struct SphereDetection {
    SpherePose pose;
    int matches = 0;
    int inliers = 0;
};

class SphereDetector {
public:
    // False when the globe is not convincingly among the features; `out` is then unspecified.
    bool Detect(const std::vector<cv::KeyPoint>& keypoints, const cv::Mat& descriptors,
                const TrainedGlobe& globe, const cv::Matx33d& camera, cv::Size frame, SphereDetection& out);

    static constexpr int kMinInliers = 15;
    static constexpr int kMinEarlyView = 6;
    static constexpr int kEarlyStride = 3;

private:
    // Keeps the matches that one scaled orthographic view of the ball explains (a cheap four-point
    // RANSAC: image = A g + b with A two scaled rows of a rotation, the points on the side facing the
    // camera). Chance matches rarely agree on one, so most frames without the globe stop here, and the
    // perspective RANSAC that follows sees few outliers.
    void KeepOneView(const TrainedGlobe& globe, const std::vector<cv::KeyPoint>& keypoints);

    HammingMatcher matcher{0.8f, 80, 10.0f};
    std::vector<DescriptorMatch> matches, rest;
    cv::Mat sample, remainder;
    std::vector<cv::Point3f> object;
    std::vector<cv::Point2f> image, hull, inlierImage;
    std::vector<int> inliers, agreeing, best;
    unsigned random = 0x9e3779b9u;
};

}  // namespace globe::ar
