#include "app/shows/VMSBuildingsTiananmenD.h"

#include "engine/core/Time.h"

#include <cmath>

namespace globe::app {

void VMSBuildingsTiananmenD::Update() {
    // Kept within one texture width: the offset repeats, and a growing float would lose its fraction.
    x = std::fmod(x - 0.1f * Time::DeltaTime(), 1.0f);
    if (WaterMaterial) WaterMaterial->mainTextureOffset = {x, 0};
}

GLOBE_COMPONENT(VMSBuildingsTiananmenD);

}  // namespace globe::app
