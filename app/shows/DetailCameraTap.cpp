/*
 * Turns the first touch into taps on a collider by casting a ray from the detail camera at press
 * and again at release. `pressed` carries the outcome of the press from frame to frame, so
 * Tapped() has to be called every frame.
 */
#include "app/shows/DetailCameraTap.h"

#include "app/detail/DetailCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"

namespace globe::app {
namespace {

bool Hits(const Camera& camera, const Collider& collider, Vector2 screen) {
    if (!camera.PixelRect().Contains(screen)) return false;
    RaycastHit hit;
    return collider.Raycast(camera.ScreenPointToRay(screen), camera.farClipPlane, hit);
}

}  // namespace

bool DetailCameraTap::Tapped(const Collider* collider) {
    Camera* camera = DetailCamera::Get();
    if (!camera || !collider || camera == Camera::Main() || !collider->IsActiveAndEnabled() || Input::TouchCount() == 0) {
        // Forgets the press, so that it cannot pair with a later release.
        pressed = false;
        return false;
    }
    const Touch t = Input::GetTouch(0);
    // Only a press sets this, so a finger that slides onto the collider does not tap it.
    if (t.phase == TouchPhase::Began) pressed = Hits(*camera, *collider, t.position);
    if (t.phase == TouchPhase::Canceled) pressed = false;
    if (t.phase != TouchPhase::Ended) return false;
    const bool tapped = pressed && Hits(*camera, *collider, t.position);
    pressed = false;
    return tapped;
}

}  // namespace globe::app
