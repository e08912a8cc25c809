/*
 * Start ties the turning axis to a pointer axis, Update adds drags to axisValue, and LateUpdate
 * limits that angle and writes it as the rotation. axisValue is the link between the last two, so
 * an angle set from outside is applied at the end of the frame without a touch.
 */
#include "app/vr/VRRotateAxisXYZ.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"

namespace globe::app {

void VRRotateAxisXYZ::Bind(ClassBinder<VRRotateAxisXYZ>& b) {
    b.Field("AxisSpeed", &VRRotateAxisXYZ::AxisSpeed)
        .Field("useSpaceWorld", &VRRotateAxisXYZ::useSpaceWorld)
        .Field("axisValue", &VRRotateAxisXYZ::axisValue)
        .Field("minEulerAngles", &VRRotateAxisXYZ::minEulerAngles)
        .Field("maxEulerAngles", &VRRotateAxisXYZ::maxEulerAngles)
        .Field("RotateAxis", &VRRotateAxisXYZ::RotateAxis)
        .Field("MoveAxisName", &VRRotateAxisXYZ::MoveAxisName);
}

// With limits of -360 and 360, 365 becomes 5 and -360 becomes 0. Just one turn is taken off, so
// 725 becomes 365 and is then cut to 360.
float VRRotateAxisXYZ::ClampAngle(float angle, float min, float max) {
    if (angle <= -360) angle += 360;
    if (angle >= 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void VRRotateAxisXYZ::Start() {
    myTransform = transform();
    switch (RotateAxis) {
        case RotationAxes::X:
            MoveAxisName = "Mouse Y";
            break;
        case RotationAxes::Y:
        case RotationAxes::Z:
        case RotationAxes::All:
            MoveAxisName = "Mouse X";
            break;
        default:
            break;
    }
}

void VRRotateAxisXYZ::Update() {
    if (Input::TouchCount() != 1 || Input::GetTouch(0).phase != TouchPhase::Moved) return;
    // Movement in the positive direction lowers the angle: at speed 5, an axis value of 0.5 takes
    // it from 10 to 7.5.
    axisValue -= Input::GetAxis(MoveAxisName) * AxisSpeed;
}

void VRRotateAxisXYZ::LateUpdate() {
    // Stored back, so drag beyond a limit is not saved up and reversing the finger turns the
    // object at once.
    axisValue = ClampAngle(axisValue, minEulerAngles, maxEulerAngles);
    const float v = axisValue;
    // Selectors without a case below still write this identity, which resets the object's rotation
    // instead of leaving it as it was.
    Quaternion rotation = Quaternion::identity;
    switch (RotateAxis) {
        case RotationAxes::X:
            rotation = Quaternion::AngleAxis(v, Vector3::right);
            break;
        case RotationAxes::Y:
            rotation = Quaternion::AngleAxis(v, Vector3::up);
            break;
        case RotationAxes::Z:
            rotation = Quaternion::AngleAxis(v, Vector3::forward);
            break;
        case RotationAxes::All:
            rotation = Quaternion::Euler(v, v, v);
            break;
        default:
            break;
    }
    Transform* t = myTransform.Get();
    if (!t) return;
    if (useSpaceWorld)
        t->SetRotation(rotation);
    else
        t->SetLocalRotation(rotation);
}

GLOBE_COMPONENT(VRRotateAxisXYZ);

}  // namespace globe::app
