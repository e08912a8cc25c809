/*
 * Keeps one orbiting camera rig, reached through the static reference that Create sets and
 * OnDestroy clears. Each frame Update feeds touches to the orbit handle while the rig is active,
 * then LateUpdate moves the camera and sets its viewport again. The static setters store their
 * value in the rig, so they have no effect before Create.
 */
#include "app/detail/DetailCamera.h"

#include "app/shell/PortraitLayout.h"

#include "engine/core/Log.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void DetailCamera::Bind(ClassBinder<DetailCamera>& b) {
    b.Field("TransformCamera", &DetailCamera::TransformCamera)
        .Field("mCamera", &DetailCamera::mCamera)
        .Field("GoLandParent", &DetailCamera::GoLandParent)
        .Field("GoLand", &DetailCamera::GoLand)
        .Field("active", &DetailCamera::active);
}

void DetailCamera::Create() { Create(30, 270, 1.5f, 1, 5, 0, 80, {0, 0.4f, 0}); }

void DetailCamera::Create(float x, float y, float dis, float min, float max, float a, float b, Vector3 focus) {
    // An existing rig keeps its orbit and the new arguments are ignored. The reference is cleared
    // only in OnDestroy, so a Create before that runs still does nothing.
    if (sole) return;
    GameObject* rig = Instantiate("DetailCamera");
    if (!rig) {
        Log::Error("the template DetailCamera is missing");
        return;
    }
    auto* camera = rig->GetComponent<DetailCamera>();
    if (!camera) {
        Log::Error("the template DetailCamera has no DetailCamera at its root");
        GameObject::Destroy(rig);
        return;
    }
    // Set only once the template has proved usable, so a failed Create can be tried again.
    sole = camera;
    camera->tc.Load(camera->TransformCamera.Get(), x, y, dis, min, max, a, b, focus);
    // Placed at once, so the first frame already shows the model from the orbit.
    camera->tc.ApplyStep();
}

void DetailCamera::TryDestroy() {
    if (auto* s = sole.Get()) GameObject::Destroy(s->gameObject());
}

void DetailCamera::SetActive(bool value) {
    if (auto* s = sole.Get()) s->active = value;
}

void DetailCamera::SetViewTect(Rect rect) {
    if (auto* s = sole.Get()) {
        // Stored even when full screen or an upright window overrides it, and used once neither
        // applies.
        s->view = rect;
        s->ApplyView();
    }
}

void DetailCamera::SetFullScreen(bool full) {
    if (auto* s = sole.Get()) {
        s->fullScreen = full;
        s->ApplyView();
    }
}

// Full screen wins over the upright layout, which wins over the stored view. Upright, y 0.55 plus
// height 0.45 reaches 1, the top edge of the window.
void DetailCamera::ApplyView() {
    if (auto* camera = mCamera.Get())
        camera->rect = fullScreen ? Rect{0, 0, 1, 1} : PortraitLayout::IsPortrait() ? Rect{0, 0.55f, 1, 0.45f} : view;
}

void DetailCamera::SetLandParent(bool b) {
    if (auto* s = sole.Get())
        if (auto* o = s->GoLandParent.Get()) o->SetActive(b);
}

void DetailCamera::SetLand(bool b) {
    if (auto* s = sole.Get())
        if (auto* o = s->GoLand.Get()) o->SetActive(b);
}

Camera* DetailCamera::Get() {
    auto* s = sole.Get();
    return s ? s->mCamera.Get() : nullptr;
}

void DetailCamera::Update() {
    if (active) tc.InputStep();
}

void DetailCamera::Awake() {
    // Read before ApplyView first overwrites the camera's rect.
    if (auto* camera = mCamera.Get()) view = camera->rect;  // the template's frame beside the text panel
}

void DetailCamera::LateUpdate() {
    tc.ApplyStep();
    ApplyView();  // the window may turn
}

void DetailCamera::OnDestroy() {
    if (sole.Get() == this) sole.Reset();
}

GLOBE_ON_ENGINE_START(DetailCameraState) { DetailCamera::sole.Reset(); }

GLOBE_COMPONENT(DetailCamera);

}  // namespace globe::app
