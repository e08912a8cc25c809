/*
 * Turns the globe picture into 3D points with descriptors once, then finds the pose in each frame
 * by matching against them. Entry i of points belongs to row i of descriptors, and Process relies
 * on that. Process changes neither, so each frame stands alone.
 */
#include "GlobePeer.h"

#include <opencv2/calib3d.hpp>

#include <cmath>

GlobePeer::GlobePeer(const cv::Mat& picture, double radius)
    : pictureOrb(cv::ORB::create(4000)), frameOrb(cv::ORB::create(1000)) {
    std::vector<cv::KeyPoint> keypoints;
    pictureOrb->detectAndCompute(picture, cv::noArray(), keypoints, descriptors);
    const double pi = 3.14159265358979;
    for (const cv::KeyPoint& k : keypoints) {
        // The half pixel addresses pixel centres. In a picture 2048 wide, x = 1023.5 gives
        // longitude 0, facing +z, and x = 1535.5 gives 90 degrees, facing +x.
        const double lon = ((k.pt.x + 0.5) / picture.cols * 2 - 1) * pi;
        const double lat = (0.5 - (k.pt.y + 0.5) / picture.rows) * pi;
        points.emplace_back(static_cast<float>(radius * std::cos(lat) * std::sin(lon)),
                            static_cast<float>(radius * std::sin(lat)),
                            static_cast<float>(radius * std::cos(lat) * std::cos(lon)));
    }
}

bool GlobePeer::Process(const cv::Mat& frame, const cv::Matx33d& camera, cv::Matx33d& rotation,
                        cv::Vec3d& centre) {
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat frameDescriptors;
    frameOrb->detectAndCompute(frame, cv::noArray(), keypoints, frameDescriptors);
    // Fewer than ten keypoints could never give the ten matches required below.
    if (keypoints.size() < 10 || descriptors.empty()) return false;
    std::vector<std::vector<cv::DMatch>> knn;
    matcher.knnMatch(frameDescriptors, descriptors, knn, 2);
    std::vector<cv::Point3f> object;
    std::vector<cv::Point2f> image;
    for (const auto& m : knn)
        if (m.size() == 2 && m[0].distance < 0.75f * m[1].distance) {
            object.push_back(points[static_cast<std::size_t>(m[0].trainIdx)]);
            image.push_back(keypoints[static_cast<std::size_t>(m[0].queryIdx)].pt);
        }
    if (object.size() < 10) return false;
    cv::Vec3d rvec, tvec;
    std::vector<int> inliers;
    if (!cv::solvePnPRansac(object, image, camera, cv::noArray(), rvec, tvec, false, 100, 8.0f, 0.99,
                            inliers))
        return false;
    // The negated comparison also rejects NaN. The outputs are written only after this last check.
    if (inliers.size() < 10 || !(tvec[2] > 0)) return false;
    cv::Rodrigues(rvec, rotation);
    centre = tvec;
    return true;
}
