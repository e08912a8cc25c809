#pragma once
// A camera device (through V4L2) or a video file, read by the video module (ar/internal/VideoModule.h),
// which is opened on the first such source. A camera's description names the mode it runs at.
#include "ar/CameraSource.h"
#include "ar/internal/VideoModule.h"

namespace globe::ar {

// Opens the video module on the calling thread unless it is open already (or being opened, then it waits).
void LoadVideoModule();

class VideoCaptureSource final : public CameraSource {
public:
    // A device path ("/dev/video0") or index, or a video file when `live` is false.
    VideoCaptureSource(std::string location, bool live);
    ~VideoCaptureSource() override;
    VideoCaptureSource(const VideoCaptureSource&) = delete;
    VideoCaptureSource& operator=(const VideoCaptureSource&) = delete;

    bool Open() override;
    bool Read(Image& frame) override;
    int Width() const override { return width; }
    int Height() const override { return height; }
    double FrameRate() const override { return rate; }
    bool IsLive() const override { return live; }
    bool SetFocusMode(FocusMode mode) override;
    std::string Description() const override;

private:
    void Close();
    std::string location;
    bool live;
    GlobeVideo* video = nullptr;
    int width = 0, height = 0;
    double rate = 30;
    std::string mode;     // "1280x720 MJPG 30 fps" for cameras
    std::string problem;  // why the video module could not be opened
};

}  // namespace globe::ar
