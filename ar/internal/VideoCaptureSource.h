#pragma once
// A camera device (through V4L2) or a video file, read with OpenCV's VideoCapture. A camera is opened at
// the best mode it offers among 1280 x 720 and 640 x 480, raw or MJPEG: the largest that still runs at
// 25 frames per second or more (MJPEG where the raw mode is slower), and its description names the mode.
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
    void ChooseMode();
    std::string location;
    bool live;
    cv::VideoCapture capture;
    cv::Mat buffer;
    int width = 0, height = 0;
    double rate = 30;
    std::string mode;  // "1280x720 MJPG 30 fps" for cameras
};

}  // namespace globe::ar
