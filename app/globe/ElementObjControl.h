#pragma once
// Spins its object about its own y axis with one finger: xSpeed degrees per unit of horizontal pointer
// movement, against the finger's direction.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class ElementObjControl : public Component {
public:
    Ref<Transform> myTransform;
    float xSpeed = 0;

    ElementObjControl() { wantsLateUpdate = false; }
    static void Bind(ClassBinder<ElementObjControl>& b);

protected:
    void Start() override { myTransform = transform(); }
    void Update() override;
};

}  // namespace globe::app
