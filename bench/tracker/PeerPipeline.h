#pragma once
// The peer: OpenCV's feature-homography tutorial run on every frame (ORB, brute-force Hamming k-NN, ratio
// test, RANSAC), with a minimal check of ten inliers before it counts as a detection.
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include <array>

class PeerPipeline {
public:
    explicit PeerPipeline(const cv::Mat& referenceGray);
    // True when the target is reported; corners then hold its picture corners in the frame.
    bool Process(const cv::Mat& frameGray, std::array<cv::Point2f, 4>& corners);

private:
    cv::Ptr<cv::ORB> orb;
    cv::BFMatcher matcher{cv::NORM_HAMMING};
    std::vector<cv::KeyPoint> referenceKeypoints;
    cv::Mat referenceDescriptors;
    cv::Size referenceSize;
};
