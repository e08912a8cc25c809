/*
 * Follows model points with labels through the camera that DetailCamera::Get returns in that
 * frame. SetTrans replaces the points and turns the following on; LateUpdate then places the
 * labels and skips the frame while the camera or canvas is null.
 */
#include "app/shows/TargetStructureoftheearthUI.h"

#include "app/detail/DetailCamera.h"
#include "app/shows/ScreenLabels.h"

namespace globe::app {

void TargetStructureoftheearthUI::Bind(ClassBinder<TargetStructureoftheearthUI>& b) {
    b.Field("ScaleOfDistance", &TargetStructureoftheearthUI::ScaleOfDistance)
        .Field("RectTrans", &TargetStructureoftheearthUI::RectTrans)
        .Field("trans", &TargetStructureoftheearthUI::trans)
        .Field("showIcons", &TargetStructureoftheearthUI::showIcons);
}

// LateUpdate does not search again, so a canvas must exist by now for the labels to be placed.
void TargetStructureoftheearthUI::Awake() { canvas = ScreenLabels::FindCanvas(*this); }

void TargetStructureoftheearthUI::SetTrans(std::vector<Ref<Transform>> t) {
    trans = std::move(t);
    showIcons = true;
}

void TargetStructureoftheearthUI::LateUpdate() {
    if (!showIcons) return;
    Camera* camera = DetailCamera::Get();
    Canvas* c = canvas.Get();
    if (camera && c) distance = ScreenLabels::Place(*c, *camera, trans, RectTrans, ScaleOfDistance, distance);
}

GLOBE_COMPONENT(TargetStructureoftheearthUI);

}  // namespace globe::app
