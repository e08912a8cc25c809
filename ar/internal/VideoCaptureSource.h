#pragma once
// A camera device (through V4L2) or a video file, read with OpenCV's VideoCapture.
#include "ar/CameraSource.h"

#include <opencv2/videoio.hpp>

namespace globe::ar {

class VideoCaptureSource final : public CameraSource {
public:
    // A device path ("/dev/video0") or index, or a video file when `live` is false.
    VideoCaptureSource(std::string location, bool live);

    bool Open() override;
    bool Read(Image& frame) override;
    int Width() const override { return width; }
    int Height() const override { return height; }
    double FrameRate() const override { return rate; }
    bool IsLive() const override { return live; }
    bool SetFocusMode(FocusMode mode) override;
    std::string Description() const override;

private:
    std::string location;
    bool live;
    cv::VideoCapture capture;
    cv::Mat buffer;
    int width = 0, height = 0;
    double rate = 30;
};

}  // namespace globe::ar
