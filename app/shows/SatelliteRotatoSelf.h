#pragma once
// Turns its object about its local x axis at 20 degrees per second.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class SatelliteRotatoSelf : public Component {
public:
    SatelliteRotatoSelf() { wantsLateUpdate = false; }

protected:
    void Update() override;
};

}  // namespace globe::app
