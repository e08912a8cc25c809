#include "ar/internal/ReadPicture.h"


#include <cstdlib>
#include <string>

namespace globe::ar {
namespace {

// OpenCV reads its limit once, at its first decode: set before that, unless the user set one.
void Limit() {
    static const bool once = [] {
        setenv("OPENCV_IO_MAX_IMAGE_PIXELS", std::to_string(kMaxPicturePixels).c_str(), 0);
        return true;
    }();
    (void)once;
}

}  // namespace

cv::Mat ReadPicture(const std::string& file, int flags) {
    Limit();
    try {
        return cv::imread(file, flags);
    } catch (const cv::Exception&) {
        return {};
    }
}

cv::Mat DecodePicture(const std::string& bytes, int flags) {
    Limit();
    if (bytes.empty()) return {};
    try {
        return cv::imdecode(cv::Mat(1, static_cast<int>(bytes.size()), CV_8U, const_cast<char*>(bytes.data())), flags);
    } catch (const cv::Exception&) {
        return {};
    }
}

}  // namespace globe::ar
