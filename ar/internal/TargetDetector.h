#pragma once
// Finds one trained target among a frame's features: descriptor matching, a robust homography
// (USAC MAGSAC), then checks that the result is a real view of the target before anyone sees it.
#include "ar/internal/HammingMatcher.h"
#include "ar/internal/TrainedTarget.h"

#include <opencv2/core.hpp>

#include <vector>

namespace globe::ar {

struct Detection {
    cv::Matx33d homography;  // reference pixels to frame pixels
    int matches = 0;
    int inliers = 0;
};

class TargetDetector {
public:
    // False when the target is not convincingly in the frame; `out` is then unspecified.
    bool Detect(const std::vector<cv::KeyPoint>& keypoints, const cv::Mat& descriptors, const TrainedTarget& target,
                cv::Size frame, Detection& out);

    static constexpr int kMinInliers = 15;

private:
    HammingMatcher matcher;
    std::vector<DescriptorMatch> matches;
    std::vector<cv::Point2f> from, to, inlierPoints, hull;
    std::vector<unsigned char> mask;
};

}  // namespace globe::ar
