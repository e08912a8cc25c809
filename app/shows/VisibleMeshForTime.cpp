/*
 * Hides one object at the start and books its return; if hiding fails, nothing is booked.
 */
#include "app/shows/VisibleMeshForTime.h"

#include "app/shows/ShowSteps.h"

namespace globe::app {

void VisibleMeshForTime::Start() {
    if (!ShowSteps::Hide(GO, "VisibleMeshForTime.GO")) return;
    Invoke("Show", timer, [this] { ShowSteps::Show(GO, "VisibleMeshForTime.GO"); });
}

GLOBE_COMPONENT(VisibleMeshForTime);

}  // namespace globe::app
