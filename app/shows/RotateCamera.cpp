/*
 * Update turns touches into two angles and an orbit distance, and LateUpdate clamps the angles and
 * writes the camera's pose from them. Awake seeds the angles from the pose the camera starts with
 * and takes the zoom limits from its first distance to the target. Touches change only numbers;
 * the transform is written in one place.
 */
#include "app/shows/RotateCamera.h"

#include "app/globe/TranformHandle.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"

namespace globe::app {

void RotateCamera::Bind(ClassBinder<RotateCamera>& b) {
    b.Field("xSpeed", &RotateCamera::xSpeed)
        .Field("ySpeed", &RotateCamera::ySpeed)
        .Field("yMinLimit", &RotateCamera::yMinLimit)
        .Field("yMaxLimit", &RotateCamera::yMaxLimit)
        .Field("xMinLimit", &RotateCamera::xMinLimit)
        .Field("xMaxLimit", &RotateCamera::xMaxLimit)
        .Field("targetT", &RotateCamera::targetT);
}

float RotateCamera::ClampAngle(float angle, float min, float max) { return Mathf::ClampAngle(angle, min, max); }

void RotateCamera::Awake() {
    myTransform = transform();
    const Vector3 angles = transform()->LocalEulerAngles();
    // The names cross over: x holds the turn about the vertical axis, which is euler y, and y
    // holds the tilt, which is euler x.
    x = angles.y;
    y = angles.x;
    // A template sets targetT before Awake; a camera made in code gets it later (see Update).
    if (Transform* target = targetT.Get()) distance = Vector3::Distance(transform()->Position(), target->Position());
    // A first distance of 10 allows zooming between 5 and 20. Without a target all three stay 0,
    // which Update reads as not yet measured.
    MaxDistance = 2 * distance;
    MixDistance = 0.5f * distance;
}

void RotateCamera::Update() {
    if (distance <= 0 && targetT) {  // the target was given after Awake
        distance = Vector3::Distance(transform()->Position(), targetT->Position());
        MaxDistance = 2 * distance;
        MixDistance = 0.5f * distance;
    }
    const int count = Input::TouchCount();
    if (count == 1) {
        if (Input::GetTouch(0).phase == TouchPhase::Moved) {
            // At the default speeds an axis value of 1 turns x by 5 degrees and y by 2.4.
            x += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
            y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
        }
        return;
    }
    if (count < 2) return;
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    // The second finger landing sets the reference, so a new pinch is not compared with the end of
    // the last one.
    if (t1.phase == TouchPhase::Began) {
        oldPosition1 = t0.position;
        oldPosition2 = t1.position;
    }
    if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
    if (!TranformHandle::IsMoved(t0.deltaPosition, t1.deltaPosition)) {
        const bool spread = TranformHandle::isBlowUp(oldPosition1, oldPosition2, t0.position, t1.position);
        if (spread && distance > MixDistance) distance -= 0.1f;
        if (!spread && distance < MaxDistance) distance += 0.1f;
    }
    // Stored also when IsMoved ruled the zoom out, so the next spread is measured from this
    // frame's fingers.
    oldPosition1 = t0.position;
    oldPosition2 = t1.position;
}

void RotateCamera::LateUpdate() {
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    x = ClampAngle(x, xMinLimit, xMaxLimit);
    Transform* self = myTransform.Get();
    Transform* target = targetT.Get();
    if (!self || !target) return;
    const Quaternion rotation = Quaternion::Euler(y, x, 0);
    self->SetRotation(rotation);
    // Turning the offset with the camera keeps the target straight ahead: at angles 0 and distance
    // 10 the camera stands at the target's z minus 10.
    self->SetPosition(target->Position() + rotation * Vector3(0, 0, -distance));
}

GLOBE_COMPONENT(RotateCamera);

}  // namespace globe::app
