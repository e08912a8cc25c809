#pragma once
// The engine's one seam to the machine. The SDL backend serves the real program; the headless backend
// serves tests and tools with a fixed clock and scripted input.
#include "engine/core/Vector.h"

#include <string>

namespace globe {

class Engine;
class Texture;

class Backend {
public:
    virtual ~Backend() = default;
    // Called once when the engine starts; false stops the start (a window that cannot open).
    virtual bool Start(Engine&) { return true; }
    virtual void Stop() {}
    // Feeds the input that arrived since the last frame into Input; false when the user closed the app.
    virtual bool PollInput() = 0;
    // Draws the frame after LateUpdate and shows it.
    virtual void Present() {}
    // Seconds of wall-clock time, for frame timing.
    virtual double Now() = 0;
    // Sleeps until the next frame is due for the target frame rate (the headless one does not wait).
    virtual void WaitForFrame(double /*frameStart*/, int /*targetFrameRate*/) {}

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
