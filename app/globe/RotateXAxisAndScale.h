#pragma once
// Tilts its object about the x axis with one finger (kept within yMinLimit..yMaxLimit degrees) and scales
// it with two (between minScale and maxScale, starting from defultScale). The first frame of a pinch
// only arms the zoom; scaling starts with the second.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class RotateXAxisAndScale : public Component {
public:
    Vector2 oldPosition1;
    Vector2 oldPosition2;
    Ref<Transform> myTransform;
    float ySpeed = 50;
    float yMinLimit = -80;
    float yMaxLimit = 20;
    float y = 0;
    float defultScale = 1;
    float maxScale = 1;
    float minScale = 1;
    bool isScale = false;

    static void Bind(ClassBinder<RotateXAxisAndScale>& b);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Zoom(bool in, Vector2 position1, Vector2 position2);
};

}  // namespace globe::app
