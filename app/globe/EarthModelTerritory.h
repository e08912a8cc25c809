#pragma once
// Highlights the continent under the centre of the screen: each frame a ray from the main camera along
// its forward direction, at most 50 units, against every collider; a hit on one of the seven continent
// colliders ("AsiaCollider", ... "SouthAmericaCollider") switches on that continent's highlight renderer
// alone. No main camera, no hit or another collider: every highlight off. Unset renderers are skipped.
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace globe::app {

class EarthModelTerritory : public Component {
public:
    Ref<MeshRenderer> MeshRendererAsiaHighLighting;
    Ref<MeshRenderer> MeshRendererAfricaHighLighting;
    Ref<MeshRenderer> MeshRendererAntarcticaHighLighting;
    Ref<MeshRenderer> MeshRendererEuropeHighLighting;
    Ref<MeshRenderer> MeshRendererNorthAmericaHighLighting;
    Ref<MeshRenderer> MeshRendererOceaniaHighLighting;
    Ref<MeshRenderer> MeshRendererSouthAmericaHighLighting;
    Vector3 forward;
    RaycastHit hit;

    static constexpr float RayLength = 50;
    static void Bind(ClassBinder<EarthModelTerritory>& b);

    EarthModelTerritory() { wantsLateUpdate = false; }

protected:
    void Update() override;
};

}  // namespace globe::app
