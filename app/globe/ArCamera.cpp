/*
 * Shares one camera between the tracker and the touch orbit. Each frame it pauses or resumes the
 * tracker to match whether the scene is hidden, then, once the console is taken, lets the orbit
 * read input in Update and move the camera in LateUpdate. The static calls reach the component
 * through sole, which Awake sets, and the orbit tc is static as well, so both are cleared at
 * engine start.
 */
#include "app/globe/ArCamera.h"

#include "app/content/alerts/GUIAlertText.h"
#include "app/content/language/Language.h"
#include "app/globe/GUIAlertScanning.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBackground.h"
#include "engine/scene/Startup.h"
#include "engine/tracking/TrackerManager.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace globe::app {

void ArCamera::Bind(ClassBinder<ArCamera>& b) {
    b.Field("Bg", &ArCamera::Bg).Field("BgAlways", &ArCamera::BgAlways);
}

void ArCamera::Awake() {
    sole = this;
    // A fresh orbit for each scene's camera, so no angles or distance carry over from the previous
    // one.
    tc = std::make_unique<TranformHandle>();
    TrackerManager::SetArCamera(transform());
    // The live camera picture is the AR scene's background.
    if (auto* background = GetComponent<CameraBackground>(); background && !background->texture)
        background->texture = TrackerManager::CameraTexture();
}

void ArCamera::OnDestroy() {
    // Clears the registration only while it is still this camera's, so one registered since by
    // another camera survives.
    if (TrackerManager::ArCamera() == transform()) TrackerManager::SetArCamera(nullptr);
    // The next scene starts with its camera running.
    if (TargetTracker* tracker = TrackerManager::GetImageTracker()) tracker->SetPaused(false);
}

void ArCamera::FollowVisibility() {
    if (TargetTracker* tracker = TrackerManager::GetImageTracker()) tracker->SetPaused(IsSceneHidden());
}

void ArCamera::FollowCameraSilence() {
    const TargetTracker* tracker = TrackerManager::GetImageTracker();
    const bool silent = tracker && tracker->IsActive() && tracker->CameraSilent();
    // Acts on a change only; otherwise the toast would be raised again in every silent frame.
    if (silent == cameraSilent) return;
    cameraSilent = silent;
    // Once a silence: the hint, when open, turns into its no-camera notice instead.
    if (silent && !GUIAlertScanning::sole) GUIAlertText::Add(CameraSilentToast());
}

std::string ArCamera::CameraSilentToast() {
    return Language::Get() == LanguageType::EN ? "No picture from the camera: check that it is connected"
                                               : "相机没有画面，请检查相机连接";
}

void ArCamera::Update() {
    FollowVisibility();
    FollowCameraSilence();
    // Only input is held back by active or a pointer on the UI; LateUpdate goes on applying the
    // orbit.
    if (enable && active && tc && !IsClickOnGUI()) tc->InputStep();
}

void ArCamera::LateUpdate() {
    if (enable && tc) tc->ApplyStep();
}

void ArCamera::SetCameraActive(bool value) {
    if (ArCamera* c = sole.Get()) c->active = value;
}

void ArCamera::TakeConsole() {
    ArCamera* c = sole.Get();
    if (!c) return;
    c->enable = true;
    if (tc) tc->Load(c->transform());
}

void ArCamera::GivebackConsole() {
    if (ArCamera* c = sole.Get()) c->enable = false;
}

bool ArCamera::ZoomTowards(const Vector3& point, float magnify) {
    ArCamera* c = sole.Get();
    if (!c || !tc) return false;
    // This comes before the checks below, so the orbit keeps the camera even when the call returns
    // false.
    if (!c->enable) TakeConsole();  // from where the tracker left the camera
    const Vector3 out = point - tc->FocusPoint;
    const float surface = out.Magnitude();
    // Divides the height above the surface, not the distance to the centre: with surface 1,
    // cDistance 5 and magnify 4 the result is 1 + 4 / 4 = 2, then limited to minD..maxD. A magnify
    // below 1 counts as 1, which never moves the camera away.
    const float distance = std::clamp(surface + (tc->cDistance - surface) / std::max(1.0f, magnify), tc->minD, tc->maxD);
    // A point at the focus has no direction to face, and a gain under 0.001 counts as no zoom.
    if (surface < 1e-6f || distance >= tc->cDistance - 1e-3f) return false;
    // The orbit's camera sits at -distance along its forward; facing the point puts it on the point's side.
    const Vector3 n = out / surface;
    // Rounding can push n.y just past 1, where asin gives NaN, hence the clamp. For example, n =
    // (1, 0, 0) gives cX 0 and cY -90.
    tc->cX = std::asin(std::clamp(n.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    tc->cY = std::atan2(-n.x, -n.z) * Mathf::Rad2Deg;
    tc->cDistance = distance;
    return true;
}

void ArCamera::SetBg(bool b) {
    if (ArCamera* c = sole.Get())
        if (GameObject* bg = c->Bg.Get()) bg->SetActive(b);
    // At once: a view that closes in the middle of a frame gets the camera back in that frame.
    if (sole) FollowVisibility();
}

void ArCamera::SetWorldShown(bool shown) {
    ArCamera* c = sole.Get();
    auto* camera = c ? c->GetComponent<Camera>() : nullptr;
    // A repeated call must stop here: a second hide would save the mask 0, and showing the world
    // again would then restore nothing.
    if (!camera || c->worldHidden == !shown) return;
    c->worldHidden = !shown;
    if (!shown) c->worldMask = camera->cullingMask;
    camera->cullingMask = shown ? c->worldMask : 0;
}

void ArCamera::SetCovered(bool value) {
    covered = value;
    if (sole) FollowVisibility();
}

bool ArCamera::IsSceneHidden() {
    ArCamera* c = sole.Get();
    if (!c) return false;
    const GameObject* bg = c->Bg.Get();
    return covered || (bg && bg->ActiveSelf());
}

void ArCamera::SetBgAlways(bool b) {
    if (ArCamera* c = sole.Get())
        if (GameObject* bg = c->BgAlways.Get()) bg->SetActive(b);
}

bool ArCamera::SwitchBg() {
    ArCamera* c = sole.Get();
    GameObject* bg = c ? c->Bg.Get() : nullptr;
    if (!bg) return false;
    bg->SetActive(!bg->ActiveSelf());
    FollowVisibility();
    return bg->ActiveSelf();
}

bool ArCamera::IsClickOnGUI() { return EventSystem::IsPointerOverUI(); }

void ArCamera::ResetForNewEngine() {
    sole.Reset();
    tc.reset();
    covered = false;
}

GLOBE_ON_ENGINE_START(ArCameraState) { ArCamera::ResetForNewEngine(); }

GLOBE_COMPONENT(ArCamera);

}  // namespace globe::app
