/*
 * AttachGyro captures the reference rotations once, and Update then combines them with the current
 * attitude in each frame while gyroEnabled is set. The attitude is first taken relative to
 * referanceRotation, then converted to the engine's handedness and finally applied on top of
 * cameraBase.
 */
#include "app/vr/VRGyroController.h"

#include "engine/input/Input.h"
#include "engine/scene/Startup.h"

namespace globe::app {

void VRGyroController::Bind(ClassBinder<VRGyroController>& b) {
    b.Field("gyroEnabled", &VRGyroController::gyroEnabled)
        .Message("AttachGyro", &VRGyroController::AttachGyro)
        .Message("DetachGyro", &VRGyroController::DetachGyro);
}

void VRGyroController::Awake() {
    _Instance = this;
}

void VRGyroController::AttachGyro() {
    if (!Input::GyroEnabled()) Input::SetGyroEnabled(true);
    // Levelled before UpdateCameraBaseRotation(false) copies the local rotation. The calls below
    // also depend on their order: the calibration reads the fix set by ResetBaseOrientation, and
    // the reference is built from both results.
    transform()->SetLocalEulerAngles(Vector3::zero);
    gyroEnabled = true;
    ResetBaseOrientation();
    UpdateCalibration(true);
    UpdateCameraBaseRotation(false);
    RecalculateReferenceRotation();
}

void VRGyroController::DetachGyro() {
    gyroEnabled = false;
    // Read before the rotation is overwritten: angles of (20, 130, 5) become (0, 130, 0).
    const float heading = transform()->LocalEulerAngles().y;
    transform()->SetLocalEulerAngles({0, heading, 0});
}

void VRGyroController::UpdateCalibration(bool onlyHorizontal) {
    const Quaternion attitude = Input::GyroAttitude();
    if (!onlyHorizontal) {
        calibration = attitude;
        return;
    }
    Vector3 back = attitude * Vector3::back;
    back.z = 0;
    // With the identity attitude, back is (0, 0, -1) and dropping z leaves zero. There is no
    // heading to turn towards then, so the calibration stays neutral.
    calibration = back == Vector3::zero ? Quaternion::identity
                                        : Quaternion::FromToRotation(baseOrientationRotationFix * Vector3::up, back);
}

void VRGyroController::UpdateCameraBaseRotation(bool onlyHorizontal) {
    if (!onlyHorizontal) {
        cameraBase = transform()->LocalRotation();
        return;
    }
    Vector3 forward = transform()->Forward();
    forward.y = 0;
    cameraBase = forward == Vector3::zero ? Quaternion::identity : Quaternion::FromToRotation(Vector3::forward, forward);
}

void VRGyroController::ResetBaseOrientation() {
    baseOrientationRotationFix = GetRotFix();
    baseOrientation = baseOrientationRotationFix * baseIdentity;
}

void VRGyroController::RecalculateReferenceRotation() {
    referanceRotation = Quaternion::Inverse(baseOrientation) * Quaternion::Inverse(calibration);
}

void VRGyroController::Update() {
    if (!gyroEnabled) return;
    const Quaternion target =
        cameraBase * (ConvertRotation(referanceRotation * Input::GyroAttitude()) * GetRotFix());
    // With the factor 0.2 and a still device, a gap of 50 degrees shrinks to 40, then to 32.
    transform()->SetLocalRotation(Quaternion::Slerp(transform()->LocalRotation(), target, lowPassFilterFactor));
}

void VRGyroController::OnDestroy() {
    Input::SetGyroEnabled(false);
    // A newer controller may have taken _Instance over in its Awake; its reference must survive
    // this one's end.
    if (_Instance.Get() == this) _Instance.Reset();
}

GLOBE_ON_ENGINE_START(VRGyroControllerState) { VRGyroController::_Instance.Reset(); }

GLOBE_COMPONENT(VRGyroController);

}  // namespace globe::app
