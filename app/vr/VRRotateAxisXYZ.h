#pragma once
// Turns its object about one axis by one-finger drags (the touch mode of a panorama): the accumulated
// angle, wrapped once by a full turn and kept within minEulerAngles..maxEulerAngles, is set as the
// object's rotation after all per-frame updates, every frame, so while enabled it owns that rotation.
// Two or more fingers never turn it.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

// Which axis to turn; one bit per axis. Combinations other than All turn nothing.
enum class RotationAxes { None = 0, X = 1, Y = 2, XY = 3, Z = 4, XZ = 5, YZ = 6, All = 7 };

class VRRotateAxisXYZ : public Component {
public:
    Ref<Transform> myTransform;
    // Degrees per unit of pointer movement.
    float AxisSpeed = 5;
    // true: sets the world rotation; false: the local rotation.
    bool useSpaceWorld = false;
    // The accumulated angle in degrees.
    float axisValue = 0;
    float minEulerAngles = -360;
    float maxEulerAngles = 360;
    RotationAxes RotateAxis = RotationAxes::Y;
    // The pointer axis that drives the angle: "Mouse Y" for X, "Mouse X" for Y, Z and All (set before
    // the first frame; other selectors keep the template's value).
    std::string MoveAxisName = "Mouse X";

    // Adds a full turn if angle <= -360, then takes one off if it is >= 360, then limits it to min..max.
    static float ClampAngle(float angle, float min, float max);

    static void Bind(ClassBinder<VRRotateAxisXYZ>& b);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace globe::app

GLOBE_ENUM_NAMES(globe::app::RotationAxes, "None", "X", "Y", "XY", "Z", "XZ", "YZ", "All");
