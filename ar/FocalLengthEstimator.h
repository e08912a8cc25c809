#pragma once
// Estimates a webcam's focal length from views of a tracked planar target, as plane-based calibration
// does: each view's homography (from the picture's corners in the frame) constrains the image of the
// absolute conic, and with square pixels, no skew and the principal point at the frame's centre two
// equations per view leave one unknown. Views seen square on say nothing; tilted ones determine it.
#include "ar/Pose.h"

#include <vector>

namespace globe::ar {

class FocalLengthEstimator {
public:
    FocalLengthEstimator(int frameWidth, int frameHeight);

    // One tracked view: the picture's corners in the frame and the picture's size in pixels. Views too
    // close to square-on to tell focal lengths apart are ignored. False when the view was not taken.
    bool AddView(const Corners& corners, int pictureWidth, int pictureHeight);
    int Views() const { return static_cast<int>(views.size()); }
    // True once at least `minViews` tilted views agree; `focal` is then in pixels.
    bool Estimate(float& focal, int minViews = 5) const;
    // The estimated camera (principal point at the centre); invalid while Estimate fails.
    CameraIntrinsics Intrinsics(int minViews = 5) const;

private:
    struct View {
        double a1, b1, a2, b2;  // a * (1 / f^2) + b = 0, in frame-width units
    };
    int width, height;
    std::vector<View> views;
};

}  // namespace globe::ar
