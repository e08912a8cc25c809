/*
 * Adds Speed times the frame's duration to the rotation, so the turning rate holds at any frame
 * rate.
 */
#include "app/science/ClockPointer.h"

#include "engine/core/Time.h"

namespace globe::app {

void ClockPointer::Bind(ClassBinder<ClockPointer>& b) { b.Field("Speed", &ClockPointer::Speed); }

void ClockPointer::Update() { transform()->Rotate({0, 0, Speed * Time::DeltaTime()}, Space::Self); }

GLOBE_COMPONENT(ClockPointer);

}  // namespace globe::app
