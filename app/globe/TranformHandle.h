#pragma once
// The touch orbit: moves a camera around a focus point. One finger turns it (yaw twice as fast as pitch),
// two fingers spreading bring it closer and pinching moves it away. Not a component: its owner calls
// the input step while touch control is allowed and the apply step after all per-frame updates.
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace globe::app {

class TranformHandle {
public:
    float minD = 1;
    float maxD = 4;
    float minX = -80;
    float maxX = 80;
    float cDistance = 0;
    float cX = 0;
    float cY = 0;
    Vector2 tempPoint1;
    Vector2 tempPoint2;
    Vector3 FocusPoint;
    Ref<Transform> targetTrans;

    // Orbits `trans` from its current local angles, read as -180..180, at distance 2 (1 to 4), pitch -80
    // to 80, around the origin.
    void Load(Transform* trans);
    void Load(Transform* trans, float x, float y, float dis, float mind, float maxd, float minx, float maxx,
              Vector3 focus);

    // Reads this frame's touches into pitch, yaw and distance.
    void InputStep();
    // Places the target (if it still exists) at the distance from the focus point, looking at it.
    void ApplyStep();

    // The two movements go the same way in x and in y (zero counts as positive).
    static bool IsMoved(Vector2 a, Vector2 b);
    // The new points are farther apart than the old ones.
    static bool isBlowUp(Vector2 oldP1, Vector2 oldP2, Vector2 newP1, Vector2 newP2);
    // Wraps `angle` into -360..360, then limits it to min..max.
    static float Clamp(float angle, float min, float max);
};

}  // namespace globe::app
