/*
 * Switches the scene's camera between drawing into a texture for the content page and drawing to
 * the screen for AR. Awake publishes the instance and starts outside AR; Collect then gathers the
 * AR objects one frame later. SetAr reaches the instance through sole, and Set applies the mode to
 * camera, picture and collected objects together.
 */
#include "app/textbook/SGArCamera.h"

#include "engine/render/CameraBackground.h"
#include "engine/scene/Startup.h"

#include <functional>

namespace globe::app::SG {

void ArCamera::Bind(ClassBinder<ArCamera>& b) {
    b.Field("camera", &ArCamera::camera).Field("rtWidth", &ArCamera::rtWidth).Field("rtHeight", &ArCamera::rtHeight);
}

void ArCamera::Awake() {
    sole = this;
    if (!camera) camera = GetComponent<Camera>();
    // Rt has to exist before Set(false), which makes it the camera's target.
    if (!Rt) Rt = std::make_shared<RenderTexture>(rtWidth, rtHeight);
    Set(false);
}

void ArCamera::Start() { StartCoroutine("Collect", Collect()); }

FrameTask ArCamera::Collect() {
    co_await WaitEndOfFrame();
    trans.clear();
    std::function<void(Transform*)> walk = [&](Transform* t) {
        for (int i = 0; i < t->ChildCount(); ++i) {
            Transform* c = t->GetChild(i);
            // An inactive object is skipped with its whole subtree, so switching to AR later does
            // not turn on something that was off at collection time.
            if (!c->gameObject()->ActiveSelf()) continue;
            trans.emplace_back(c);
            walk(c);
        }
    };
    walk(transform());
    // Set may have run while trans was still empty, so the current mode is applied to the objects
    // just collected.
    for (auto& t : trans)
        if (t) t->gameObject()->SetActive(ar);
}

void ArCamera::SetAr(bool b) {
    if (ArCamera* c = sole.Get()) c->Set(b);
}

void ArCamera::Set(bool b) {
    // Stored even when no camera is found, since Collect reads it afterwards.
    ar = b;
    if (Camera* c = camera.Get()) {
        if (b) {
            c->clearFlags = CameraClearFlags::Depth;
            c->targetTexture = nullptr;
        } else {
            c->clearFlags = CameraClearFlags::SolidColor;
            c->backgroundColor = Background;
            c->targetTexture = Rt;
        }
        if (auto* picture = c->GetComponent<CameraBackground>()) picture->SetEnabled(b);
    }
    for (auto& t : trans)
        if (t) t->gameObject()->SetActive(b);
}

void ArCamera::SetColor() {
    ArCamera* c = sole.Get();
    if (Camera* cam = c ? c->camera.Get() : nullptr) {
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Background;
    }
}

GLOBE_ON_ENGINE_START(SGArCameraState) { ArCamera::ResetForNewEngine(); }

[[maybe_unused]] static const bool registered = ::globe::ComponentRegistry::Register<ArCamera>("SG.ArCamera");

}  // namespace globe::app::SG
