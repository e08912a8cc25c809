#pragma once
// Destroys its object `time` seconds after its first frame.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class DestroyForTime : public Component {
public:
    float time = 1;

    static void Bind(ClassBinder<DestroyForTime>& b) { b.Field("time", &DestroyForTime::time); }
    DestroyForTime() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override { GameObject::Destroy(gameObject(), time); }
};

}  // namespace globe::app
