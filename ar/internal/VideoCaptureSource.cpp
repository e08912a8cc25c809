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
    if (live) ChooseMode();
    width = static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH));
    height = static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT));
    const double fps = capture.get(cv::CAP_PROP_FPS);
    rate = fps > 1 && fps < 500 ? fps : 30;
    return true;
}

void VideoCaptureSource::ChooseMode() {
    struct Mode {
        int width, height;
        bool mjpeg;
    };
    constexpr Mode kModes[] = {{1280, 720, false}, {1280, 720, true}, {640, 480, false}, {640, 480, true}};
    const auto apply = [&](const Mode& m) {
        capture.set(cv::CAP_PROP_FOURCC, m.mjpeg ? cv::VideoWriter::fourcc('M', 'J', 'P', 'G')
                                                 : cv::VideoWriter::fourcc('Y', 'U', 'Y', 'V'));
        capture.set(cv::CAP_PROP_FRAME_WIDTH, m.width);
        capture.set(cv::CAP_PROP_FRAME_HEIGHT, m.height);
        capture.set(cv::CAP_PROP_FPS, 30);
        return static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH)) == m.width &&
               static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT)) == m.height;
    };
    const Mode* chosen = nullptr;
    for (const Mode& m : kModes) {
        if (!apply(m)) continue;
        const double fps = capture.get(cv::CAP_PROP_FPS);
        if (fps <= 0 || fps >= 25) {  // a driver that does not say is taken at its word
            chosen = &m;
            break;
        }
    }
    if (!chosen) apply(kModes[2]);
    // Keep the driver's queue short: the tracker wants the newest frame, not a backlog.
    capture.set(cv::CAP_PROP_BUFFERSIZE, 1);
    const int fourcc = static_cast<int>(capture.get(cv::CAP_PROP_FOURCC));
    const char code[5] = {static_cast<char>(fourcc & 255), static_cast<char>((fourcc >> 8) & 255),
                          static_cast<char>((fourcc >> 16) & 255), static_cast<char>((fourcc >> 24) & 255), 0};
    mode = std::to_string(static_cast<int>(capture.get(cv::CAP_PROP_FRAME_WIDTH))) + "x" +
           std::to_string(static_cast<int>(capture.get(cv::CAP_PROP_FRAME_HEIGHT))) + " " + code + " " +
           std::to_string(static_cast<int>(capture.get(cv::CAP_PROP_FPS) + 0.5)) + " fps";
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
    return (live ? "camera " : "video ") + location + (mode.empty() ? "" : " at " + mode);
}

}  // namespace globe::ar
