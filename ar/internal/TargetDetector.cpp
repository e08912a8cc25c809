#include "ar/internal/TargetDetector.h"

#include "ar/internal/QuadGeometry.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace globe::ar {

bool TargetDetector::Detect(const std::vector<cv::KeyPoint>& keypoints, const cv::Mat& descriptors,
                            const TrainedTarget& target, cv::Size frame, Detection& out) {
    matcher.Match(descriptors, target.descriptors, target.points, matches);
    out.matches = static_cast<int>(matches.size());
    if (out.matches < kMinInliers) return false;
    from.clear();
    to.clear();
    for (const DescriptorMatch& m : matches) {
        from.push_back(target.points[static_cast<std::size_t>(m.train)]);
        to.push_back(keypoints[static_cast<std::size_t>(m.query)].pt);
    }
    // Matches of a target that is not in the frame agree on no homography. Plain USAC says so several times
    // faster than MAGSAC, which then only runs where there may be a view to fit accurately.
    const cv::Mat quick = cv::findHomography(from, to, cv::USAC_DEFAULT, 4.0, mask, 2000, 0.995);
    if (quick.empty() || cv::countNonZero(mask) < kMinInliers * 2 / 3) return false;
    const cv::Mat h = cv::findHomography(from, to, cv::USAC_MAGSAC, 4.0, mask, 2000, 0.995);
    if (h.empty()) return false;
    out.homography = cv::Matx33d(h);
    out.inliers = cv::countNonZero(mask);
    if (out.inliers < kMinInliers) return false;

    // Random matches can agree on a homography through a small patch; a real view spreads its inliers.
    inlierPoints.clear();
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) inlierPoints.push_back(from[i]);
    cv::convexHull(inlierPoints, hull);
    const double spread = cv::contourArea(hull) / target.referenceSize.area();
    if (spread < 0.04) return false;

    const Quad quad = ProjectQuad(out.homography, target.outline);
    return IsPlausibleQuad(quad, frame, 900.0);
}

}  // namespace globe::ar
