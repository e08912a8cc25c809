#pragma once
// Turns its object (the viewpoint inside a panorama) with the device's attitude, so the phone becomes a
// window into the panorama. Attaching takes the device's current heading as straight ahead and starts
// following; each frame the object closes a fifth of the gap to the device's pose (a low-pass filter on
// the sensor's jitter, per frame whatever the frame time). Detaching stops following and levels the
// object, keeping its heading. Destroying it switches the device gyroscope off.
#include "engine/core/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class VRGyroController : public Component {
public:
    VRGyroController() { wantsLateUpdate = false; }

    // The controller created last; none once it is destroyed.
    static inline Ref<VRGyroController> _Instance;

    bool gyroEnabled = false;
    static constexpr float lowPassFilterFactor = 0.2f;
    // The device's reference pose: a quarter turn about x.
    Quaternion baseIdentity = Quaternion::Euler(90, 0, 0);
    // Screen-orientation corrections, held for GetRotFix and not applied.
    Quaternion landscapeRight = Quaternion::Euler(0, 0, 90);
    Quaternion landscapeLeft = Quaternion::Euler(0, 0, -90);
    Quaternion upsideDown = Quaternion::Euler(0, 0, 180);
    // The object's own rotation when attached.
    Quaternion cameraBase = Quaternion::identity;
    // The device's heading correction taken when attached.
    Quaternion calibration = Quaternion::identity;
    Quaternion baseOrientation = Quaternion::Euler(90, 0, 0);
    Quaternion baseOrientationRotationFix = Quaternion::identity;
    // Inverse(baseOrientation) * Inverse(calibration).
    Quaternion referanceRotation = Quaternion::identity;

    // Enables the device gyroscope if needed, levels the object and starts following from the device's
    // current heading.
    void AttachGyro();
    // Stops following; the object keeps only its turn about the vertical axis.
    void DetachGyro();

    // The set-up steps of AttachGyro.
    // true: the heading of the device's back (its horizontal part) against the fix's up; false: the
    // whole attitude.
    void UpdateCalibration(bool onlyHorizontal);
    // true: the turn from world forward to the object's level forward; false: its local rotation.
    void UpdateCameraBaseRotation(bool onlyHorizontal);
    void ResetBaseOrientation();
    void RecalculateReferenceRotation();
    // No screen-orientation correction: the identity.
    Quaternion GetRotFix() const { return Quaternion::identity; }

    // The sensor's right-handed attitude in this engine's left-handed frame: (x, y, -z, -w).
    static Quaternion ConvertRotation(const Quaternion& q) { return {q.x, q.y, -q.z, -q.w}; }

    static void Bind(ClassBinder<VRGyroController>& b);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace globe::app
