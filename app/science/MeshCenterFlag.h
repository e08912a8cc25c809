#pragma once
// Marks the centre object of a lesson model: the labels of the model's parts lean away from it.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class MeshCenterFlag : public Component {
public:
    MeshCenterFlag() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
