#pragma once
// Conversions between the tracker's plain pictures and OpenCV matrices.
#include "ar/Image.h"

#include <opencv2/core.hpp>

namespace globe::ar {

// A grey view or copy of the picture (a copy when it has colour). Empty for an invalid picture.
cv::Mat ToGray(const Image& image);
// A matrix sharing the picture's bytes, CV_8UC1/3/4. Empty for an invalid picture.
cv::Mat WrapImage(const Image& image);
// A copy of an 8-bit matrix of 1, 3 or 4 channels; an empty picture for anything else.
Image FromMat(const cv::Mat& mat);

}  // namespace globe::ar
