/*
 * Turns touches into a pitch angle and a uniform scale. Update reads the fingers: one adds to y,
 * while two are compared with the points kept from the frame before and may call Zoom, which
 * changes the scale at once. The angle is only summed up there; LateUpdate wraps it, limits it and
 * writes it to the transform.
 */
#include "app/globe/RotateXAxisAndScale.h"

#include "app/globe/TranformHandle.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"

#include <cmath>

namespace globe::app {

void RotateXAxisAndScale::Bind(ClassBinder<RotateXAxisAndScale>& b) {
    b.Field("ySpeed", &RotateXAxisAndScale::ySpeed)
        .Field("yMinLimit", &RotateXAxisAndScale::yMinLimit)
        .Field("yMaxLimit", &RotateXAxisAndScale::yMaxLimit)
        .Field("defultScale", &RotateXAxisAndScale::defultScale)
        .Field("maxScale", &RotateXAxisAndScale::maxScale)
        .Field("minScale", &RotateXAxisAndScale::minScale);
}

void RotateXAxisAndScale::Start() {
    myTransform = transform();
    transform()->SetLocalScale({defultScale, defultScale, defultScale});
}

void RotateXAxisAndScale::Update() {
    const int count = Input::TouchCount();
    if (count == 1) {
        isScale = false;
        if (Input::GetTouch(0).phase == TouchPhase::Moved) y += Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
        return;
    }
    if (count < 2) return;
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    if (t1.phase == TouchPhase::Began) {
        isScale = false;
        oldPosition1 = t0.position;
        oldPosition2 = t1.position;
    }
    if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
    if (!TranformHandle::IsMoved(t0.deltaPosition, t1.deltaPosition)) {
        if (isScale) Zoom(TranformHandle::isBlowUp(oldPosition1, oldPosition2, t0.position, t1.position), t0.position,
                          t1.position);
        isScale = true;
    } else {
        // Two fingers moving the same way disarm the zoom, so the next opposite movement has to
        // arm it again.
        isScale = false;
    }
    oldPosition1 = t0.position;
    oldPosition2 = t1.position;
}

void RotateXAxisAndScale::Zoom(bool in, Vector2 position1, Vector2 position2) {
    Transform* t = myTransform.Get();
    if (!t) return;
    const Vector2 move1 = position1 - oldPosition1;
    const Vector2 move2 = position2 - oldPosition2;
    // Finger moves of (6, 0) and (-4, 2) give 10 + 2 = 12, which changes the scale by 0.06.
    const float d = std::fabs(move1.x - move2.x) + std::fabs(move1.y - move2.y);
    const Vector3 scale = t->LocalScale();
    // The limit is tested before the step, so the last step can end a little past it; further
    // steps that way are then refused.
    if (in && scale.x < maxScale) t->SetLocalScale(scale + 0.005f * d * Vector3::one);
    if (!in && scale.x > minScale) t->SetLocalScale(scale - 0.005f * d * Vector3::one);
}

void RotateXAxisAndScale::LateUpdate() {
    // Wrapping comes before the limits: 370 becomes 10, which the default limits keep, while
    // limiting first would give 20.
    if (y < -360) y += 360;
    if (y > 360) y -= 360;
    y = Mathf::Clamp(y, yMinLimit, yMaxLimit);
    // This replaces the whole rotation each frame, so a yaw or roll set elsewhere does not last.
    if (Transform* t = myTransform.Get()) t->SetRotation(Quaternion::Euler(y, 0, 0));
}

GLOBE_COMPONENT(RotateXAxisAndScale);

}  // namespace globe::app
