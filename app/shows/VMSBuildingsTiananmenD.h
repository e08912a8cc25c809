#pragma once
// Running water: each frame `x` falls by 0.1 x the frame time and the water material's texture offset
// becomes (x, 0), so its texture scrolls at a tenth of its width per second.
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <memory>

namespace globe::app {

class VMSBuildingsTiananmenD : public Component {
public:
    std::shared_ptr<Material> WaterMaterial;
    float x = 0;

    static void Bind(ClassBinder<VMSBuildingsTiananmenD>& b) {
        b.Field("WaterMaterial", &VMSBuildingsTiananmenD::WaterMaterial).Field("x", &VMSBuildingsTiananmenD::x);
    }
    VMSBuildingsTiananmenD() { wantsLateUpdate = false; }

protected:
    void Update() override;
};

}  // namespace globe::app
