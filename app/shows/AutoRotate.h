#pragma once
// Turns its object about its own axes by `mVector3` degrees per second, every frame.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class AutoRotate : public Component {
public:
    Vector3 mVector3;

    static void Bind(ClassBinder<AutoRotate>& b) { b.Field("mVector3", &AutoRotate::mVector3); }
    AutoRotate() { wantsLateUpdate = false; }

protected:
    void Update() override;
};

}  // namespace globe::app
