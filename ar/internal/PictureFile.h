#pragma once
// PNG and JPEG pictures read into OpenCV matrices through libpng and libjpeg-turbo, so that the tracker
// needs none of OpenCV's picture-file library (and the many libraries it pulls in).
#include <opencv2/core.hpp>

#include <cstdint>
#include <span>
#include <string>

namespace globe::ar {

// 8-bit BGR (or grey when `gray`); empty for bytes that are neither PNG nor JPEG, damaged or cut short.
cv::Mat DecodePicture(std::span<const std::uint8_t> bytes, bool gray);
// The same from a file; empty when it cannot be read.
cv::Mat ReadPicture(const std::string& path, bool gray);

}  // namespace globe::ar
