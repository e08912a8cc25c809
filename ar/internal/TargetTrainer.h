#pragma once
// Training of one image target: the reference picture, its features at the scales and tilts a camera
// sees it under, and the registration levels used by frame-to-reference tracking.
#include "ar/internal/TrainedTarget.h"

#include <string>

namespace globe::ar {

namespace TargetTrainer {

// Longest side of the reference picture; larger pictures are shrunk to it.
constexpr int kReferenceMaxSide = 640;

// Describes every training parameter, so that a cache made with other parameters is never reused.
std::string ParameterKey();

// The grey reference picture for a decoded picture of any supported channel count. Empty for an empty one.
cv::Mat MakeReference(const cv::Mat& picture);

// Fills target.descriptors and target.points from the reference picture.
void TrainFeatures(const cv::Mat& reference, TrainedTarget& target);

// Fills referenceSize, outline and levels. Everything else in `target` is left alone.
void BuildLevels(const cv::Mat& reference, TrainedTarget& target);

}  // namespace TargetTrainer
}  // namespace globe::ar
