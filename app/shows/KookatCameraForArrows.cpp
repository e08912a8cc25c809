/*
 * Copies only the camera's heading, so the arrows stay upright however it tilts.
 */
#include "app/shows/KookatCameraForArrows.h"

#include "app/detail/DetailCamera.h"

namespace globe::app {

void KookatCameraForArrows::Update() {
    Transform* eye = came.Get();
    if (!eye)
        if (Camera* c = DetailCamera::Get()) eye = c->transform();
    if (!eye) return;
    // A camera heading of 30 degrees gives -150, the opposite direction.
    y = eye->EulerAngles().y - 180;
    transform()->SetEulerAngles({0, y, 0});
}

GLOBE_COMPONENT(KookatCameraForArrows);

}  // namespace globe::app
