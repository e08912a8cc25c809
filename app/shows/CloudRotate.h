#pragma once
// Turns its object about its local z axis at 1 degree per second.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class CloudRotate : public Component {
public:
    CloudRotate() { wantsLateUpdate = false; }

protected:
    void Update() override;
};

}  // namespace globe::app
