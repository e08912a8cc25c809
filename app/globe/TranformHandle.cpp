/*
 * Keeps an orbit as pitch cX, yaw cY and distance cDistance, and turns these into a camera pose.
 * Load sets the target, start values and limits; until it has given a target, ApplyStep does
 * nothing. InputStep only changes the numbers, and ApplyStep limits the pitch and writes rotation
 * and position. Between frames, tempPoint1 and tempPoint2 keep the last finger positions, from
 * which the next pinch step is measured.
 */
#include "app/globe/TranformHandle.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGestures.h"

#include <cmath>

namespace globe::app {

void TranformHandle::Load(Transform* trans) {
    // Angles read back as 0..360; the pitch limits are -80..80, so a camera looking a little up (340)
    // must start at -20, not at the upper limit.
    const auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };
    const Vector3 angles = trans ? trans->LocalEulerAngles() : Vector3::zero;
    Load(trans, signedAngle(angles.x), signedAngle(angles.y), 2, 1, 4, -80, 80, Vector3::zero);
}

void TranformHandle::Load(Transform* trans, float x, float y, float dis, float mind, float maxd, float minx,
                          float maxx, Vector3 focus) {
    targetTrans = trans;
    cX = x;
    cY = y;
    cDistance = dis;
    minD = mind;
    maxD = maxd;
    minX = minx;
    maxX = maxx;
    FocusPoint = focus;
}

void TranformHandle::InputStep() {
    const int count = Input::TouchCount();
    if (count == 1) {
        if (Input::GetTouch(0).phase == TouchPhase::Moved) {
            cX -= Input::GetAxis("Mouse Y");
            cY += 2 * Input::GetAxis("Mouse X");
        }
        return;
    }
    if (count < 2) return;
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    // A new second finger starts from fresh points; otherwise its first step would be measured
    // from where an earlier pinch ended.
    if (t1.phase == TouchPhase::Began) {
        tempPoint1 = t0.position;
        tempPoint2 = t1.position;
    }
    if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
    if (!IsMoved(t0.deltaPosition, t1.deltaPosition)) {
        // The square root damps fast pinches: 50 units of travel by each finger give sqrt(100) =
        // 10, so the distance changes by 0.15.
        const float e = std::sqrt((tempPoint1 - t0.position).Magnitude() + (tempPoint2 - t1.position).Magnitude());
        if (isBlowUp(tempPoint1, tempPoint2, t0.position, t1.position)) {
            // The limit is tested before the step. With minD 1, a distance of 1.05 can drop to
            // 0.90, and the next inward step sets it back to 1.
            if (cDistance > minD) cDistance -= 0.015f * e;
            else cDistance = minD;
        } else {
            if (cDistance < maxD) cDistance += 0.015f * e;
            else cDistance = maxD;
        }
    }
    // The points are also stored after a same-way movement, so a two-finger drag does not build up
    // into a sudden zoom.
    tempPoint1 = t0.position;
    tempPoint2 = t1.position;
}

void TranformHandle::ApplyStep() {
    Transform* target = targetTrans.Get();
    if (!target) return;
    // Only the pitch is limited; the yaw may grow without end, so the camera can circle the focus
    // point freely.
    cX = Clamp(cX, minX, maxX);
    const Quaternion rotation = Quaternion::Euler(cX, cY, 0);
    target->SetRotation(rotation);
    // Stepping back along the rotated z axis keeps the focus point straight ahead. With both
    // angles 0, distance 2 and the focus at the origin, the position is (0, 0, -2).
    target->SetPosition(rotation * Vector3(0, 0, -cDistance) + FocusPoint);
}

bool TranformHandle::IsMoved(Vector2 a, Vector2 b) { return gestures::SameWay(a, b); }

bool TranformHandle::isBlowUp(Vector2 oldP1, Vector2 oldP2, Vector2 newP1, Vector2 newP2) {
    return gestures::Spreading(oldP1, oldP2, newP1, newP2);
}

float TranformHandle::Clamp(float angle, float min, float max) {
    while (angle < -360) angle += 360;
    while (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

}  // namespace globe::app
