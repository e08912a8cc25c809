/*
 * Owns the running engine's single tracker and connects it to the frame loop. Init picks the
 * implementation and hands it to Install, which stops the old tracker, stores the new one and
 * hooks Poll into the before-update phase. All state is static, so it is cleared both when an
 * engine starts and when it stops.
 */
#include "engine/tracking/TrackerManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Transform.h"
#include "engine/tracking/ArTargetTracker.h"
#include "engine/tracking/ScriptedTargetTracker.h"
#include "engine/tracking/TrackerSettings.h"

namespace globe {
namespace {

Ref<Transform>& Camera() {
    static Ref<Transform> camera;
    return camera;
}

}  // namespace

bool TrackerManager::Init() {
    if (tracker) return true;
    Engine* engine = Engine::Current();
    if (!engine) return false;
    if (engine->Options().deterministicIo) return Install(std::make_unique<ScriptedTargetTracker>()) != nullptr;
    // Training caches go to the data folder: the pack may be read-only.
    auto real = std::make_unique<ArTargetTracker>(TrackerSettings::CameraSources(engine->Options().contentDir),
                                                  (engine->Options().dataDir / "TrackerCache").string());
    return Install(std::move(real)) != nullptr;
}

TargetTracker* TrackerManager::Install(std::unique_ptr<TargetTracker> replacement) {
    if (tracker) tracker->Stop();
    tracker.reset();
    // Without an engine there is no frame to hook into; the replacement is destroyed when its
    // parameter goes out of scope.
    if (!Engine::Current()) return nullptr;
    tracker = std::move(replacement);
    Hook();
    return tracker.get();
}

void TrackerManager::Hook() {
    // One hook per engine is enough, because the callback reads the static tracker each frame and
    // so follows replacements. A second hook would poll twice per frame.
    if (hooked) return;
    hooked = true;
    Engine::Current()->BeforeUpdate().Add([] {
        if (tracker) tracker->Poll();
    });
}

void TrackerManager::SetArCamera(Transform* camera) { Camera().Reset(camera); }

Transform* TrackerManager::ArCamera() { return Camera().Get(); }

const std::shared_ptr<Texture>& TrackerManager::CameraTexture() {
    if (!cameraTexture) cameraTexture = std::make_shared<Texture>();
    return cameraTexture;
}

void TrackerManager::ResetForNewEngine() {
    tracker.reset();
    cameraTexture.reset();
    // The next engine needs a hook of its own.
    hooked = false;
    Camera().Reset();
}

GLOBE_ON_ENGINE_START(TrackerManagerState) { TrackerManager::ResetForNewEngine(); }
// The tracker's worker and camera stop with the engine, not in the program's static destruction.
GLOBE_ON_ENGINE_STOP(TrackerManagerShutdown) { TrackerManager::ResetForNewEngine(); }

}  // namespace globe
