#include "ar/internal/SphereDetector.h"

#include "ar/internal/SphereGeometry.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace globe::ar {

bool SphereDetector::Detect(const std::vector<cv::KeyPoint>& keypoints, const cv::Mat& descriptors,
                            const TrainedGlobe& globe, const cv::Matx33d& camera, cv::Size frame,
                            SphereDetection& out) {
    matcher.Match(descriptors, globe.descriptors, globe.places, matches);
    out.matches = static_cast<int>(matches.size());
    if (out.matches < kMinInliers) return false;
    const double r = 0.5 * globe.info.widthMetres;
    object.clear();
    image.clear();
    for (const DescriptorMatch& m : matches) {
        const cv::Point3f& p = globe.points[static_cast<std::size_t>(m.train)];
        object.emplace_back(static_cast<float>(p.x * r), static_cast<float>(p.y * r),
                            static_cast<float>(p.z * r));
        image.push_back(keypoints[static_cast<std::size_t>(m.query)].pt);
    }
    cv::Vec3d rvec, tvec;
    inliers.clear();
    if (!cv::solvePnPRansac(object, image, camera, cv::noArray(), rvec, tvec, false, 600, 5.0f, 0.999,
                            inliers, cv::SOLVEPNP_AP3P))
        return false;
    out.inliers = static_cast<int>(inliers.size());
    if (out.inliers < kMinInliers) return false;
    std::vector<cv::Point3f> inlierObject;
    inlierImage.clear();
    for (int i : inliers) {
        inlierObject.push_back(object[static_cast<std::size_t>(i)]);
        inlierImage.push_back(image[static_cast<std::size_t>(i)]);
    }
    cv::solvePnPRefineLM(inlierObject, inlierImage, camera, cv::noArray(), rvec, tvec);
    if (!std::isfinite(tvec[2]) || cv::norm(tvec) < 1.05 * r || tvec[2] <= 0) return false;
    out.pose = PoseFromVectors(rvec, tvec);

    SphereView view;
    view.camera = camera;
    view.rotation = out.pose.rotation;
    view.centre = out.pose.centre;
    view.radius = r;
    cv::Point2d centre;
    double radius = 0;
    if (!ProjectedDisc(view, centre, radius) || radius < 12 || radius > 4 * (frame.width + frame.height))
        return false;

    // A mirrored or wrong solution puts matched points on the far side of the ball.
    int facingCamera = 0;
    for (const cv::Point3f& p : inlierObject) {
        const cv::Vec3d q = out.pose.rotation * cv::Vec3d(p.x, p.y, p.z) + out.pose.centre;
        const cv::Vec3d normal = out.pose.rotation * cv::Vec3d(p.x, p.y, p.z) / r;
        if (-normal.dot(q) / cv::norm(q) > 0.1) ++facingCamera;
    }
    if (facingCamera * 10 < out.inliers * 9) return false;

    // Chance agreements gather on a patch; a real view spreads its inliers over the visible disc.
    cv::convexHull(inlierImage, hull);
    const std::vector<cv::Point2f> outline = Silhouette(view);
    const double visibleArea =
        3.14159265 * radius * radius * std::max(0.05, ShareOfDiscInside(outline, frame));
    return cv::contourArea(hull) >= 0.08 * visibleArea;
}

}  // namespace globe::ar
