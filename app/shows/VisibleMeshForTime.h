#pragma once
// Hides the object `GO` as the model appears and shows it again `timer` seconds later (also when `GO`
// is this component's own object: the wait is a timed call, which hiding does not end).
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class VisibleMeshForTime : public Component {
public:
    Ref<GameObject> GO;
    float timer = 1;

    static void Bind(ClassBinder<VisibleMeshForTime>& b) {
        b.Field("GO", &VisibleMeshForTime::GO).Field("timer", &VisibleMeshForTime::timer);
    }
    VisibleMeshForTime() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;
};

}  // namespace globe::app
