/*
 * Turns a press and release of the first touch into a tap on a collider. Attach hooks Process into
 * the engine's input phase; Process remembers the collider under the press, casts again on
 * release, and calls the handlers if both rays found the same one.
 */
#include "engine/physics/ColliderTap.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Guarded.h"

namespace globe {

void ColliderTap::Attach(Engine& engine) {
    // The address of `owner` identifies this listener, so a second Attach on the same engine adds
    // nothing.
    if (engine.OnInput().HasOwner(&owner)) return;
    pressed.Reset();
    engine.OnInput().Add([] { Guarded("a collider tap", "the collider tap", &ColliderTap::Process); }, &owner);
}

Collider* ColliderTap::ColliderAt(const Vector2& screenPoint) {
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, camera->farClipPlane)) return nullptr;
    return hit.collider;
}

void ColliderTap::Process() {
    if (Input::TouchCount() == 0) return;
    Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began) {
        pressed = ColliderAt(t.position);
        return;
    }
    if (t.phase == TouchPhase::Canceled) {
        pressed.Reset();
        return;
    }
    if (t.phase != TouchPhase::Ended) return;
    Collider* down = pressed.Get();
    // Cleared before the handlers run, so each press yields at most one tap.
    pressed.Reset();
    if (!down || ColliderAt(t.position) != down) return;
    // Handlers may destroy the object; its components stay valid until the end of the frame.
    std::vector<Ref<Component>> targets;
    for (auto& c : down->gameObject()->Components())
        if (dynamic_cast<ColliderTapHandler*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        // An earlier handler may have disabled or destroyed this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        Guarded("OnMouseUpAsButton", c->gameObject()->Name(), [c] { dynamic_cast<ColliderTapHandler*>(c)->OnMouseUpAsButton(); });
    }
}

}  // namespace globe
