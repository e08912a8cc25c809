#pragma once
// The science scene's camera: orbits `lookAtPoint` at `distance`, one finger turning it (yaw without
// limit, pitch within [xMinLimit, xMaxLimit]) and two fingers zooming (spreading brings it closer, down
// to about 0.1; closing takes it away, up to 2). The camera is placed after every per-frame update while
// `cameraControl` holds. The limits act one step late, as the gestures step them.
#include "engine/core/Vector.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class CameraController : public Component {
public:
    Ref<Transform> myTransform;
    bool cameraControl = true;
    float distance = 0.3f;
    float xSpeed = 100;
    float ySpeed = 50;
    float xMinLimit = -80;
    float xMaxLimit = 80;
    float axialX = 20;
    float axialY = 180;
    Vector2 oldPosition1;
    Vector2 oldPosition2;
    Vector3 lookAtPoint{0, 0, 0};
    static inline Ref<CameraController> Instance;

    CameraController();
    // The default view on the scene's controller, when there is one; `cameraControl` is left alone.
    static void SetDefualtView();
    void AddDefualtView();
    static void ChangeVisible(bool visible);
    // Both components of the two moves have the same sign (0 counts as positive).
    static bool IsMove(Vector2 v1, Vector2 v2);
    // The new points lie farther apart than the old ones.
    static bool isEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2);
    static float ClampAngle(float angle, float min, float max);

    static void Bind(ClassBinder<CameraController>& b);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace globe::app
