#pragma once
// Follows a found globe from frame to frame by registering the frame against the picture on the ball: the
// ball is rendered at the predicted pose (only where it is, at a resolution that keeps the work small),
// corners of that rendering are followed into the frame by optical flow, and the pose comes from those
// globe points by robust PnP. Registering against the picture rather than the last frame does not drift,
// and it holds while the ball spins, because every frame is compared with what the ball should look like.
#include "ar/internal/TrainedGlobe.h"

#include <opencv2/core.hpp>

#include <vector>

namespace globe::ar {

// The globe frame (metres) to camera: p = rotation * q + centre.
struct SpherePose {
    cv::Matx33d rotation = cv::Matx33d::eye();
    cv::Vec3d centre{0, 0, 1};
};

struct SphereStep {
    SpherePose pose;
    int inliers = 0;
    int candidates = 0;       // rendered corners followed into the frame
    double visibleShare = 0;  // share of the ball's outline inside the frame
    double agreement = -1;    // correlation of the rendering with the frame (when asked to verify)
};

class SphereRegistration {
public:
    // Registers `frame` (grey) starting from `guess`. With `verify` the result must also look like the
    // picture (the rendering at the found pose correlates with the frame), as a new detection must. False
    // when too few points agree or the ball is not in the frame; `out` is then unspecified.
    bool Track(const cv::Mat& frame, const TrainedGlobe& globe, const cv::Matx33d& camera,
               const SpherePose& guess, bool verify, SphereStep& out);

    static constexpr int kMinInliers = 12;
    static constexpr double kMinAgreement = 0.3;

private:
    bool Step(const cv::Mat& frame, const TrainedGlobe& globe, const cv::Matx33d& camera,
              const SpherePose& guess, int flowLevels, bool measureAgreement, SphereStep& out,
              double& medianShift);

    cv::Mat work, rendered, map, facing, inner, renderedDetail, workDetail;
    std::vector<cv::Point2f> corners, flowed;
    std::vector<cv::Point3f> object;
    std::vector<cv::Point2f> image;
    std::vector<unsigned char> status;
    std::vector<float> errors, shifts;
    std::vector<int> inlierIndices;
};

// Rotation and centre for a Rodrigues vector and a translation, and back.
SpherePose PoseFromVectors(const cv::Vec3d& rvec, const cv::Vec3d& tvec);
cv::Vec3d RotationVector(const cv::Matx33d& rotation);

}  // namespace globe::ar
