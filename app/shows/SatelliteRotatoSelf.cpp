/*
 * Scales the turn by the frame time, so the speed does not depend on the frame rate.
 */
#include "app/shows/SatelliteRotatoSelf.h"

#include "engine/core/Time.h"

namespace globe::app {

void SatelliteRotatoSelf::Update() { transform()->Rotate(Vector3(20 * Time::DeltaTime(), 0, 0), Space::Self); }

GLOBE_COMPONENT(SatelliteRotatoSelf);

}  // namespace globe::app
