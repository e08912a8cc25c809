/*
 * Uses the frame time in seconds directly as the angle in degrees.
 */
#include "app/shows/CloudRotate.h"

#include "engine/core/Time.h"

namespace globe::app {

void CloudRotate::Update() { transform()->Rotate(Vector3(0, 0, Time::DeltaTime()), Space::Self); }

GLOBE_COMPONENT(CloudRotate);

}  // namespace globe::app
