#pragma once
// The headless test harness: boots the real engine on a content folder with a fresh data folder,
// steps frames at a fixed frame time, scripts touches, keys and the device attitude, and reads the log.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Engine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace globe::test {

// A temporary folder removed when the object goes.
class TempDir {
public:
    explicit TempDir(std::string_view prefix = "globe-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }
    // Writes a file below the folder, creating its folders.
    void Write(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path path;
};

struct TestAppOptions {
    std::filesystem::path content = GLOBE_TEST_PACK_DIR;  // the built content pack by default
    std::string locale = "zh-CN";
    float frameTime = 1.0f / 60;
    bool boot = true;  // load the first scene and run the start-up routines
};

class TestApp {
public:
    explicit TestApp(TestAppOptions options = {});
    ~TestApp();

    Engine& GetEngine() { return runtime->GetEngine(); }
    Runtime& GetRuntime() { return *runtime; }
    HeadlessBackend& Backend() { return *backend; }
    const std::filesystem::path& DataDir() const { return data.Path(); }

    void Step(int frames = 1);
    // Steps frames until at least `seconds` of game time have passed.
    void Advance(float seconds);
    // Steps until `done` holds; false if it did not within `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

    // Touches at screen pixels (origin bottom-left); each takes effect at the next Step.
    void TouchBegin(Vector2 position, int finger = 0);
    void TouchMove(Vector2 position, int finger = 0);
    void TouchEnd(Vector2 position, int finger = 0);
    // Press, one frame, release, one frame.
    void Tap(Vector2 position);
    // Taps the centre of a UI object as a finger would (through the UI hit test); false when the object
    // is absent or hidden, or something else covers its centre.
    bool TapObject(std::string_view path);
    // The centre of a UI object on screen, in pixels.
    static Vector2 ScreenCentre(GameObject* uiObject);
    // Two fingers around `center` moving from `fromDistance` to `toDistance` apart over `seconds`.
    void Pinch(Vector2 center, float fromDistance, float toDistance, float seconds);
    // Press and release of a key, each seen by one frame.
    void PressKey(KeyCode key);
    void SetAttitude(const Quaternion& attitude);

    // An object by name or path, hidden ones included; null if absent.
    GameObject* Find(std::string_view nameOrPath) const;
    bool LogContains(std::string_view text) const;

    // Ends the engine (saving settings) and starts a new one on the same data folder.
    void Restart();

private:
    void Start();

    TestAppOptions options;
    TempDir data{"globe-data"};
    HeadlessBackend* backend = nullptr;
    std::unique_ptr<Runtime> runtime;
};

}  // namespace globe::test
