#pragma once
// Frame-to-reference tracking of a found target: the frame is warped into target coordinates with the
// previous homography, then optical flow against the reference's precomputed corners measures what is
// left of the motion. Registering against the reference, not the last frame, keeps the track from drifting.
#include "ar/internal/TrainedTarget.h"

#include <opencv2/core.hpp>

#include <vector>

namespace globe::ar {

struct TrackStep {
    cv::Matx33d homography;     // reference pixels to frame pixels
    int inliers = 0;
    int candidates = 0;         // reference corners that fell inside the frame
    double visibleShare = 0;    // share of the target's area inside the frame
    bool partial = false;       // placed by part of its outline only (a hand over the rest)
};

class RegistrationTracker {
public:
    // Registers `frame` (grey) against the target starting from `guess`. False when too few corners agree
    // (the target left the view, is hidden, or the guess was too far off); `out` is then unspecified.
    // For a blurred frame, `blurPixels` (a Gaussian sigma in frame pixels) blurs the reference as much, so
    // that the flow compares like with like.
    bool Track(const cv::Mat& frame, const TrainedTarget& target, const cv::Matx33d& guess, TrackStep& out,
               double blurPixels = 0);

    static constexpr int kMinInliers = 10;
    // Smaller than the window the reference pyramids were padded for, which is allowed and halves the cost.
    static constexpr int kTrackWindow = 15;
    // Frame pixels this bright may have been clipped by the camera.
    static constexpr int kClippedLevel = 250;

private:
    bool Step(const cv::Mat& frame, const TrainedTarget& target, const ReferenceLevel& level,
              const cv::Matx33d& guess, int flowLevels, double blurPixels, TrackStep& out, double& medianShift);

    cv::Mat warped, adjusted;
    std::vector<cv::Mat> adjustedPyramid;
    std::vector<cv::Point2f> levelPoints, flowed, referencePoints, framePoints;
    std::vector<unsigned char> status, mask;
    std::vector<float> errors, shifts;
};

}  // namespace globe::ar
