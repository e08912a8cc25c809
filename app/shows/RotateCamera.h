#pragma once
// An orbit camera around `targetT`: one moving finger turns it (x by the horizontal pointer movement,
// y against the vertical one), two fingers that spread bring it 0.1 closer per frame down to half its
// first distance and two that close take it 0.1 farther up to twice that distance. After all per-frame
// updates the angles are kept within their limits and the camera is placed at the target's position +
// rotation (y, x, 0) x (0, 0, -distance), looking at it.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class RotateCamera : public Component {
public:
    Ref<Transform> myTransform;
    float distance = 0;
    float MaxDistance = 0;
    float MixDistance = 0;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float xMinLimit = -360;
    float xMaxLimit = 360;
    float x = 0;
    float y = 0;
    Vector2 oldPosition1;
    Vector2 oldPosition2;
    Ref<Transform> targetT;

    // Adds 360 below -360, takes 360 off above 360, then limits to min..max.
    static float ClampAngle(float angle, float min, float max);

    static void Bind(ClassBinder<RotateCamera>& b);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace globe::app
