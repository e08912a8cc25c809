/*
 * Works out the highlight afresh each frame: Update switches off the renderers that are on, casts
 * a ray from the main camera and looks up the name of the collider it hits in a table of
 * continents. No choice is carried from one frame to the next, so each early return leaves the
 * highlights off. ArCamera tells it when the scene is hidden and the ray can be spared.
 */
#include "app/globe/EarthModelTerritory.h"

#include "app/globe/ArCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <string_view>
#include <utility>

namespace globe::app {

void EarthModelTerritory::Bind(ClassBinder<EarthModelTerritory>& b) {
    b.Field("MeshRendererAsiaHighLighting", &EarthModelTerritory::MeshRendererAsiaHighLighting)
        .Field("MeshRendererAfricaHighLighting", &EarthModelTerritory::MeshRendererAfricaHighLighting)
        .Field("MeshRendererAntarcticaHighLighting", &EarthModelTerritory::MeshRendererAntarcticaHighLighting)
        .Field("MeshRendererEuropeHighLighting", &EarthModelTerritory::MeshRendererEuropeHighLighting)
        .Field("MeshRendererNorthAmericaHighLighting", &EarthModelTerritory::MeshRendererNorthAmericaHighLighting)
        .Field("MeshRendererOceaniaHighLighting", &EarthModelTerritory::MeshRendererOceaniaHighLighting)
        .Field("MeshRendererSouthAmericaHighLighting", &EarthModelTerritory::MeshRendererSouthAmericaHighLighting);
}

void EarthModelTerritory::Update() {
    // Pairs each collider name with the address of this component's field, so both loops share one
    // list. Names are compared exactly, so renaming a collider object in the scene ends its
    // highlight.
    const std::pair<std::string_view, Ref<MeshRenderer>*> continents[] = {
        {"AsiaCollider", &MeshRendererAsiaHighLighting},
        {"AfricaCollider", &MeshRendererAfricaHighLighting},
        {"AntarcticaCollider", &MeshRendererAntarcticaHighLighting},
        {"EuropeCollider", &MeshRendererEuropeHighLighting},
        {"NorthAmericaCollider", &MeshRendererNorthAmericaHighLighting},
        {"OceaniaCollider", &MeshRendererOceaniaHighLighting},
        {"SouthAmericaCollider", &MeshRendererSouthAmericaHighLighting},
    };
    // Must come before the returns below, or the last continent would stay lit when the ray misses
    // or the scene is hidden.
    for (const auto& [name, renderer] : continents)
        if (auto* r = renderer->Get(); r && r->Enabled()) r->SetEnabled(false);
    // Behind a view that hides the AR scene nobody sees a highlight: no ray cast.
    if (ArCamera::IsSceneHidden()) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    Transform* eye = camera->transform();
    forward = eye->Forward();
    // Cleared so that a miss does not leave the previous hit in the field.
    hit = {};
    if (!Physics::Raycast(eye->Position(), forward, hit, RayLength)) return;
    const std::string& hitName = hit.collider->gameObject()->Name();
    // Only the collider reported counts: "EuropeCollider" lights Europe, while a name outside the
    // table lights nothing, even with a continent behind it.
    for (const auto& [name, renderer] : continents)
        if (hitName == name) {
            if (auto* r = renderer->Get()) r->SetEnabled(true);
            return;
        }
}

GLOBE_COMPONENT(EarthModelTerritory);

}  // namespace globe::app

