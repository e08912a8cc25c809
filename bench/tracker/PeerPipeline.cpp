/*
 * Finds one known picture in single gray frames and reports where its corners lie. The constructor
 * extracts the picture's features once; Process then matches each frame against them and fits a
 * homography. Nothing is carried from frame to frame, so calls may come in any order.
 */
#include "PeerPipeline.h"

#include <opencv2/calib3d.hpp>

PeerPipeline::PeerPipeline(const cv::Mat& referenceGray) : orb(cv::ORB::create(1000)), referenceSize(referenceGray.size()) {
    orb->detectAndCompute(referenceGray, cv::noArray(), referenceKeypoints, referenceDescriptors);
}

bool PeerPipeline::Process(const cv::Mat& frameGray, std::array<cv::Point2f, 4>& corners) {
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    orb->detectAndCompute(frameGray, cv::noArray(), keypoints, descriptors);
    if (descriptors.empty() || referenceDescriptors.empty()) return false;
    std::vector<std::vector<cv::DMatch>> knn;
    matcher.knnMatch(referenceDescriptors, descriptors, knn, 2);
    std::vector<cv::Point2f> from, to;
    // Keeps clear winners only: with a second-best distance of 40, the best must be below 30.
    for (const auto& m : knn)
        if (m.size() == 2 && m[0].distance < 0.75f * m[1].distance) {
            from.push_back(referenceKeypoints[static_cast<std::size_t>(m[0].queryIdx)].pt);
            to.push_back(keypoints[static_cast<std::size_t>(m[0].trainIdx)].pt);
        }
    if (from.size() < 10) return false;
    std::vector<unsigned char> mask;
    const cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 3.0, mask);
    if (h.empty() || cv::countNonZero(mask) < 10) return false;
    const float w = static_cast<float>(referenceSize.width), hh = static_cast<float>(referenceSize.height);
    // Pixel centres have whole coordinates, so the picture's outer edge lies half a pixel beyond
    // them.
    const std::vector<cv::Point2f> edges{{-0.5f, -0.5f}, {w - 0.5f, -0.5f}, {w - 0.5f, hh - 0.5f}, {-0.5f, hh - 0.5f}};
    std::vector<cv::Point2f> projected;
    cv::perspectiveTransform(edges, projected, h);
    for (std::size_t i = 0; i < 4; ++i) corners[i] = projected[i];
    return true;
}
