#include "ar/internal/VideoCaptureSource.h"

#include "ar/internal/ImageConvert.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>

namespace globe::ar {

VideoCaptureSource::VideoCaptureSource(std::string location_, bool live_) : location(std::move(location_)), live(live_) {}

bool VideoCaptureSource::Open() {
    const bool isIndex = !location.empty() && std::all_of(location.begin(), location.end(),
                                                          [](unsigned char c) { return std::isdigit(c); });
    const bool opened = live ? (isIndex ? capture.open(std::stoi(location), cv::CAP_V4L2)
                                        : capture.open(location, cv::CAP_V4L2))
                             : capture.open(location, cv::CAP_ANY);
    if (!opened || !capture.isOpened()) return false;
    if (live) {
        capture.set(cv::CAP_PROP_FRAME_WIDTH, 640);
        capture.set(cv::CAP_PROP_FRAME_HEIGHT, 480);
        // Keep the driver's queue short: the tracker wants the newest frame, not a backlog.
        capture.set(cv::CAP_PROP_BUFFERSIZE, 1);
    }
    width = static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH));
    height = static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT));
    const double fps = capture.get(cv::CAP_PROP_FPS);
    rate = fps > 1 && fps < 500 ? fps : 30;
    return true;
}

bool VideoCaptureSource::Read(Image& frame) {
    if (!capture.isOpened() || !capture.read(buffer) || buffer.empty()) return false;
    if (buffer.channels() == 1) cv::cvtColor(buffer, buffer, cv::COLOR_GRAY2BGR);
    frame = FromMat(buffer);
    width = buffer.cols;
    height = buffer.rows;
    return !frame.Empty();
}

bool VideoCaptureSource::SetFocusMode(FocusMode mode) {
    if (!live) return true;
    if (!capture.isOpened()) return false;
    switch (mode) {
        case FocusMode::NORMAL:
            return capture.set(cv::CAP_PROP_AUTOFOCUS, 0);
        case FocusMode::TRIGGER_AUTO:
            // V4L2 has no one-shot focus control in OpenCV; switching continuous focus off and on makes
            // the driver refocus once on most UVC cameras.
            return capture.set(cv::CAP_PROP_AUTOFOCUS, 0) && capture.set(cv::CAP_PROP_AUTOFOCUS, 1);
        case FocusMode::CONTINUOUS_AUTO:
            return capture.set(cv::CAP_PROP_AUTOFOCUS, 1);
    }
    return false;
}

std::string VideoCaptureSource::Description() const {
    return (live ? "camera " : "video ") + location;
}

}  // namespace globe::ar
