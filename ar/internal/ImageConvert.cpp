/*
 * Converts between Image and cv::Mat. Wrapping shares the pixels, while FromMat copies them.
 */
#include "ar/internal/ImageConvert.h"

#include <opencv2/imgproc.hpp>

namespace globe::ar {

cv::Mat WrapImage(const Image& image) {
    if (!image.Valid()) return {};
    // No pixels are copied, so the image must outlive the result, and writing through it would
    // change a const image.
    return cv::Mat(image.height, image.width, CV_8UC(image.channels), const_cast<std::uint8_t*>(image.Row(0)),
                   static_cast<std::size_t>(image.stride));
}

cv::Mat ToGray(const Image& image) {
    cv::Mat wrapped = WrapImage(image);
    // A one-channel image comes back as the shared wrapper, not a copy.
    if (wrapped.empty() || image.channels == 1) return wrapped;
    cv::Mat gray;
    cv::cvtColor(wrapped, gray, image.channels == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGRA2GRAY);
    return gray;
}

Image FromMat(const cv::Mat& mat) {
    if (mat.empty() || mat.depth() != CV_8U || (mat.channels() != 1 && mat.channels() != 3 && mat.channels() != 4))
        return {};
    Image image = Image::Create(mat.cols, mat.rows, mat.channels());
    // Size and type match `mat`, so copyTo fills the image's own buffer instead of allocating
    // another.
    cv::Mat target(mat.rows, mat.cols, mat.type(), image.Row(0), static_cast<std::size_t>(image.stride));
    mat.copyTo(target);
    return image;
}

}  // namespace globe::ar
