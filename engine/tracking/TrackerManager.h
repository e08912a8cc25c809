#pragma once
// The running engine's tracker and what the scene lends it: the AR camera it moves and the texture that
// shows the live camera picture.
//
// Init makes the tracker: ArTargetTracker on the camera of TrackerSettings, except in runs with
// deterministic I/O (tests and tools), which get a ScriptedTargetTracker that sees only what the test
// scripts. Its findings reach the scene in every frame's before-update phase. Everything here starts
// afresh with each engine.
#include "engine/render/Texture.h"
#include "engine/tracking/TargetTracker.h"

#include <memory>

namespace globe {

class Transform;

class TrackerManager {
public:
    static bool IsInitialized() { return tracker != nullptr; }
    // Makes the tracker if there is none yet. False without a running engine.
    static bool Init();
    // The image tracker; null before Init (and without an engine).
    static TargetTracker* GetImageTracker() { return tracker.get(); }
    // Replaces the tracker (the old one stops) and hooks it into the frame; returns it. Null without a
    // running engine (the tracker is then dropped).
    static TargetTracker* Install(std::unique_ptr<TargetTracker> replacement);

    // The camera the tracker moves while a target is shown; null clears it. Held weakly.
    static void SetArCamera(Transform* camera);
    static Transform* ArCamera();

    // The newest camera picture, updated once per frame while the camera delivers; 0 × 0 until then.
    // The same texture for the life of the engine, so a renderer may keep it.
    static const std::shared_ptr<Texture>& CameraTexture();

    static void ResetForNewEngine();

private:
    static void Hook();
    static inline std::unique_ptr<TargetTracker> tracker;
    static inline std::shared_ptr<Texture> cameraTexture;
    static inline bool hooked = false;
};

}  // namespace globe
