#pragma once
// The tracker's picture decoding (frames from a folder, dataset pictures) within a memory budget: a
// PNG, JPEG, BMP or PNM picture whose header claims more than kMaxPicturePixels, a damaged one or one of
// any other kind reads as empty, never as an exception (OpenCV throws on a header that claims too much).
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <string>

namespace globe::ar {

inline constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

cv::Mat ReadPicture(const std::string& file, int flags);
cv::Mat DecodePicture(const std::string& bytes, int flags);

}  // namespace globe::ar
