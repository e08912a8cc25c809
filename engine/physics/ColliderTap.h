#pragma once
// Collider taps: a press and a release of the primary pointer on the same collider, found each time by a
// ray from the main camera through the pointer. On such a release every enabled component of the
// collider's object that implements ColliderTapHandler gets OnMouseUpAsButton, before the per-frame
// updates and before the tracker moves the camera, so the ray meets what the user saw. The tap is delivered whether or not a UI element lies over the point (handlers that must
// ignore such taps ask the UI). Without a main camera nothing is pressed.
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"

namespace globe {

class Engine;

class ColliderTapHandler {
public:
    virtual ~ColliderTapHandler() = default;
    virtual void OnMouseUpAsButton() = 0;
};

class ColliderTap {
public:
    // Joins the engine's frame (the first collider does it); safe to call repeatedly.
    static void Attach(Engine& engine);
    // The collider under a screen point seen by the main camera, or null.
    static Collider* ColliderAt(const Vector2& screenPoint);

private:
    static void Process();
    static inline Ref<Collider> pressed;
    static inline int owner = 0;
};

}  // namespace globe
