#pragma once
// Zooms a camera by its field of view with a two-finger pinch: spreading narrows it (down to minScale),
// pinching widens it (up to maxScale). A pinch zooms from its second moved frame on; the first frame
// that sees the fingers move against each other only arms it, and fingers moving the same way disarm it.
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class VRScaleCameraView : public Component {
public:
    VRScaleCameraView() { wantsLateUpdate = false; }

    Ref<Camera> CameraTarget;
    // The field of view in degrees set before the first frame.
    float defultScale = 60;
    // The widest and the narrowest field of view in degrees.
    float maxScale = 80;
    float minScale = 30;
    // A pinch was recognised in the previous moved frame.
    bool isScale = false;
    Vector2 oldPosition1;
    Vector2 oldPosition2;

    // The two movements go the same way in x and in y (zero counts as positive).
    static bool IsMove(Vector2 v1, Vector2 v2);
    // The new points are farther apart than the old ones.
    static bool isEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2);
    // Narrows (zoom true) or widens the field of view by 0.05 degrees per pixel the two fingers moved
    // against each other, then keeps it within minScale..maxScale.
    void ZoomInOut(bool zoom, Vector2 v1OldPoint, Vector2 v1CurrentPoint, Vector2 v2OldPoint, Vector2 v2CurrentPoint);

    static void Bind(ClassBinder<VRScaleCameraView>& b);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace globe::app
