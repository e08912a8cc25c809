#pragma once
// The backend of tests and tools: no window, a clock that only moves when the engine steps it, input
// that a test scripts, and device facilities that a test sets and reads back.
#include "engine/backend/Backend.h"
#include "engine/render/DrawList.h"

#include <string>
#include <vector>

namespace globe {

class Renderer;

class HeadlessBackend : public Backend {
public:
    bool PollInput() override { return true; }
    double Now() override { return now; }
    std::string DeviceLocale() override { return locale; }
    bool OpenURL(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    bool NetworkReachable() override { return networkReachable; }
    bool CameraAvailable() override { return cameraAvailable; }
    void SetScreenSleep(bool allowed) override { screenSleepAllowed = allowed; }
    Vector2 ScreenSize() override { return screenSize; }
    // Fills the frame's draw list for `renderer`, when a test gave one.
    void Present() override;

    // Settable by tests.
    std::string locale = "zh-CN";
    bool networkReachable = true;
    bool cameraAvailable = true;
    Vector2 screenSize{1920, 1080};
    double now = 0;
    // Draws each frame (a NullRenderer records what it would show); none: nothing is drawn. The
    // caller keeps it and installs it as Renderer::Current if captures should read from it.
    Renderer* renderer = nullptr;
    // Recorded for tests.
    std::vector<std::string> openedUrls;
    bool screenSleepAllowed = true;

private:
    DrawList drawList;
};

}  // namespace globe
