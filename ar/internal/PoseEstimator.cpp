/*
 * Finds the rotation and translation, in metres, of a flat rectangle of known size by pairing its
 * four corners with their pixels and running OpenCV's planar solver. The result is copied out only
 * after each check has passed.
 */
#include "ar/internal/PoseEstimator.h"

#include <opencv2/calib3d.hpp>

#include <cmath>

namespace globe::ar {

bool EstimatePose(const Corners& corners, float widthMetres, float heightMetres, const CameraIntrinsics& camera,
                  Pose& pose) {
    // Written as !(x > 0) so that a NaN size is refused as well.
    if (!camera.Valid() || !(widthMetres > 0) || !(heightMetres > 0)) return false;
    const float hw = 0.5f * widthMetres, hh = 0.5f * heightMetres;
    // Target frame: x right, y up, z toward the viewer, in the order of the corners.
    const std::vector<cv::Point3f> object{{-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, {-hw, -hh, 0}};
    std::vector<cv::Point2f> image;
    for (const Point2& c : corners) image.emplace_back(c.x, c.y);
    const cv::Matx33d k(camera.fx, 0, camera.cx, 0, camera.fy, camera.cy, 0, 0, 1);
    cv::Vec3d rvec, tvec;
    if (!cv::solvePnP(object, image, k, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE)) return false;
    if (!std::isfinite(tvec[2]) || tvec[2] <= 0) return false;
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    // The rotation is stored row by row: r(1, 2) goes to rotation[5].
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) pose.rotation[static_cast<std::size_t>(i * 3 + j)] = static_cast<float>(r(i, j));
        pose.translation[static_cast<std::size_t>(i)] = static_cast<float>(tvec[i]);
    }
    return true;
}

}  // namespace globe::ar
