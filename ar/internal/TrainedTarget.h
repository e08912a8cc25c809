#pragma once
// What training keeps of one image target: its features at several scales and simulated tilts, mapped
// back into reference-picture coordinates, and the reference picture at a few resolutions with corners
// for frame-to-reference registration.
#include "ar/Dataset.h"

#include <opencv2/core.hpp>

#include <array>
#include <string>
#include <vector>

namespace globe::ar {

// Optical-flow window and pyramid depth shared by the prebuilt reference pyramids and the tracker.
constexpr int kFlowWindow = 21;
constexpr int kFlowLevels = 3;

struct ReferenceLevel {
    float scale = 1;                  // this level's pixels per reference pixel
    cv::Mat image;                    // grey
    std::vector<cv::Mat> flowPyramid;  // prebuilt optical-flow pyramid of `image`
    std::vector<cv::Point2f> corners;  // well-textured points of `image`, away from its border
    cv::Scalar mean, stddev;
};

struct TrainedTarget {
    ImageTargetInfo info;
    cv::Size referenceSize;                // the reference picture, the coordinate system of the target
    std::array<cv::Point2f, 4> outline{};  // picture edges in reference pixels, clockwise from top-left
    cv::Mat descriptors;                   // ORB, one 32-byte row per feature
    std::vector<cv::Point2f> points;       // feature positions in reference pixels
    std::vector<ReferenceLevel> levels;    // level 0 is the reference picture itself
};

}  // namespace globe::ar
