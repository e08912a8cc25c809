#pragma once
// Carries a lost target's homography through the surface it lies on: corners of the table around and on
// the print, taken in the last frame where the target was registered, are followed by optical flow from
// frame to frame. While they agree on one plane motion, the print (lying on that plane) moved with them.
#include "ar/internal/QuadGeometry.h"

#include <opencv2/core.hpp>

#include <vector>

namespace globe::ar {

class SurfaceCarrier {
public:
    // Picks surface corners of `frame` (grey) around and on the target's outline `quad`.
    void Start(const cv::Mat& frame, const Quad& quad);
    // Follows the corners from `previous` into `frame`. False when too few of them agree on one homography
    // (a plain surface, a fast swing, the camera pointed elsewhere); `motion` maps previous to frame pixels.
    bool Follow(const cv::Mat& previous, const cv::Mat& frame, cv::Matx33d& motion);
    void Stop() { points.clear(); }
    bool Active() const { return !points.empty(); }

    static constexpr int kMinAgreeing = 15;

private:
    std::vector<cv::Point2f> points, next;
    std::vector<unsigned char> status, mask;
    std::vector<float> errors;
};

// Share of the textured cells of the target, where `homography` puts them inside the frame, that look like
// the reference there (normalised cross-correlation). Covered, lifted or misplaced targets score low.
// `cells` receives how many textured cells were inside the frame. For a blurred frame, `blurPixels` is
// the blur's Gaussian sigma in frame pixels, and the reference is blurred as much before comparing.
// `layout`, if given, receives the correlation of all the cells' means with the reference's (1 when the
// picture is too plain or too little of it is inside the frame to tell).
double TargetEvidence(const cv::Mat& frame, const struct TrainedTarget& target, const cv::Matx33d& homography,
                      int& cells, double blurPixels = 0, double* layout = nullptr);

}  // namespace globe::ar
