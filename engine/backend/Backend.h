#pragma once
// The engine's one seam to the machine. The SDL backend serves the real program; the headless backend
// serves tests and tools with a fixed clock and scripted input.
#include "engine/core/Vector.h"
#include "engine/scene/FrameHost.h"

#include <string>

namespace globe {

class Engine;
class Texture;

// The frame loop's part (input, presenting, the clock) is FrameHost; the rest serves the program.
class Backend : public FrameHost {
public:
    // Called once before the first scene loads; false stops the start (a window that cannot open).
    virtual bool Start(Engine&) { return true; }
    virtual void Stop() {}

    // The device's language as a locale tag such as "zh-CN", "en-GB" or "fr-FR".
    virtual std::string DeviceLocale() = 0;
    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool NetworkReachable() = 0;
    // True when a camera can be opened (the camera permission of a phone).
    virtual bool CameraAvailable() = 0;
    virtual void SetScreenSleep(bool /*allowed*/) {}
    // Screen size in pixels.
    virtual Vector2 ScreenSize() = 0;
    // Reads the last finished frame into `out` (resized to it), rows bottom first: the renderer's frame
    // when one is installed, otherwise a black picture of the screen's size (the headless backend).
    virtual bool CaptureScreen(Texture& out);
};

}  // namespace globe
