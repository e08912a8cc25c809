/*
 * Update compares the two fingers' positions with those stored in the last moved frame and passes
 * both pairs to ZoomInOut. isScale links consecutive frames, so that a zoom step needs two opposed
 * movements in a row.
 */
#include "app/vr/VRScaleCameraView.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGestures.h"

namespace globe::app {

namespace {
constexpr float kDegreesPerPixel = 0.05f;
}

void VRScaleCameraView::Bind(ClassBinder<VRScaleCameraView>& b) {
    b.Field("CameraTarget", &VRScaleCameraView::CameraTarget)
        .Field("defultScale", &VRScaleCameraView::defultScale)
        .Field("maxScale", &VRScaleCameraView::maxScale)
        .Field("minScale", &VRScaleCameraView::minScale);
}

bool VRScaleCameraView::IsMove(Vector2 v1, Vector2 v2) { return gestures::SameWay(v1, v2); }

bool VRScaleCameraView::isEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2) {
    return gestures::Spreading(oP1, oP2, nP1, nP2);
}

void VRScaleCameraView::ZoomInOut(bool zoom, Vector2 v1OldPoint, Vector2 v1CurrentPoint, Vector2 v2OldPoint,
                                  Vector2 v2CurrentPoint) {
    Camera* camera = CameraTarget.Get();
    if (!camera) return;
    const Vector2 move1 = v1CurrentPoint - v1OldPoint;
    const Vector2 move2 = v2CurrentPoint - v2OldPoint;
    // Movement shared by both fingers cancels out. If one moves 10 pixels right and the other 6
    // left, the amount is 16, which changes the field of view by 0.8 degrees.
    const float amount = Mathf::Abs(move1.x - move2.x) + Mathf::Abs(move1.y - move2.y);
    float& fov = camera->fieldOfView;
    if (zoom) {
        if (fov > minScale) fov -= amount * kDegreesPerPixel;
    } else {
        if (fov < maxScale) fov += amount * kDegreesPerPixel;
    }
    // The checks above look at the value before the step, so a step can overshoot: 30.4 less 0.8
    // gives 29.6, which is set back to 30.
    if (fov > maxScale) fov = maxScale;
    if (fov < minScale) fov = minScale;
}

void VRScaleCameraView::Start() {
    if (Camera* camera = CameraTarget.Get()) camera->fieldOfView = defultScale;
}

void VRScaleCameraView::Update() {
    if (Input::TouchCount() < 2) return;
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    // A new second finger starts from fresh positions; those of an earlier pinch would show up as
    // one large jump.
    if (t1.phase == TouchPhase::Began) {
        isScale = false;
        oldPosition1 = t0.position;
        oldPosition2 = t1.position;
    }
    if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
    // The direction test uses this frame's deltas, while the zoom measures from the stored
    // positions.
    if (!IsMove(t0.deltaPosition, t1.deltaPosition)) {
        if (isScale)
            ZoomInOut(isEnlarge(oldPosition1, oldPosition2, t0.position, t1.position), oldPosition1, t0.position,
                      oldPosition2, t1.position);
        isScale = true;
    } else {
        isScale = false;
    }
    // Stored in disarmed frames too, so the next zoom step covers just the movement since the last
    // moved frame.
    oldPosition1 = t0.position;
    oldPosition2 = t1.position;
}

GLOBE_COMPONENT(VRScaleCameraView);

}  // namespace globe::app
