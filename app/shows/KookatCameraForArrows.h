#pragma once
// Keeps arrows turned towards the camera: each frame its world angles become (0, y, 0) with y = the
// camera's world y angle - 180. The camera is `came`, or the detail camera when the template sets none
// (a model template cannot reach the rig that looks at it); with neither nothing turns.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class KookatCameraForArrows : public Component {
public:
    Ref<Transform> came;
    float y = 0;

    static void Bind(ClassBinder<KookatCameraForArrows>& b) {
        b.Field("came", &KookatCameraForArrows::came).Field("y", &KookatCameraForArrows::y);
    }
    KookatCameraForArrows() { wantsLateUpdate = false; }

protected:
    void Update() override;
};

}  // namespace globe::app
