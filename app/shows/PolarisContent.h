#pragma once
// Two references kept on the Pole Star's model; no behaviour of its own.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class PolarisContent : public Component {
public:
    Ref<GameObject> a1;
    Ref<GameObject> a2;

    static void Bind(ClassBinder<PolarisContent>& b) { b.Field("a1", &PolarisContent::a1).Field("a2", &PolarisContent::a2); }
    PolarisContent() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
