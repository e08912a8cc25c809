#pragma once
// The backend of tests and tools: no window, a clock that only moves when the engine steps it, input
// that a test scripts, and device facilities that a test sets and reads back.
#include "engine/backend/Backend.h"

#include <string>
#include <vector>

namespace globe {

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

    // Settable by tests.
    std::string locale = "zh-CN";
    bool networkReachable = true;
    bool cameraAvailable = true;
    Vector2 screenSize{1920, 1080};
    double now = 0;
    // Recorded for tests.
    std::vector<std::string> openedUrls;
    bool screenSleepAllowed = true;
};

}  // namespace globe
