#pragma once
// The browser's camera (getUserMedia), asked for by the page before the program starts. The page's main
// thread draws each video frame into a canvas and writes its pixels straight into one of two buffers in the
// program's memory; Read, on the tracker's camera thread, waits for the next one and turns it into BGR
// there, so the main thread does no more than the canvas needs. Denied, absent or ended, it does not open,
// as a missing webcam does on the desktop.
#include "ar/CameraSource.h"

#include <cstdint>

namespace globe::ar {

class BrowserCameraSource final : public CameraSource {
public:
    ~BrowserCameraSource() override;

    bool Open() override;
    bool Read(Image& frame) override;
    int Width() const override { return width; }
    int Height() const override { return height; }
    double FrameRate() const override { return 30; }
    bool IsLive() const override { return true; }
    bool SetFocusMode(FocusMode mode) override { return mode == FocusMode::CONTINUOUS_AUTO; }
    std::string Description() const override;

    // True when the page holds a camera stream.
    static bool Available();

private:
    int width = 0, height = 0;
    std::int32_t lastFrame = 0;
    bool open = false;
};

}  // namespace globe::ar
