#pragma once
// The backend of the real program on SDL2: a window with a GL ES 3 context (or, offscreen, an EGL
// context without any window), the renderer, events as touches and keys, sensors, locale, links, and
// the OpenAL output.
//
// Input: the left mouse button is touch 0; holding Ctrl while it is down adds touch 1 mirrored through
// the screen's centre (pinch and spread); touch screens' fingers are touches of their own; the wheel
// makes a short two-finger pinch around the pointer (and scrolls); Escape and Backspace are the back
// key (KeyCode::Escape; Backspace also reads as KeyCode::Backspace), Home is KeyCode::Home; F11 switches
// full screen. Attitude comes from a gyroscope when SDL finds one, else from dragging with the right
// button.
//
// When the window cannot open (no display) the backend falls back to offscreen rendering, and without
// any GL to running without drawing; each step says so in one log line.
#include "engine/backend/Backend.h"
#include "engine/core/Quaternion.h"
#include "engine/render/DrawList.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace globe {

namespace gl {
class GlRenderer;
class EglOffscreen;
}  // namespace gl

struct SdlBackendOptions {
    bool offscreen = false;     // no window: render into an offscreen frame (headless runs, tests)
    int width = 0, height = 0;  // 0: 1920 × 1080 fitted into the screen (offscreen: exactly 1920 × 1080)
    bool fullscreen = false;
    bool audio = true;
    std::string locale;  // empty: the system's
    std::string title = "globe-ar";
};

class SdlBackend : public Backend {
public:
    explicit SdlBackend(SdlBackendOptions options = {});
    ~SdlBackend() override;

    bool Start(Engine& engine) override;
    void Stop() override;
    bool PollInput() override;
    void Present() override;
    double Now() override;
    void WaitForFrame(double frameStart, int targetFrameRate) override;
    std::string DeviceLocale() override;
    bool OpenURL(const std::string& url) override;
    bool NetworkReachable() override;
    bool CameraAvailable() override;
    void SetScreenSleep(bool allowed) override;
    Vector2 ScreenSize() override;

    // True when frames are drawn (a window or offscreen).
    bool Drawing() const { return renderer != nullptr; }
    bool Windowed() const { return window != nullptr; }
    // False when the last frame was not drawn because its scene was replaced at its end.
    bool LastFrameSeen() const { return lastSeen; }
    gl::GlRenderer* Renderer() { return renderer.get(); }
    // Runs after input is polled each frame (scripted input goes in here) and after each frame is shown.
    std::function<void()> afterPoll;
    std::function<void()> afterPresent;
    // Converts a locale from the SDL or POSIX form ("zh_CN.UTF-8", "en_US") to a tag ("zh-CN").
    static std::string LocaleTag(std::string_view raw);

private:
    bool OpenWindow();
    bool OpenOffscreen();
    void StartRenderer();
    void HandleEvent(const void* event);
#ifdef __EMSCRIPTEN__
    void ReadDeviceOrientation();
    double lastOrientation = 0;
#endif
    void MouseTo(float x, float y);
    void UpdateMirror();
    void FeedWheel(float dy);
    void EndWheelPinch();

    SdlBackendOptions options;
    Engine* engine = nullptr;
    void* window = nullptr;     // SDL_Window
    void* glContext = nullptr;  // SDL_GLContext
    std::unique_ptr<gl::EglOffscreen> offscreen;
    std::unique_ptr<gl::GlRenderer> renderer;
    DrawList drawList;  // kept from frame to frame for its capacity
    bool sdlStarted = false;
    bool quit = false;
    // The window was uncovered: show the last frame again even when nothing in it changed.
    bool exposed = false;
    // The last frame was as the one before and nothing was drawn (so no swap waited for the display).
    bool lastUnchanged = false;
    bool lastSeen = true;
    int width = 1920, height = 1080;

    Vector2 mouse{-1, -1};
    bool mouseDown = false, mirrorDown = false, ctrlHeld = false;
    bool rightDown = false;
    float yaw = 0, pitch = 0;
    void* gyro = nullptr;  // SDL_Sensor
    Quaternion gyroAttitude = Quaternion::identity;
    double lastGyroTime = 0;
    bool wheelPinch = false;
    float wheelDistance = 0;
    int wheelIdleFrames = 0;
    bool wheelThisFrame = false;
    Vector2 wheelCentre;
    long long fingerIds[10] = {};  // SDL finger id per touch id 2..11; 0 = free
};

}  // namespace globe
