#pragma once
// Finds plain targets by their outline: a card with a logo and a word has too few corners for feature
// matching at 80 to 150 pixels wide, but its edge against the table is a clear quadrilateral. Candidate
// quadrilaterals of the frame's edges are tried in each of their four turns against the target's own
// picture, and only one that looks like it cell by cell is kept; registration then has the last word.
#include "ar/internal/TrainedTarget.h"

#include <opencv2/core.hpp>

#include <array>
#include <functional>
#include <vector>

namespace globe::ar {

class OutlineDetector {
public:
    // Finds the frame's candidate outlines; call once per searched frame (grey) before Detect. The frame's
    // edges, the dearest source, are only searched with `withEdges`; bright paper on its table always.
    // With the frame's `colour` (8-bit, 3 or 4 channels), white paper is also told from a coloured table
    // as bright as it.
    void Prepare(const cv::Mat& frame, bool withEdges = true, const cv::Mat& colour = {});
    // False when no candidate outline looks like the target; `homography` maps reference to frame pixels,
    // `blurPixels` is the blur (a Gaussian sigma in frame pixels) at which the target looked like itself.
    bool Detect(const cv::Mat& frame, const TrainedTarget& target, cv::Matx33d& homography, double& blurPixels) const;

    static constexpr double kMinEvidence = 0.6;

private:
    std::vector<std::array<cv::Point2f, 4>> candidates;
    std::vector<cv::Mat> thumbnails;  // one per candidate
    // `fullImage` gives the full-resolution picture of a region of the frame.
    void FindPaper(const cv::Mat& halfImage, const std::function<const cv::Mat&(cv::Rect)>& fullImage, double threshold,
                   double maxArea);

    cv::Mat smoothed, half, edges, local, bright, patch, halfColour, white, whiteHalf;
    std::vector<std::pair<double, std::array<cv::Point2f, 4>>> found;
    std::vector<std::vector<cv::Point>> contours, blobContours;
};

}  // namespace globe::ar
