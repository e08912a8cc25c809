/*
 * Scales the turn by frame time, which makes its speed independent of the frame rate.
 */
#include "app/shows/AutoRotate.h"

#include "engine/core/Time.h"

namespace globe::app {

void AutoRotate::Update() { transform()->Rotate(mVector3 * Time::DeltaTime(), Space::Self); }

GLOBE_COMPONENT(AutoRotate);

}  // namespace globe::app
