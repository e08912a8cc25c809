/*
 * Runs the engine without a display for tests. Start builds a headless backend and a runtime from
 * the options, and game time then moves only when a helper steps frames. The touch and key helpers
 * put their state into Input, and a following Step lets the engine act on it, which is why the
 * composed gestures step between their phases. The data folder belongs to the harness and not to
 * the runtime, so it outlives a Restart.
 */
#include "tests/support/TestApp.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <cstdlib>
#include <fstream>

namespace globe::test {

TempDir::TempDir(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp creates the folder and replaces the X's in pattern. On failure path stays empty, and
    // the destructor then removes nothing.
    if (char* made = mkdtemp(pattern.data())) path = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

void TempDir::Write(std::string_view relative, std::string_view text) const {
    std::filesystem::path file = path / std::filesystem::path(std::string(relative));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

TestApp::TestApp(TestAppOptions o) : options(std::move(o)) {
    Log::SetConsoleLevel(LogLevel::Warning);
    Log::ClearRecent();
    Start();
}

TestApp::~TestApp() { runtime.reset(); }

void TestApp::Start() {
    auto b = std::make_unique<HeadlessBackend>();
    b->locale = options.locale;
    // Taken before ownership moves into the runtime below, after which b is null.
    backend = b.get();
    EngineOptions eo;
    eo.contentDir = options.content;
    eo.dataDir = data.Path();
    eo.fixedDeltaTime = options.frameTime;
    eo.deterministicIo = true;
    runtime = std::make_unique<Runtime>(eo, std::move(b));
    if (options.boot) runtime->Boot();
}

void TestApp::Restart() {
    // The old runtime must end first: Start alone would build the new one while the old still held
    // the same data folder.
    runtime.reset();
    Start();
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime->GetEngine().Frame(options.frameTime);
}

void TestApp::Advance(float seconds) {
    // The small allowance absorbs rounding, so a clock a hair short of the target does not cost an
    // extra frame.
    double until = Time::TimeSinceStart() + seconds - 1e-6;
    while (Time::TimeSinceStart() < until) Step();
}

bool TestApp::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    // Looks once more after the last frame: with maxFrames 3 there are up to three steps and four
    // checks, and with 0 just this one.
    return done();
}

void TestApp::TouchBegin(Vector2 position, int finger) { Input::PressTouch(finger, position); }
void TestApp::TouchMove(Vector2 position, int finger) { Input::MoveTouch(finger, position); }
void TestApp::TouchEnd(Vector2 position, int finger) { Input::ReleaseTouch(finger, position); }

void TestApp::Tap(Vector2 position) {
    TouchBegin(position);
    Step();
    TouchEnd(position);
    Step();
}

Vector2 TestApp::ScreenCentre(GameObject* o) {
    RectTransform* rt = o ? o->rectTransform() : nullptr;
    if (!rt) return {-1, -1};
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre.
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool TestApp::TapObject(std::string_view path) {
    GameObject* o = GameObject::Find(path);
    if (!o) return false;
    Vector2 centre = ScreenCentre(o);
    Graphic* hit = EventSystem::Hit(centre);
    // The topmost graphic may be a descendant of the object, such as a label on a button, and
    // still counts as hitting it.
    if (!hit || !hit->transform()->IsChildOf(o->transform())) return false;
    Tap(centre);
    return true;
}

void TestApp::Pinch(Vector2 center, float fromDistance, float toDistance, float seconds) {
    auto place = [&](float d, bool begin) {
        Vector2 a{center.x - d / 2, center.y}, b{center.x + d / 2, center.y};
        if (begin) {
            TouchBegin(a, 0);
            TouchBegin(b, 1);
        } else {
            TouchMove(a, 0);
            TouchMove(b, 1);
        }
    };
    place(fromDistance, true);
    Step();
    // Truncated to whole frames but at least one, so zero seconds still makes a single move to
    // toDistance.
    int steps = std::max(1, static_cast<int>(seconds / options.frameTime));
    for (int i = 1; i <= steps; ++i) {
        // From 100 to 200 in four steps the distances are 125, 150, 175 and 200. The last is
        // toDistance itself, so the fingers lift where they last moved.
        place(fromDistance + (toDistance - fromDistance) * static_cast<float>(i) / static_cast<float>(steps), false);
        Step();
    }
    Vector2 a{center.x - toDistance / 2, center.y}, b{center.x + toDistance / 2, center.y};
    TouchEnd(a, 0);
    TouchEnd(b, 1);
    Step();
}

void TestApp::PressKey(KeyCode key) {
    Input::PressKey(key);
    Step();
    Input::ReleaseKey(key);
    Step();
}

void TestApp::SetAttitude(const Quaternion& attitude) { Input::SetAttitude(attitude, true); }

GameObject* TestApp::Find(std::string_view nameOrPath) const { return GameObject::FindIncludingHidden(nameOrPath); }

bool TestApp::LogContains(std::string_view text) const { return Log::Contains(text); }

}  // namespace globe::test
